#pragma once

#include "app/navigation/Page.h"
#include "data/service/IImportExportComments.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QStringList>
#include <QCoroTask>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace vanrik {

class IFilePickerBackend;
class IMessageBoxService;

// Bringing a comments exchange file into the open project: the file is picked or dropped, a preview counts what
// it would add and update, and the import merges it. The page keeps a copy of the file in memory, so the import
// reads what the preview read.
class ImportCommentsPage : public Page
{
    Q_OBJECT
public:
    static constexpr const char* kExtension = ".vanrik-comments";

    explicit ImportCommentsPage(QWidget* parent = nullptr);
    // With the services given instead of resolved.
    ImportCommentsPage(std::shared_ptr<IImportExportComments> exchange, std::shared_ptr<IMessageBoxService> messages,
                       std::shared_ptr<IFilePickerBackend> pickers, QWidget* parent = nullptr);
    ~ImportCommentsPage() override;

    // The name without its extension: a name longer than the extension loses its last 16 characters.
    static QString SplitFileExtension(const QString& name);

    const NText& FileName() const { return m_fileName; }
    bool CanStartImport() const { return m_canStartImport; }
    bool ShowPreview() const { return m_showPreview; }
    int NumberOfComments() const { return m_numberOfComments; }
    int NumberOfConnectedByWiringUpdates() const { return m_numberOfWiringUpdates; }
    int NumberOfConnectedByUpdates() const { return m_numberOfDetailsUpdates; }
    // Elements whose values in the file this version does not know; empty when there are none.
    const QStringList& ElementsWithUnknownValues() const { return m_elementsWithUnknownValues; }
    // What the page says about them; empty when there are none.
    QString UnknownValuesText() const;
    bool NothingToImport() const;
    QString PreviewTitle() const;
    // The window of the nearest ancestor that knows its id; none when none does.
    std::optional<qint64> ParentWindowId() const;
    bool HasFileCopy() const { return m_copy.has_value(); }

    // Reads the file into memory (on a worker) and makes its preview.
    QCoro::Task<void> LoadFile(QString path);
    QCoro::Task<void> StartImport();

    QPushButton* ChooseFileButton() const { return m_chooseFile; }
    QPushButton* ImportButton() const { return m_import; }
    QPushButton* CancelButton() const { return m_cancel; }
    QToolButton* ClosePreviewButton() const { return m_closePreview; }
    QWidget* PreviewArea() const { return m_preview; }
    QLabel* PreviewTitleLabel() const { return m_previewTitle; }
    QLabel* NothingToImportHint() const { return m_nothingHint; }
    QLabel* UnknownValuesHint() const { return m_unknownValuesHint; }
    QLabel* DragHint() const { return m_dragHint; }
    QLabel* CommentsNumber() const { return m_commentsNumber; }
    QLabel* WiringNumber() const { return m_wiringNumber; }
    QLabel* DetailsNumber() const { return m_detailsNumber; }
    QProgressBar* ProgressBar() const { return m_progress; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    void refresh();
    void resetPreview();
    QCoro::Task<void> pickFile();
    QCoro::Task<void> makePreview();
    // The file copy through the exchange, the page busy meanwhile; none when the page went in between.
    QCoro::Task<std::optional<ImportResult>> readCopy(bool preview);

    std::shared_ptr<IImportExportComments> m_exchange;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_busy = false;
    bool m_importing = false;

    NText m_fileName;
    bool m_canStartImport = false;
    bool m_showPreview = false;
    int m_numberOfComments = 0;
    int m_numberOfWiringUpdates = 0;
    int m_numberOfDetailsUpdates = 0;
    QStringList m_elementsWithUnknownValues;
    std::optional<QByteArray> m_copy;
    // Counts the copies dropped or replaced: a read or preview that finishes after its copy went shows nothing.
    quint64 m_copyNumber = 0;

    QPushButton* m_chooseFile = nullptr;
    QLabel* m_dragHint = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_previewTitle = nullptr;
    QToolButton* m_closePreview = nullptr;
    QLabel* m_commentsNumber = nullptr;
    QLabel* m_wiringNumber = nullptr;
    QLabel* m_detailsNumber = nullptr;
    QLabel* m_nothingHint = nullptr;
    QLabel* m_unknownValuesHint = nullptr;
    QPushButton* m_import = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vanrik
