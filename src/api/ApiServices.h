#pragma once

#include "data/model/VanrikImage.h"
#include "utility/Errors.h"
#include "utility/NText.h"

#include <functional>
#include <memory>

namespace vanrik {
class IAppSettings;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class IFocusService;
class ILogger;
class ILinkAttributionService;
class INewsFeedService;
class IOpenDudazaWindowService;
class IPolicySettingsService;
class IProjectRepository;
class ITagRepository;
class IVanrikWebLauncher;
class IZoneRepository;
class MatrixExportPageVMRegistry;
} // namespace vanrik

namespace vanrik::api {

// What the routes of the open project read and call. A route whose service is missing fails its request.
struct ApiServices
{
    std::shared_ptr<IElementTypeRepository> types;
    std::shared_ptr<IElementRepository> elements;
    std::shared_ptr<IZoneRepository> zones;
    std::shared_ptr<IFloorRepository> floors;
    std::shared_ptr<ITagRepository> tags;
    std::shared_ptr<IProjectRepository> project;
    std::shared_ptr<IAppSettings> settings;
    // None: the standard design and release notes allowed.
    std::shared_ptr<IPolicySettingsService> policies;
    std::shared_ptr<IFocusService> focus;
    std::shared_ptr<IOpenDudazaWindowService> windows;
    std::shared_ptr<IVanrikWebLauncher> launcher;
    std::shared_ptr<MatrixExportPageVMRegistry> registry;
    // The release notes: the help site's update feed; without a help site nothing is fetched.
    std::shared_ptr<INewsFeedService> feeds;
    std::shared_ptr<ILinkAttributionService> links;
    QString helpSite;
    // Where the routes log what failed; none: nothing is logged.
    std::shared_ptr<ILogger> logger;
    // The program's own picture of a name (the element types' icon paths); none when it has none.
    std::function<VanrikImagePtr(const NText&)> imageResource;
};

// The service a route calls; InvalidOperationError when the container has none.
template <typename T>
T& required(const std::shared_ptr<T>& service, const char* name)
{
    if (!service)
        throw InvalidOperationError(QStringLiteral("The local web API has no %1.").arg(QLatin1String(name)));
    return *service;
}

} // namespace vanrik::api
