#pragma once

#include "data/config/ElementTargetRegion.h"
#include "data/service/IElementConfigurationService.h"

namespace vanrik {

class IElementTypeRepository;

// Created per request; holds the open project's element-type repository.
class ElementConfigurationService : public IElementConfigurationService
{
public:
    explicit ElementConfigurationService(IElementTypeRepository& types) : m_types(types) {}

    // The folder, or the program's folder when none is given, joined with "config_default.json".
    QString GetConfigurationPath(const NText& folder) const override;
    // Missing file: MissingFileError; unreadable: UnauthorizedAccessError; other failures: IOError; bad content:
    // the JSON reader's FormatError.
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText folder, bool filterByRegion,
                                                                      NText projectRegion) override;
    // Inserts the catalogue's visible types when `load` is set and marks the repository as seeded.
    QCoro::Task<void> LoadDefaultConfig(bool load, NText folder, PreferredIcons preferredIcons) override;

    // A missing region counts as "de-CH".
    static bool IsRegionAllowed(ElementTargetRegion target, const NText& region);
    static bool OverridenValueForAddedToProject(PreferredIcons icons, ElementTargetRegion target, bool value);

private:
    IElementTypeRepository& m_types;
};

} // namespace vanrik
