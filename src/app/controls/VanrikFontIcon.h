#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace vanrik {

// The named symbols of the views, drawn from a free icon font (Material Icons, by their ligature names).
class VanrikFontIcon
{
public:
    enum Glyph : int {
        Add, AddZone, Announcement, Camera, Cancel, CenterElement, CheckboxChecked, CheckboxOpen, ClearSelection,
        Connect, Contact, Copy, Cut, DarkMode, Delete, DownArrow, Drawer, Edit, EditAccount, ElementToolkit, Error,
        Favorite, Floor, Grid, Help, Hide, HideShow, Import, Info, Library, LightMode, LightOrDarkMode, List, Lock,
        NavigationDown, NavigationLeft, NavigationRight, NavigationUp, NetworkOffline, OpenExternal, OpenFile, Paste,
        PDF, Picture, Properties, Refresh, Repair, Restore, Scanner, Search, SearchUpdates, Select,
        SemanticSearchResult, Settings, Share, SubSystem, Support, Switch, UnFavorite, Unlock, UpArrow, Warning, WhatsNew, Zones,
        ZoomIn, ZoomOut, GlyphCount
    };

    // The font's ligature name of the glyph.
    static QString LigatureName(Glyph glyph);
    // The icon font; falls back to the application font when the font file is missing.
    static QFont IconFont(int pixelSize = 16);
    static bool IconFontAvailable();
    // The glyph drawn in the palette's text colour.
    static QIcon CreateFontIcon(Glyph glyph, int pixelSize = 16);
    // A picture of the program's images, "<name>.png".
    static QIcon CreateBitmapIcon(const QString& name);
};

} // namespace vanrik
