#pragma once

#include "data/service/DirectlyOpenProjectResult.h"
#include "data/config/PreferredIcons.h"

#include <QString>
#include <optional>

namespace vanrik {

// The request to open (or create) a project: the project page's navigation parameter. The start page copies it
// for a retry; the page writes the outcome of each attempt into Result.
struct OpenProjectMessage
{
    bool ReadOnly = false;
    bool CreateNew = false;
    QString Path;
    // Set when read-only opening was demanded; carried along, the open itself does not read it.
    bool ForceReadOnly = false;
    vanrik::PreferredIcons PreferredIcons = vanrik::PreferredIcons::None;
    bool Quillet = false;
    bool SkipUnsupportedClientCheck = false;
    std::optional<DirectlyOpenProjectResult> Result;

    bool operator==(const OpenProjectMessage&) const = default;

    // Every field as "Name = value" in declared order; an absent Result is written as nothing.
    QString toString() const;
};

QString preferredIconsName(PreferredIcons icons);

} // namespace vanrik
