#include "app/services/WindowsColorDisplayNameProvider.h"

#include "data/strings/Resources.h"

#include <QColor>
#include <QHash>
#include <QMutex>

namespace vanrik {

namespace {

struct Hue
{
    int upTo; // the hue's upper end in degrees
    const char16_t* german;
    const char16_t* english;
};

const Hue kHues[] = {
    {15, u"Rot", u"Red"},        {45, u"Orange", u"Orange"},     {70, u"Gelb", u"Yellow"},
    {160, u"Grün", u"Green"},    {200, u"Türkis", u"Turquoise"}, {255, u"Blau", u"Blue"},
    {290, u"Lila", u"Purple"},   {340, u"Pink", u"Pink"},        {360, u"Rot", u"Red"},
};

} // namespace

QString WindowsColorDisplayNameProvider::GetDisplayNameCore(const VanrikColor& color, bool english)
{
    const QColor c(color.R, color.G, color.B);
    const int lightness = c.lightness();
    const int saturation = c.hslSaturation();
    if (lightness < 30)
        return english ? QStringLiteral("Black") : QStringLiteral("Schwarz");
    if (lightness > 235)
        return english ? QStringLiteral("White") : QStringLiteral("Weiß");
    QString base;
    QString baseEnglish;
    if (saturation < 40) {
        base = QStringLiteral("grau");
        baseEnglish = QStringLiteral("gray");
    } else {
        const int hue = std::max(0, c.hslHue());
        for (const Hue& h : kHues) {
            if (hue <= h.upTo) {
                base = QString::fromUtf16(h.german);
                baseEnglish = QString::fromUtf16(h.english);
                break;
            }
        }
    }
    if (english) {
        if (lightness < 90)
            return QStringLiteral("Dark ") + baseEnglish.toLower();
        if (lightness > 175)
            return QStringLiteral("Light ") + baseEnglish.toLower();
        return baseEnglish.left(1).toUpper() + baseEnglish.mid(1);
    }
    if (lightness < 90)
        return QStringLiteral("Dunkel") + base.toLower();
    if (lightness > 175)
        return QStringLiteral("Hell") + base.toLower();
    return base.left(1).toUpper() + base.mid(1);
}

WindowsColorDisplayNameProvider& WindowsColorDisplayNameProvider::Instance()
{
    static WindowsColorDisplayNameProvider instance;
    return instance;
}

QString WindowsColorDisplayNameProvider::GetDisplayName(const VanrikColor& color) const
{
    static QMutex mutex;
    static QHash<quint64, QString> names;
    const bool english = Resources::IsEnglishCulture();
    const quint64 key = (quint64(color.ToQRgb()) << 1) | (english ? 1 : 0);
    {
        QMutexLocker guard(&mutex);
        const auto it = names.constFind(key);
        if (it != names.constEnd())
            return *it;
    }
    const QString name = GetDisplayNameCore(color, english).trimmed();
    const QString shown = name.isEmpty() ? color.ToString() : name;
    QMutexLocker guard(&mutex);
    names.insert(key, shown);
    return shown;
}

} // namespace vanrik
