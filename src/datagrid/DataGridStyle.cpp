#include "datagrid/DataGridStyle.h"

#include <QColor>
#include <QStringList>
#include <cmath>

namespace vanrik {

namespace {
std::optional<QVariant> setter(const DataGridStyle* style, const QString& property)
{
    if (!style)
        return std::nullopt;
    const auto it = style->Setters().constFind(property);
    if (it == style->Setters().constEnd() || !it->isValid())
        return std::nullopt;
    return *it;
}

std::optional<Qt::Alignment> alignment(const DataGridStyle* style, const QString& property, bool horizontal)
{
    const std::optional<QVariant> value = setter(style, property);
    if (!value)
        return std::nullopt;
    if (value->typeId() != QMetaType::QString) {
        bool ok = false;
        const int flags = value->toInt(&ok);
        const Qt::Alignment mask = horizontal ? Qt::AlignHorizontal_Mask : Qt::AlignVertical_Mask;
        if (!ok || !(Qt::Alignment(flags) & mask))
            return std::nullopt;
        return Qt::Alignment(flags) & mask;
    }
    const QString text = value->toString().trimmed().toLower();
    // A stretched text lies where a plain one does.
    if (horizontal) {
        if (text == QLatin1String("left") || text == QLatin1String("stretch"))
            return Qt::AlignLeft;
        if (text == QLatin1String("center"))
            return Qt::AlignHCenter;
        if (text == QLatin1String("right"))
            return Qt::AlignRight;
        return std::nullopt;
    }
    if (text == QLatin1String("top"))
        return Qt::AlignTop;
    if (text == QLatin1String("center") || text == QLatin1String("stretch"))
        return Qt::AlignVCenter;
    if (text == QLatin1String("bottom"))
        return Qt::AlignBottom;
    return std::nullopt;
}

std::optional<int> weightOf(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok)
        return number >= 1 && number <= 1000 ? std::optional<int>(number) : std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    static const std::pair<const char*, int> names[] = {
        {"thin", QFont::Thin},     {"extralight", QFont::ExtraLight}, {"light", QFont::Light},
        {"normal", QFont::Normal}, {"medium", QFont::Medium},         {"semibold", QFont::DemiBold},
        {"bold", QFont::Bold},     {"extrabold", QFont::ExtraBold},   {"black", QFont::Black},
    };
    for (const auto& [name, weight] : names) {
        if (text == QLatin1String(name))
            return weight;
    }
    return std::nullopt;
}
} // namespace

std::optional<QBrush> DataGridStyle::Brush(const DataGridStyle* style, const QString& property)
{
    const std::optional<QVariant> value = setter(style, property);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::QBrush)
        return value->value<QBrush>();
    if (value->typeId() == QMetaType::QColor)
        return QBrush(value->value<QColor>());
    const QColor color = QColor::fromString(value->toString().trimmed());
    if (!color.isValid())
        return std::nullopt;
    return QBrush(color);
}

std::optional<double> DataGridStyle::Number(const DataGridStyle* style, const QString& property)
{
    const std::optional<QVariant> value = setter(style, property);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double number = value->toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<QMarginsF> DataGridStyle::Thickness(const DataGridStyle* style, const QString& property)
{
    const std::optional<QVariant> value = setter(style, property);
    if (!value)
        return std::nullopt;
    if (value->metaType() == QMetaType::fromType<QMarginsF>())
        return value->value<QMarginsF>();
    if (value->metaType() == QMetaType::fromType<QMargins>())
        return QMarginsF(value->value<QMargins>());
    QList<double> parts;
    for (const QString& part : value->toString().split(QLatin1Char(','))) {
        bool ok = false;
        const double number = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        parts << number;
    }
    switch (parts.size()) {
    case 1:
        return QMarginsF(parts[0], parts[0], parts[0], parts[0]);
    case 2:
        return QMarginsF(parts[0], parts[1], parts[0], parts[1]);
    case 4:
        return QMarginsF(parts[0], parts[1], parts[2], parts[3]);
    default:
        return std::nullopt;
    }
}

std::optional<Qt::Alignment> DataGridStyle::HorizontalAlignment(const DataGridStyle* style, const QString& property)
{
    return alignment(style, property, true);
}

std::optional<Qt::Alignment> DataGridStyle::VerticalAlignment(const DataGridStyle* style, const QString& property)
{
    return alignment(style, property, false);
}

QFont DataGridStyle::Font(const DataGridStyle* style, const QFont& base)
{
    QFont font = base;
    if (const std::optional<QVariant> family = setter(style, QStringLiteral("FontFamily"));
        family && !family->toString().isEmpty())
        font.setFamily(family->toString());
    if (const std::optional<double> size = Number(style, QStringLiteral("FontSize")); size && *size > 0)
        font.setPointSizeF(*size);
    if (const std::optional<QVariant> weight = setter(style, QStringLiteral("FontWeight"))) {
        if (const std::optional<int> w = weightOf(*weight))
            font.setWeight(QFont::Weight(*w));
    }
    if (const std::optional<QVariant> fontStyle = setter(style, QStringLiteral("FontStyle"))) {
        const QString text = fontStyle->toString().trimmed().toLower();
        if (text == QLatin1String("italic"))
            font.setStyle(QFont::StyleItalic);
        else if (text == QLatin1String("oblique"))
            font.setStyle(QFont::StyleOblique);
        else if (text == QLatin1String("normal"))
            font.setStyle(QFont::StyleNormal);
    }
    return font;
}

} // namespace vanrik
