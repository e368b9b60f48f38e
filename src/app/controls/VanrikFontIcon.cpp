#include "app/controls/VanrikFontIcon.h"

#include "app/converters/ImageResourceHelper.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <array>

namespace vanrik {

namespace {

const std::array<const char*, VanrikFontIcon::GlyphCount> kNames = {
    "add", "add_location_alt", "campaign", "photo_camera", "close", "center_focus_strong", "check_box",
    "check_box_outline_blank", "deselect", "link", "contact_mail", "content_copy", "content_cut", "dark_mode",
    "delete", "arrow_downward", "inventory_2", "edit", "manage_accounts", "handyman", "error", "star", "layers",
    "grid_on", "help", "visibility_off", "visibility", "file_download", "info", "local_library", "light_mode",
    "brightness_medium", "list", "lock", "expand_more", "chevron_left", "chevron_right", "expand_less", "cloud_off",
    "open_in_new", "folder_open", "content_paste", "picture_as_pdf", "image", "tune", "refresh", "build", "restore",
    "qr_code_scanner", "search", "update", "select_all", "auto_awesome", "settings", "share", "subdirectory_arrow_right", "support_agent",
    "swap_horiz", "star_border", "lock_open", "arrow_upward", "warning", "new_releases", "category", "zoom_in",
    "zoom_out",
};

const QStringList kFontFiles = {
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
};

QString loadFamily()
{
    for (const QString& file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
    }
    return QString();
}

const QString& family()
{
    static const QString name = loadFamily();
    return name;
}

} // namespace

QString VanrikFontIcon::LigatureName(Glyph glyph)
{
    return glyph >= 0 && glyph < GlyphCount ? QString::fromLatin1(kNames[std::size_t(glyph)]) : QString();
}

bool VanrikFontIcon::IconFontAvailable() { return !family().isEmpty(); }

QFont VanrikFontIcon::IconFont(int pixelSize)
{
    QFont font = family().isEmpty() ? QGuiApplication::font() : QFont(family());
    font.setPixelSize(pixelSize);
    return font;
}

QIcon VanrikFontIcon::CreateFontIcon(Glyph glyph, int pixelSize)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(IconFont(pixelSize));
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, LigatureName(glyph));
    painter.end();
    return QIcon(pixmap);
}

QIcon VanrikFontIcon::CreateBitmapIcon(const QString& name)
{
    return QIcon(QDir(ImageResourceHelper::ImagesFolder()).filePath(name + QStringLiteral(".png")));
}

} // namespace vanrik
