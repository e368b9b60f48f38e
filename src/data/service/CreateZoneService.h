#pragma once

#include "data/model/DefaultColorPalette.h"
#include "data/model/VanrikColor.h"

#include <QCoroTask>
#include <QList>
#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class IAppSettings;
class ICommentRepository;
class IElementRepository;
class IProjectInfo;
class IZoneRepository;
class Zone;

// Creates zones (named with the next free number, coloured from the palette) and merges zones into one.
class CreateZoneService
{
public:
    CreateZoneService(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IZoneRepository> zones,
                      std::shared_ptr<IProjectInfo> projectInfo, std::shared_ptr<IAppSettings> settings,
                      std::shared_ptr<ICommentRepository> comments = nullptr);
    virtual ~CreateZoneService() = default;

    // A new zone with one area whose only corner is the canvas point.
    virtual QCoro::Task<std::shared_ptr<Zone>> CreateZone(QVector2D point, std::shared_ptr<Floor> floor);
    // The zones' areas, comments and attachments pass to the target; the zones go for good.
    QCoro::Task<void> CombineZone(std::shared_ptr<Zone> target, std::optional<QList<std::shared_ptr<Zone>>> zones);
    // A palette colour no zone has yet, when there is one.
    VanrikColor RandomColor() const;
    QString GenerateNewName() const;

private:
    void refuseInViewerMode() const;

    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ICommentRepository> m_comments;
    DefaultColorPalette m_palette;
};

} // namespace vanrik
