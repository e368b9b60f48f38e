#pragma once

#include <QString>
#include <QtGlobal>

namespace vanrik {

// What a window request asks for; the number travels with the request and the log writes the member name.
enum class WindowKind : qint32
{
    Export = 0,
    Import = 1,
    ProjectProperties = 2,
    Settings = 3,
    Documentation = 4,
    ElementProperties = 5,
    CommentsSinglePage = 6,
    ImportComments = 7,
    List = 8,
    CreateElementType = 9,
    Gallery = 10,
    FloorEditing = 11,
    NewQuilletProjGuide = 12,
    NewProjGuide = 13,
    TestDataGenerator = 14,
    MigrateConfig = 15,
    ZoneProperties = 16,
    SystemProperties = 17,
    FlagProperties = 18,
};

// The member name; the number itself for a value outside the enumeration.
QString WindowKindName(WindowKind kind);

} // namespace vanrik
