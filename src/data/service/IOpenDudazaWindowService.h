#pragma once

#include "data/model/Comment.h"
#include "data/service/OpenWindowEventArgs.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <any>
#include <memory>

namespace vanrik {

class ActorCategory;
class PlanElement;
class PlanElementType;
class PlanFlag;
class VanrikSystem;
class Zone;

// The requests for pages in their own window (or pop-up). The service opens nothing itself: it packs each
// request into a kind and a parameter record and raises OpeningWindow; the open project's page hands it to
// its window manager, so without an open project a request does nothing. The comment is passed on as its id
// (none when no comment is meant).
class IOpenDudazaWindowService
{
public:
    virtual ~IOpenDudazaWindowService() = default;

    // Raised synchronously on the requesting thread.
    Signal<const OpenWindowEventArgs&> OpeningWindow;

    virtual QCoro::Task<void> OpenExportPage(QString subPage, NText option) = 0;
    virtual QCoro::Task<void> OpenImportPage() = 0;
    virtual QCoro::Task<void> OpenPropertiesPage() = 0;
    virtual QCoro::Task<void> OpenSettingsWindow() = 0;
    virtual QCoro::Task<void> OpenAboutPage() = 0;
    virtual QCoro::Task<void> OpenSupportWindow() = 0;
    virtual QCoro::Task<void> OpenReleaseNotes() = 0;
    virtual QCoro::Task<void> OpenDocumentationPage() = 0;
    virtual QCoro::Task<void> OpenElementPropertiesPage(std::shared_ptr<PlanElement> element, NText tab,
                                                        CommentPtr comment) = 0;
    // The location, when given, prefills a new comment's place.
    virtual QCoro::Task<void> OpenAllCommentsPage(CommentPtr comment, std::any location) = 0;
    virtual QCoro::Task<void> OpenCommentsImport() = 0;
    // Tab: 0 sensors, 1 actuators, 2 favourites, 3 zones.
    virtual QCoro::Task<void> OpenListWindow(bool readOnly, qint32 tab) = 0;
    // No type: a new one.
    virtual QCoro::Task<void> OpenCreateElementTypePage(std::shared_ptr<PlanElementType> elementType) = 0;
    virtual QCoro::Task<void> OpenGalleryWindow(qint32 subPage, std::shared_ptr<ActorCategory> category,
                                                std::shared_ptr<PlanElementType> elementType) = 0;
    // "floor" or "schema".
    virtual QCoro::Task<void> OpenFloorEditing(QString subPage) = 0;
    virtual QCoro::Task<void> OpenNewProjGuide(bool quillet) = 0;
    virtual QCoro::Task<void> OpenTestDataGenerator() = 0;
    virtual QCoro::Task<void> OpenMigrateConfig() = 0;
    virtual QCoro::Task<void> OpenZonePropertiesPage(std::shared_ptr<Zone> zone, NText tab, CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenSystemProperties(std::shared_ptr<VanrikSystem> system, NText tab,
                                                   CommentPtr comment) = 0;
    virtual QCoro::Task<void> OpenFlagPropertiesPage(std::shared_ptr<PlanFlag> flag, CommentPtr comment) = 0;
    // Opens no window: the online help in the browser (the Quillet help for Quillet projects).
    virtual QCoro::Task<void> OpenHelpPage(bool quillet) = 0;
};

} // namespace vanrik
