#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "app/windows/VanrikWindow.h"
#include "data/service/VanrikWindowId.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace vanrik {

class PrimaryPictureLabel;

class ColorPickerButton;
class CommentsList;
class ErrorCheckingList;
class IFocusService;
class IMessageBoxService;
class IProjectInfo;
class IVanrikPreviewWebView;
class ImagesList;
class MatrixExportPageVM;
class ViewerTextBox;
class WarningNumber;
class Zone;
class ZonePreview;
class ZonePropertiesViewModel;

// The properties window of one zone: name, descriptions, colour and the sensorless flag, the checker's findings,
// comments and images, and the zone's inspection book as a live preview. Edits go straight into the zone.
class ZonePropertiesWindow : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr int kWindowIdBase = 98231;
    static constexpr int kCommentsTab = 1;

    explicit ZonePropertiesWindow(QWidget* parent = nullptr);
    ~ZonePropertiesWindow() override;

    const std::shared_ptr<ZonePropertiesViewModel>& ViewModel() const noexcept { return m_vm; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }
    qint64 WindowId() const override { return Id().Key(); }
    VanrikWindowId Id() const;
    static VanrikWindowId WindowIdOf(const Zone* zone);
    QString Title() const { return m_title; }

    QTabWidget* Tabs() const { return m_tabs; }
    ImagesList* Images() const { return m_images; }
    ViewerTextBox* NameBox() const { return m_name; }
    ViewerTextBox* DescriptionBox() const { return m_description; }
    ViewerTextBox* AdditionalDescriptionBox() const { return m_additional; }
    ColorPickerButton* ColorButton() const { return m_color; }
    QCheckBox* SensorlessBox() const { return m_sensorless; }
    QWidget* PreviewTab() const { return m_previewTab; }
    CommentsList* Comments() const { return m_comments; }
    ErrorCheckingList* ErrorList() const { return m_errorList; }
    // What zen mode folds away beside the findings.
    QWidget* FindingsHeader() const { return m_findingsHeader; }
    WarningNumber* FindingsCount() const { return m_findingsCount; }
    QWidget* ColorBand() const { return m_band; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void UpdateTitle();
    void refresh();
    QCoro::Task<void> onLoaded();
    void onUnloaded();

    std::shared_ptr<ZonePropertiesViewModel> m_vm;
    std::shared_ptr<MatrixExportPageVM> m_matrixVM;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IFocusService> m_focus;
    std::shared_ptr<IMessageBoxService> m_messages;
    QPointer<VanrikWindow> m_currentWindow;
    // Owned by its host widget.
    IVanrikPreviewWebView* m_preview = nullptr;
    QString m_title;
    bool m_refreshing = false;
    bool m_registered = false;
    qint64 m_registeredKey = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_zoneListener;

    QWidget* m_band = nullptr;
    QLabel* m_heading = nullptr;
    ZonePreview* m_zonePreview = nullptr;
    QTabWidget* m_tabs = nullptr;
    ViewerTextBox* m_name = nullptr;
    ViewerTextBox* m_description = nullptr;
    ViewerTextBox* m_additional = nullptr;
    ColorPickerButton* m_color = nullptr;
    QCheckBox* m_sensorless = nullptr;
    PrimaryPictureLabel* m_primaryImage = nullptr;
    WarningNumber* m_findingsCount = nullptr;
    QWidget* m_findingsHeader = nullptr;
    ErrorCheckingList* m_errorList = nullptr;
    CommentsList* m_comments = nullptr;
    ImagesList* m_images = nullptr;
    QWidget* m_previewTab = nullptr;
    QWidget* m_previewHost = nullptr;
};

} // namespace vanrik
