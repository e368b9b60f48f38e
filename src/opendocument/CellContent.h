#pragma once

#include "opendocument/OpenDocumentCell.h"
#include "opendocument/OpenDocumentFrame.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <variant>

namespace vanrik::opendocument {

// What a grid position can be given: a whole cell, a text, a number (an absent one writes an empty text), a link,
// a frame, or a repeat count; nothing writes an empty text.
using CellContent = std::variant<std::monostate, OpenDocumentCell, QString, double, std::optional<double>, QUrl,
                                 std::shared_ptr<OpenDocumentFrame>, int>;

} // namespace vanrik::opendocument
