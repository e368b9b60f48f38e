#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace vanrik {

// The program's icon, drawn once as "icons/hicolor/scalable/apps/vanrik.svg" among the assets and rendered
// beside it to the PNG sizes of the freedesktop icon theme; the launcher "vanrik.desktop" names it "vanrik".
class AppIcon
{
public:
    // The sizes shipped, in pixels.
    static const QList<int>& Sizes();
    // The icon of the "icons" folder beside the executable, read once; empty when the files are missing.
    static QIcon Icon();
    // The icon from the sizes found under an icon folder (the one that holds "hicolor").
    static QIcon Load(const QString& iconsFolder);
    static QString PngPath(const QString& iconsFolder, int size);
};

} // namespace vanrik
