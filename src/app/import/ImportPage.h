#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/import/ConnectionProblems.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace vanrik {

class IFilePickerBackend;
class IMessageBoxService;
class ImportColumnCardModel;
class ImportViewModel;
class VanrikWindow;

// Importing a list of sensors or actuators, or a connection matrix, from a CSV or text file: the kind, the file
// (picked or dropped), the preview of its rows with one card per column to choose the column's target, the problems
// found, and the import with its progress.
class ImportPage : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 700620;

    explicit ImportPage(QWidget* parent = nullptr);
    // With the services given instead of resolved.
    ImportPage(std::shared_ptr<ImportViewModel> vm, std::shared_ptr<IMessageBoxService> messages,
               std::shared_ptr<IFilePickerBackend> pickers, QWidget* parent = nullptr);
    ~ImportPage() override;

    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    const std::shared_ptr<ImportViewModel>& ViewModel() const { return m_vm; }

    // The header as a card shows it: a trailing " 1" (the number of a header that occurs once) is left out.
    static QString HideTrailingIndexOne(const QString& text);

    // Reads a file and checks it; whatever its extension.
    QCoro::Task<void> ImportFile(QString path);
    // Runs the import and, when one ran, shows the success page; a failure is shown as one message.
    QCoro::Task<void> StartImport();

    QRadioButton* ActuatorsToggle() const { return m_actuators; }
    QRadioButton* SensorsToggle() const { return m_sensors; }
    QRadioButton* ConnectionsToggle() const { return m_connections; }
    QPushButton* FileButton() const { return m_fileButton; }
    QPushButton* ImportButton() const { return m_importButton; }
    QPushButton* CloseButton() const { return m_closeButton; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* ErrorNotice() const { return m_error; }
    // Says what a drop does while the page takes a dragged file (Qt draws no caption on a drag).
    QLabel* DragCaption() const { return m_dragCaption; }
    QWidget* PreviewArea() const { return m_preview; }
    QWidget* CardsArea() const { return m_cards; }
    QLabel* TitleLabel() const { return m_title; }
    QLabel* RowLabel() const { return m_rowLabel; }
    QPushButton* PreviousRowButton() const { return m_previousRow; }
    QPushButton* NextRowButton() const { return m_nextRow; }
    QLabel* SensorCountLabel() const { return m_sensorCount; }
    QLabel* ActuatorCountLabel() const { return m_actuatorCount; }
    QLabel* LinkCountLabel() const { return m_linkCount; }
    // The choice list of the card of a column.
    QComboBox* CardChoice(int index) const;
    QFrame* Card(int index) const;
    // Whether cards of the view model still wait for their frames.
    bool CardsPending() const { return !m_pendingCards.empty(); }

    // Shows one side's problems of a matrix check, when it has any; completes when the dialog is closed.
    QCoro::Task<void> ShowConnectionProblems(ConnectionProblems problems, bool sensors);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    void bind();
    void refresh(const QString& name);
    void refreshState();
    void onCardsChanged(const CollectionChange<std::shared_ptr<ImportColumnCardModel>>& change);
    void rebuildCards();
    void buildCardsLater();
    void buildSomeCards();
    void bindCard(int index, const std::shared_ptr<ImportColumnCardModel>& card);
    void refreshCard(int index);
    QCoro::Task<void> pickFile();
    QCoro::Task<void> validateConnections();

    std::shared_ptr<ImportViewModel> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    VanrikWindow* m_currentWindow = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_registered = false;
    std::vector<ScopedConnection> m_subscriptions;
    std::vector<ScopedConnection> m_cardConnections;
    std::vector<QFrame*> m_cardFrames;
    // Cards of the view model that have no frame yet; they get theirs over the next turns of the event loop.
    std::vector<std::shared_ptr<ImportColumnCardModel>> m_pendingCards;
    bool m_buildPending = false;

    QRadioButton* m_actuators = nullptr;
    QRadioButton* m_sensors = nullptr;
    QRadioButton* m_connections = nullptr;
    QLabel* m_actuatorsHint = nullptr;
    QLabel* m_sensorsHint = nullptr;
    QLabel* m_connectionsHint = nullptr;
    QPushButton* m_fileButton = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_dragCaption = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_elementArea = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cards = nullptr;
    QLabel* m_rowLabel = nullptr;
    QPushButton* m_previousRow = nullptr;
    QPushButton* m_nextRow = nullptr;
    QWidget* m_connectionArea = nullptr;
    QLabel* m_sensorCount = nullptr;
    QLabel* m_actuatorCount = nullptr;
    QLabel* m_linkCount = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace vanrik
