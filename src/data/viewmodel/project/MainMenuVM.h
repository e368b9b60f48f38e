#pragma once

#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace vanrik {

class IClock;
class IDrawingCanvasSettings;
class IExplorerService;
class IFloorRepository;
class IImportExportComments;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IProjectInfo;
class ISelectable;
class IVanrikSelectionService;
class IZoneRepository;
class PlanElement;
class VisualModel;

// The project window's menu bar: its commands, the rules that enable and show its entries, and the operations
// that belong to the menu itself (deleting the selection, the drawer, zone drawing, connecting, the comments
// export). Everything else goes to the visual model or asks for a window.
class MainMenuVM : public ViewModelBase
{
public:
    struct Services
    {
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
        std::shared_ptr<IOpenDudazaWindowService> windows;
        std::shared_ptr<IMessageBoxService> messages;
        std::shared_ptr<VisualModel> model;
        std::shared_ptr<IExplorerService> explorer;
        // None until the comments exchange is available; the export entry stays hidden then.
        std::shared_ptr<IImportExportComments> comments;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IClock> clock;
    };

    static constexpr const char* IsNotViewerAndNotInQuilletProperty = "IsNotViewerAndNotInQuillet";
    static constexpr const char* IsNotInQuilletModeProperty = "IsNotInQuilletMode";
    static constexpr const char* CanExportCommentsProperty = "CanExportComments";

    explicit MainMenuVM(Services services);
    ~MainMenuVM() override;

    const std::shared_ptr<IProjectInfo>& ProjectInfo() const { return m_s.projectInfo; }
    const std::shared_ptr<IVanrikSelectionService>& SelectionService() const { return m_s.selection; }
    const std::shared_ptr<IDrawingCanvasSettings>& DrawingCanvasSettings() const { return m_s.canvasSettings; }
    const std::shared_ptr<VisualModel>& Model() const { return m_s.model; }
    bool InViewerMode() const;
    bool IsNotViewerAndNotInQuillet() const;
    bool IsNotInQuilletMode() const;
    // The developer features (the logo creator's settings file, for one). The developer menu is always shown, so
    // its tools are always on.
    bool AreDevToolsEnabled() const noexcept { return true; }
    // The comments export is offered outside Quillet projects once the exchange file can be written.
    bool CanExportComments() const;
    // Whether the installation can write the exchange file at all (it holds the exchange key).
    bool CommentsKeyIsSet() const;

    const std::shared_ptr<ManualRelayCommand>& OpenSensorWindow();
    const std::shared_ptr<ManualRelayCommand>& OpenActuatorWindow();
    const std::shared_ptr<ManualRelayCommand>& OpenFavoritesWindow();
    const std::shared_ptr<ManualRelayCommand>& OpenZoneList();
    const std::shared_ptr<ManualRelayCommand>& ExportAsPDF();
    // Parameter: the export page's option when it is a text.
    const std::shared_ptr<ManualRelayCommand>& OpenExportWindow();
    const std::shared_ptr<ManualRelayCommand>& OpenTestDataGenerator();
    const std::shared_ptr<ManualRelayCommand>& OpenImportWindow();
    const std::shared_ptr<ManualRelayCommand>& OpenDocuGen();
    const std::shared_ptr<ManualRelayCommand>& OpenImportComments();
    const std::shared_ptr<ManualRelayCommand>& OpenElementProperties();
    const std::shared_ptr<ManualRelayCommand>& AddZoneCommand();
    // Parameter: a plan element (as VisualModel::CommandParameter), else the selection.
    const std::shared_ptr<ManualRelayCommand>& MoveToDrawerCommand();
    const std::shared_ptr<ManualRelayCommand>& DeleteSomething();

    // The rules behind the entries.
    bool PropertiesRule() const;
    bool DeleteRule() const;
    bool MoveRule() const;

    // The awaitable work of the commands and click handlers.
    QCoro::Task<void> OpenElementPropertiesAsync();
    // "Element can't be deleted." for a selection that is not deletable.
    QCoro::Task<void> DeleteSomethingInternal();
    void MoveToDrawer(const std::shared_ptr<ISelectable>& parameter);
    void AddZone();
    QCoro::Task<void> OpenFloorEditing();
    void ToggleConnecting();
    QCoro::Task<void> OpenCreateElementTypePage();
    QCoro::Task<void> OpenGalleryPage();
    void FocusSearch();
    QCoro::Task<void> OpenCommentsPage();
    // Writes the comments exchange file (a save file is committed here) and offers to open its folder.
    QCoro::Task<void> WriteCommentsFile(QIODevice& device, QString path);
    // The local date and time, "dd-MM-yyyy HH-mm"; the picker adds the extension.
    QString SuggestedCommentsFileName() const;

private:
    QCoro::Task<void> openList(qint32 tab);
    void onSelectionChanged();

    Services m_s;
    std::shared_ptr<ManualRelayCommand> m_openSensorWindow, m_openActuatorWindow, m_openFavoritesWindow, m_openZoneList,
        m_exportAsPdf, m_openExportWindow, m_openTestDataGenerator, m_openImportWindow, m_openDocuGen,
        m_openImportComments, m_openElementProperties, m_addZone, m_moveToDrawer, m_deleteSomething;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
