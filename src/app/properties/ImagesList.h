#pragma once

#include "app/controls/ShownPictureCache.h"
#include "data/viewmodel/properties/attachments/ImageAttachmentVM.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;

namespace vanrik {

class CameraButton;
class CollectionListModel;
class ILogger;
class ImagePicker;
class ImagesList;
class ImagesListVM;
class IMessageBoxService;
class ISelectable;
class PlanElement;
class PlanFlag;
class VanrikSystem;
class Zone;

// One picture of the list: the picture (a click opens it large), its title, the primary star and the delete
// button; its context menu is the list's.
class ImageTile : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kWidth = 176;
    static constexpr int kHeight = 168;

    ImageTile(ImagesList* list, ImageAttachmentVMPtr item, QWidget* parent);

    const ImageAttachmentVMPtr& Item() const noexcept { return m_item; }
    QToolButton* ViewButton() const { return m_view; }
    QLabel* TitleLabel() const { return m_title; }
    QToolButton* StarButton() const { return m_star; }
    QToolButton* DeleteButton() const { return m_delete; }
    // The glyph the star shows now.
    QString StarGlyph() const { return m_starGlyph; }
    void Refresh();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showPicture();

    ImagesList* m_list;
    ImageAttachmentVMPtr m_item;
    QToolButton* m_view = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_star = nullptr;
    QToolButton* m_delete = nullptr;
    QString m_starGlyph;
    ScopedConnection m_watch;
};

// One picture large, with its title to edit.
class ImagePictureDialog : public QDialog
{
    Q_OBJECT
public:
    ImagePictureDialog(ShownPictureCache& pictures, QWidget* parent);

    void Show(const ImageAttachmentVMPtr& item, bool readOnly);
    QLabel* Picture() const { return m_picture; }
    QLineEdit* TitleBox() const { return m_title; }
    QPushButton* CloseButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void commitTitle();
    void fitPicture();

    ShownPictureCache& m_pictures;
    ImageAttachmentVMPtr m_item;
    QImage m_image;
    QLabel* m_picture = nullptr;
    QLineEdit* m_title = nullptr;
    QPushButton* m_close = nullptr;
};

// The pictures of one plan element, zone, system or plan flag in its properties window: add one from a file,
// the clipboard or the camera with a title, open one large and rename it, mark the primary picture (which the
// target shows), delete with confirmation and restore the last deleted one, copy a picture or save it to a file.
class ImagesList : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kTag = "Tag";
    // Where the tile menu was opened: the tile whose item the menu acts on.
    static constexpr const char* kMenuTarget = "TargetElement";

    explicit ImagesList(QWidget* parent = nullptr);
    ~ImagesList() override;

    const std::shared_ptr<ISelectable>& Target() const noexcept { return m_target; }
    void SetTarget(std::shared_ptr<ISelectable> target);
    std::shared_ptr<PlanElement> Element() const;
    void SetElement(std::shared_ptr<PlanElement> value);
    std::shared_ptr<vanrik::Zone> Zone() const;
    void SetZone(std::shared_ptr<vanrik::Zone> value);
    std::shared_ptr<VanrikSystem> System() const;
    void SetSystem(std::shared_ptr<VanrikSystem> value);
    std::shared_ptr<PlanFlag> Flag() const;
    void SetFlag(std::shared_ptr<PlanFlag> value);
    const std::shared_ptr<ImagesListVM>& ViewModel() const noexcept { return m_vm; }

    // The star of the system icon font: filled for the primary picture, outlined for the others.
    static QString FavoriteGlyph(bool isPrimary);

    // Owner id, attachment kind and window of the target's pictures; other objects change nothing.
    void ConfigureForTarget(const std::shared_ptr<ISelectable>& target);

    // --- handlers ---
    QCoro::Task<void> ImagesList_Loaded();
    void ImagesList_Unloaded();
    QCoro::Task<void> OnTargetChanged();
    void ViewModel_PropertyChanged(const QString& name);
    QCoro::Task<void> Select_Image();
    void ImagePicker_FilePicked(const QString& path);
    QCoro::Task<void> CameraButton_ImageCaptured(QString path);
    QCoro::Task<void> Add_Image();
    void Reset_Picker();
    QCoro::Task<void> Restore_Deleted();
    QCoro::Task<void> ViewImage_Click(QObject* sender);
    void ToggleFavorite(QObject* sender);
    QCoro::Task<void> DeleteImage_Click(QObject* sender);
    void ContextMenu_Opening(QMenu* menu);
    QCoro::Task<void> MenuFlyoutItem_Click2(QObject* sender);
    QCoro::Task<void> MenuFlyoutItem_Click3(QObject* sender);
    QCoro::Task<void> MenuFlyoutItem_Click4(QObject* sender);
    // Opens the tile menu for a tile, as its right click does.
    void OpenTileMenu(ImageTile* tile, const QPoint& globalPosition);

    // --- parts, for the properties windows and tests ---
    QWidget* AddingArea() const { return m_addingArea; }
    ImagePicker* Picker() const { return m_picker; }
    QToolButton* SelectButton() const { return m_select; }
    QLineEdit* TitleBox() const { return m_titleBox; }
    vanrik::CameraButton* Camera() const { return m_camera; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ResetButton() const { return m_reset; }
    QPushButton* RestoreButton() const { return m_restore; }
    QLabel* EmptyHint() const { return m_empty; }
    QListView* TileList() const { return m_tiles; }
    int TileCount() const;
    ImageTile* TileAt(int row) const;
    QMenu* TileMenu() const { return m_menu; }
    QAction* PrimaryMenuItem() const { return m_primaryItem; }
    QAction* DeleteMenuItem() const { return m_deleteItem; }
    QAction* CopyMenuItem() const { return m_copyItem; }
    QAction* SaveMenuItem() const { return m_saveItem; }
    ImagePictureDialog* Dialog() const { return m_dialog; }
    // The pictures of the tiles and the dialog, decoded once while the list lives.
    ShownPictureCache& Pictures() { return m_pictures; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCoro::Task<void> configureAndLoad();
    void createTiles(int first, int last);
    void refreshState();
    QCoro::Task<void> showFailure(const char* textId);
    static ImageAttachmentVMPtr itemOf(QObject* sender);

    std::shared_ptr<ImagesListVM> m_vm;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<ISelectable> m_target;
    ShownPictureCache m_pictures;
    bool m_loaded = false;
    // The picture now loading came from a file, whose name FilePicked gave.
    bool m_pickedFile = false;
    bool m_syncingPicker = false;

    QWidget* m_addingArea = nullptr;
    ImagePicker* m_picker = nullptr;
    QToolButton* m_select = nullptr;
    QLineEdit* m_titleBox = nullptr;
    vanrik::CameraButton* m_camera = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_tiles = nullptr;
    CollectionListModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_primaryItem = nullptr;
    QAction* m_deleteItem = nullptr;
    QAction* m_copyItem = nullptr;
    QAction* m_saveItem = nullptr;
    ImagePictureDialog* m_dialog = nullptr;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
