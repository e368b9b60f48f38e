#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "app/windows/VanrikWindow.h"
#include "data/service/VanrikWindowId.h"
#include "data/service/BindableKeyValuePair.h"
#include "utility/DateTime.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vanrik {

class PrimaryPictureLabel;

class ColorPickerButton;
class CommentsList;
class ElementPropertiesViewModel;
class ErrorCheckingList;
class IElementRepository;
class IFocusService;
class IMessageBoxService;
class IProjectInfo;
class IVanrikPreviewWebView;
class ImagesList;
class ManualZones;
class MatrixExportPageVM;
class PlanElement;
class ScannerButton;
class ViewerTextBox;
class WarningNumber;

// The properties window of one sensor or actuator: its fields in the general tab, its zones, the checker's
// findings, comments, images and, for sensors, the live inspection plan. Every edit is written into the element
// at once; viewer mode locks the planning fields, a file that cannot be written the connection details too.
class ElementPropertiesWindow : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr int kWindowIdBase = 97231;
    // Positions of the tabs while all are present.
    static constexpr int kZenModeTabPosition = 2;
    static constexpr int kCommentsTabPosition = 3;
    static constexpr int kImagesTabPosition = 4;
    static constexpr int kPreviewTabPosition = 5;

    explicit ElementPropertiesWindow(QWidget* parent = nullptr);
    ~ElementPropertiesWindow() override;

    const std::shared_ptr<ElementPropertiesViewModel>& ViewModel() const noexcept { return m_vm; }
    const std::shared_ptr<MatrixExportPageVM>& MatrixExportVM() const noexcept { return m_matrixVM; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }
    qint64 WindowId() const override { return Id().Key(); }
    VanrikWindowId Id() const;
    static VanrikWindowId WindowIdOf(const PlanElement* element);
    QString Title() const { return m_title; }

    // Inserts the tab at min(count, position) when it should be there and is not, removes it when it should not
    // be and is; true when the tab list changed.
    static bool SetTabPresent(QTabWidget* tabs, QWidget* tab, const QString& label, bool present, int position);
    // "g" of the current culture: short date and short time; "" for none.
    static QString FormatDate(const std::optional<DateTime>& date);

    // Scanned codes: trimmed, refused with a message when another element carries them.
    QCoro::Task<void> IdentificationScannerButton_ScanCompleted(QString code);
    QCoro::Task<void> AddPreAlarmClicked();
    QCoro::Task<void> RemovePreAlarmClicked(std::shared_ptr<PlanElement> child);
    void RestoreDefaultColor(const std::shared_ptr<PlanElement>& child);

    // --- parts, for tests ---
    QTabWidget* Tabs() const { return m_tabs; }
    ImagesList* Images() const { return m_images; }
    QWidget* Header() const { return m_header; }
    QLabel* TypeIcon() const { return m_typeIcon; }
    QWidget* ZenModeTab() const { return m_zenTab; }
    QWidget* CommentsTab() const { return m_commentsTab; }
    QWidget* PreviewTab() const { return m_previewTab; }
    ViewerTextBox* NumberBox() const { return m_number; }
    ViewerTextBox* AlarmStateBox() const { return m_alarmState; }
    ViewerTextBox* AbbreviationBox() const { return m_abbreviation; }
    ViewerTextBox* ProductNameBox() const { return m_productName; }
    ViewerTextBox* LocationBox() const { return m_location; }
    ViewerTextBox* SpecialBox() const { return m_special; }
    ViewerTextBox* KopplerISPBox() const { return m_kopplerISP; }
    ViewerTextBox* KopplerSteuergruppeBox() const { return m_kopplerSteuergruppe; }
    ViewerTextBox* KoppelpunktBox() const { return m_koppelpunkt; }
    ViewerTextBox* LocationKopplerBox() const { return m_locationKoppler; }
    QToolButton* FavoriteButton() const { return m_favorite; }
    QComboBox* SystemBox() const { return m_system; }
    QToolButton* SystemCloseButton() const { return m_systemClose; }
    QComboBox* ConnectionKindBox() const { return m_connectedBy; }
    QComboBox* WiringTypeBox() const { return m_wiring; }
    QComboBox* KopplerPositionBox() const { return m_kopplerPosition; }
    QComboBox* PositionInRoomBox() const { return m_positionInRoom; }
    QComboBox* DetectorTypeBox() const { return m_detectorType; }
    QCheckBox* OutsideBox() const { return m_outside; }
    QCheckBox* AutonomousBox() const { return m_autonomous; }
    QCheckBox* ManualZonesBox() const { return m_manualZonesBox; }
    QPushButton* AddAlarmStateButton() const { return m_addAlarmState; }
    QPushButton* RemoveCodeButton() const { return m_removeCode; }
    ScannerButton* Scanner() const { return m_scanner; }
    QWidget* CodePanel() const { return m_codePanel; }
    QLabel* CodeText() const { return m_codeText; }
    QWidget* KopplerPanel() const { return m_kopplerPanel; }
    QWidget* KopplerOrGAPanel() const { return m_kopplerOrGAPanel; }
    QWidget* SuggestionPanel() const { return m_suggestionPanel; }
    QPushButton* SuggestionLink() const { return m_suggestionLink; }
    QWidget* TwoDetectorPanel() const { return m_twoDetectorPanel; }
    QPushButton* TwoDetectorLink() const { return m_twoDetectorLink; }
    QWidget* ChildRows() const { return m_childRows; }
    CommentsList* Comments() const { return m_comments; }
    ErrorCheckingList* ErrorList() const { return m_errorList; }
    ManualZones* ZonesList() const { return m_manualZones; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildGeneralTab();
    QCoro::Task<void> buildFindings();
    void startPreview();
    void SetTitle();
    void AdjustVisibleTabs();
    void handleViewModelPropertyChanged(const QString& name);
    void handleMatrixExportVMPropertyChanged(const QString& name);
    void followElement();
    void refresh();
    void rebuildChildRows();
    void refillSystems();
    void refreshSystemSelection();
    QCoro::Task<void> onLoaded();
    void onUnloaded();

    std::shared_ptr<ElementPropertiesViewModel> m_vm;
    std::shared_ptr<MatrixExportPageVM> m_matrixVM;
    std::shared_ptr<IFocusService> m_focus;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IElementRepository> m_elements;
    QPointer<VanrikWindow> m_currentWindow;
    // Owned by its host widget.
    IVanrikPreviewWebView* m_preview = nullptr;
    QString m_title;
    bool m_refreshing = false;
    bool m_registered = false;
    bool m_unloaded = false;
    // The preview starts once the window is loaded and its findings are made, whichever comes last.
    bool m_findingsMade = false;
    bool m_previewWaiting = false;
    qint64 m_registeredKey = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::vector<ScopedConnection> m_connections;
    std::vector<ScopedConnection> m_elementConnections;
    std::vector<ScopedConnection> m_childConnections;

    QTabWidget* m_tabs = nullptr;
    QWidget* m_generalTab = nullptr;
    QWidget* m_zonesTab = nullptr;
    QWidget* m_zenTab = nullptr;
    QWidget* m_commentsTab = nullptr;
    QWidget* m_imagesTab = nullptr;
    QWidget* m_previewTab = nullptr;
    QWidget* m_previewHost = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_typeIcon = nullptr;
    QLabel* m_typeName = nullptr;
    QLabel* m_typeExplanation = nullptr;
    QLabel* m_detectorShort = nullptr;
    QLabel* m_caption = nullptr;
    ViewerTextBox* m_number = nullptr;
    QToolButton* m_favorite = nullptr;
    ViewerTextBox* m_alarmState = nullptr;
    QWidget* m_abbreviationPanel = nullptr;
    ViewerTextBox* m_abbreviation = nullptr;
    QWidget* m_colorPanel = nullptr;
    ColorPickerButton* m_color = nullptr;
    QWidget* m_childRows = nullptr;
    QPushButton* m_addAlarmState = nullptr;
    QComboBox* m_system = nullptr;
    QToolButton* m_systemClose = nullptr;
    QComboBox* m_connectedBy = nullptr;
    QComboBox* m_wiring = nullptr;
    QWidget* m_kopplerPanel = nullptr;
    QWidget* m_kopplerOrGAPanel = nullptr;
    ViewerTextBox* m_kopplerISP = nullptr;
    ViewerTextBox* m_kopplerSteuergruppe = nullptr;
    ViewerTextBox* m_koppelpunkt = nullptr;
    ViewerTextBox* m_locationKoppler = nullptr;
    QComboBox* m_kopplerPosition = nullptr;
    QLabel* m_detailsAuthor = nullptr;
    QLabel* m_wiringAuthor = nullptr;
    ViewerTextBox* m_productName = nullptr;
    ViewerTextBox* m_location = nullptr;
    QWidget* m_suggestionPanel = nullptr;
    QPushButton* m_suggestionLink = nullptr;
    QWidget* m_positionPanel = nullptr;
    QComboBox* m_positionInRoom = nullptr;
    QWidget* m_detectorPanel = nullptr;
    QComboBox* m_detectorType = nullptr;
    ViewerTextBox* m_special = nullptr;
    QWidget* m_twoDetectorPanel = nullptr;
    QPushButton* m_twoDetectorLink = nullptr;
    QCheckBox* m_outside = nullptr;
    QCheckBox* m_autonomous = nullptr;
    QCheckBox* m_manualZonesBox = nullptr;
    ManualZones* m_manualZones = nullptr;
    ScannerButton* m_scanner = nullptr;
    QWidget* m_codePanel = nullptr;
    QLabel* m_codeText = nullptr;
    QPushButton* m_removeCode = nullptr;
    PrimaryPictureLabel* m_primaryImage = nullptr;
    ErrorCheckingList* m_errorList = nullptr;
    WarningNumber* m_warningNumber = nullptr;
    CommentsList* m_comments = nullptr;
    ImagesList* m_images = nullptr;
};

} // namespace vanrik
