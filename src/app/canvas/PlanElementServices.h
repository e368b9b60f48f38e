#pragma once

#include <memory>

namespace vanrik {

class DrawingCanvasVM;
class IAlarmStateChooser;
class IAttachmentRepository;
class ICommentRepository;
class ICreateElementService;
class IDrawingCanvasSettings;
class IElementRepository;
class IFloorRepository;
class ILogger;
class IMessageBoxService;
class IOpenDudazaWindowService;
class IPasteBoardService;
class IProjectInfo;
class IVanrikSelectionService;
class IZoneRepository;
class QuickConnectService;
class ShownPictureCache;
class SystemHelperService;

// What the element symbols and their renderer work with, all of one project window. Comments, attachments
// and the logger may be none.
struct PlanElementServices
{
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<IZoneRepository> zones;
    std::shared_ptr<IVanrikSelectionService> selection;
    std::shared_ptr<IPasteBoardService> pasteBoard;
    std::shared_ptr<QuickConnectService> quickConnect;
    std::shared_ptr<IOpenDudazaWindowService> windows;
    std::shared_ptr<SystemHelperService> systemHelper;
    std::shared_ptr<IProjectInfo> projectInfo;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<ICreateElementService> create;
    std::shared_ptr<ICommentRepository> comments;
    std::shared_ptr<IAttachmentRepository> attachments;
    std::shared_ptr<IDrawingCanvasSettings> canvasSettings;
    std::shared_ptr<IAlarmStateChooser> alarmStates;
    std::shared_ptr<DrawingCanvasVM> canvasVM;
    std::shared_ptr<ILogger> logger;
    // The elements' pictures on their hover cards, decoded once for the window; none shows no picture.
    std::shared_ptr<ShownPictureCache> pictures;
};

} // namespace vanrik
