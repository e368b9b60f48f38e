#pragma once

#include "app/navigation/Page.h"
#include "data/export/ExportType.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSaveFile;
class QTabWidget;
class QToolButton;

namespace vanrik {

class CategorySelectionTree;
class IFilePickerBackend;
class ILogger;
class IVanrikAnalytics;
class IVanrikPreviewWebView;
class InfoBar;
class InfoFlyout;
class MatrixExportPageVM;
class VanrikActionBar;

// The export window's page of the control matrices, the inspection book and plan and the element and zone lists:
// the export type, its options and the live preview; saved as a spreadsheet or as a PDF printed from the preview.
// List types show the preview only.
class ExportPage : public Page
{
    Q_OBJECT
public:
    static constexpr int kOptionsTab = 0;
    static constexpr int kPreviewTab = 1;

    explicit ExportPage(QWidget* parent = nullptr);
    ~ExportPage() override;

    const std::shared_ptr<MatrixExportPageVM>& ViewModel() const { return m_vm; }
    IVanrikPreviewWebView* Preview() const { return m_preview; }
    QTabWidget* ExportTabView() const { return m_tabs; }
    QWidget* PreviewGrid() const { return m_previewGrid; }
    InfoBar* Bar() const { return m_bar; }
    VanrikActionBar* ActionBar() const { return m_actionBar; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* PdfButton() const { return m_pdf; }
    QPushButton* CloseButton() const { return m_close; }
    QRadioButton* TypeButton(ExportType type) const;
    QWidget* Panel(const QString& name) const;
    QCheckBox* Box(const QString& name) const;
    QComboBox* SensorChoice() const { return m_sensorChoice; }
    QComboBox* ZoneChoice() const { return m_zoneChoice; }
    QComboBox* SortChoice() const { return m_sortChoice; }
    QLineEdit* VersionBox() const { return m_version; }
    CategorySelectionTree* Tree() const { return m_tree; }
    QLabel* Description() const { return m_description; }

    // The two save buttons: the format offered first differs, the chosen file's type decides.
    QCoro::Task<void> DoExport(bool pdfFirst);
    void RefreshPreview();

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;

private:
    void buildOptions(QWidget* tab);
    void buildPreview(QWidget* tab);
    void onLoaded();
    void onUnloaded();
    void onTabChanged(int index);
    void handlePropertyChanged(const QString& name);
    void updateBindings(const QString& name);
    void updateOverlay();
    void fillSensors();
    void fillZones();
    void fillSorts();
    void closeBar();
    QCoro::Task<void> reload();

    std::shared_ptr<MatrixExportPageVM> m_vm;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<ILogger> m_logger;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_previewGrid = nullptr;
    IVanrikPreviewWebView* m_preview = nullptr;
    QWidget* m_previewToolbar = nullptr;
    InfoFlyout* m_warningFlyout = nullptr;
    QLabel* m_warningText = nullptr;
    InfoBar* m_bar = nullptr;
    VanrikActionBar* m_actionBar = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_header = nullptr;
    QLabel* m_description = nullptr;
    std::map<ExportType, QRadioButton*> m_typeButtons;
    std::map<QString, QWidget*> m_panels;
    std::map<QString, QCheckBox*> m_boxes;
    QComboBox* m_sensorChoice = nullptr;
    QComboBox* m_zoneChoice = nullptr;
    QComboBox* m_sortChoice = nullptr;
    QPushButton* m_takeSensor = nullptr;
    QPushButton* m_takeZone = nullptr;
    InfoBar* m_emptyCategoryBar = nullptr;
    InfoBar* m_zoneWithoutSensorsBar = nullptr;
    QLineEdit* m_version = nullptr;
    CategorySelectionTree* m_tree = nullptr;
    bool m_bound = false;
    bool m_disposed = false;
    ScopedConnection m_changed;
    ScopedConnection m_needsRefresh;
    std::vector<ScopedConnection> m_itemNames;
};

} // namespace vanrik
