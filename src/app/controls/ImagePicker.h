#pragma once

#include "data/model/VanrikImage.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <memory>

class QIODevice;
class QLabel;
class QMenu;
class QAction;
class QMimeData;
class QProgressBar;
class QToolButton;

namespace vanrik {

class IContext;
class IImageResourceHelper;
class IMessageBoxService;
class ILogger;

// The one control in which a view picks a picture: from the open picker, a dropped file or bitmap, or the
// clipboard; every picture is first reduced to MaximumResolution (square, or that width) and then published as
// VanrikImageObject. ImagePath shows one of the program's own pictures by name instead.
class ImagePicker : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* ImageSelectedProperty = "ImageSelected";
    static constexpr const char* CopyOptionVisibilityProperty = "CopyOptionVisibility";
    static constexpr const char* PasteOptionVisibilityProperty = "PasteOptionVisibility";
    static constexpr const char* SquareAspectRatioProperty = "SquareAspectRatio";
    static constexpr const char* MaximumResolutionProperty = "MaximumResolution";
    static constexpr const char* LoadingImageProperty = "LoadingImage";

    explicit ImagePicker(QWidget* parent = nullptr);
    ~ImagePicker() override;

    const NText& ImagePath() const { return m_imagePath; }
    void setImagePath(NText value);
    const VanrikImagePtr& VanrikImageObject() const { return m_image; }
    void setVanrikImageObject(VanrikImagePtr value);
    bool SquareAspectRatio() const { return m_square; }
    void setSquareAspectRatio(bool value);
    int MaximumResolution() const { return m_maximumResolution; }
    void setMaximumResolution(int value);
    bool LoadingImage() const { return m_loading; }

    bool ImageSelected() const;
    bool CopyOptionVisibility() const { return ImageSelected(); }
    bool PasteOptionVisibility() { return ClipboardContainsImage(); }

    Signal<const QString&> PropertyChanged;
    // The host's side of the two-way binding of VanrikImageObject.
    Signal<const VanrikImagePtr&> VanrikImageObjectChanged;
    // A file was opened for reading, before its content is decoded.
    Signal<const QString&> FilePicked;

    QCoro::Task<void> AddImage();
    QCoro::Task<void> LoadFile(QString path);
    QCoro::Task<void> LoadByteArray(QIODevice& stream);
    bool ClipboardContainsImage();
    QCoro::Task<void> Paste();
    QCoro::Task<void> Copy();
    // The menu's clear: the image object and the path.
    void ClearAll();

    QFrame* TheBackground() const { return m_background; }
    QLabel* ObjectImage() const { return m_objectImage; }
    QToolButton* ClearOverlay() const { return m_clear; }
    QProgressBar* ProgressRing() const { return m_progress; }
    QMenu* Menu() const { return m_menu; }
    QAction* SelectItem() const { return m_selectItem; }
    QAction* PasteItem() const { return m_pasteItem; }
    QAction* CopyItem() const { return m_copyItem; }
    QAction* ClearItem() const { return m_clearItem; }
    // Shows the context menu at a point of the control (the right button does the same).
    void OpenMenu(const QPoint& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void raise(const char* property);
    void setLoading(bool value);
    void refreshView();
    void refreshMenu();
    void setDropBackground(bool dragging);
    QCoro::Task<void> loadBitmap(QByteArray encoded);
    QCoro::Task<void> loadFromData(const QMimeData* data);
    QCoro::Task<void> showFailure(std::exception_ptr failure);
    QCoro::Task<void> endLoad(std::exception_ptr failure, std::shared_ptr<bool> alive);

    NText m_imagePath;
    VanrikImagePtr m_image;
    bool m_square = true;
    int m_maximumResolution = 120;
    bool m_loading = false;
    QMetaObject::Connection m_clipboardWatch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IContext> m_context;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IImageResourceHelper> m_resources;

    QFrame* m_background = nullptr;
    QLabel* m_pathImage = nullptr;
    QLabel* m_objectImage = nullptr;
    QLabel* m_caption = nullptr;
    QToolButton* m_clear = nullptr;
    QProgressBar* m_progress = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_selectItem = nullptr;
    QAction* m_pasteItem = nullptr;
    QAction* m_copyItem = nullptr;
    QAction* m_clearItem = nullptr;
};

} // namespace vanrik
