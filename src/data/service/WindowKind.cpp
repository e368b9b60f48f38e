#include "data/service/WindowKind.h"

namespace vanrik {

QString WindowKindName(WindowKind kind)
{
    static const char* const names[] = {"Export",        "Import",           "ProjectProperties", "Settings",
                                        "Documentation", "ElementProperties", "CommentsSinglePage", "ImportComments",
                                        "List",          "CreateElementType", "Gallery",           "FloorEditing",
                                        "NewQuilletProjGuide", "NewProjGuide", "TestDataGenerator", "MigrateConfig",
                                        "ZoneProperties", "SystemProperties", "FlagProperties"};
    const auto value = qint32(kind);
    if (value < 0 || value >= qint32(std::size(names)))
        return QString::number(value);
    return QString::fromLatin1(names[value]);
}

} // namespace vanrik
