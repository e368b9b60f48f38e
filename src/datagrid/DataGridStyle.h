#pragma once

#include <QBrush>
#include <QFont>
#include <QMarginsF>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace vanrik {

// A named set of looks for one kind of grid element; the view that paints the element reads its setters.
// Styles are shared and compared by identity.
class DataGridStyle
{
public:
    explicit DataGridStyle(QString targetType = {}, QVariantMap setters = {})
        : m_targetType(std::move(targetType)), m_setters(std::move(setters)) {}
    const QString& TargetType() const { return m_targetType; }
    const QVariantMap& Setters() const { return m_setters; }

    // Typed reads of the setters a painter can carry; none when there is no style or it does not set the
    // property. Brushes are brushes, colours or colour names; thicknesses one number, "h,v" or "l,t,r,b";
    // alignments "Left", "Center", "Right", "Stretch", "Top", "Bottom" or Qt's alignment flags.
    static std::optional<QBrush> Brush(const DataGridStyle* style, const QString& property);
    static std::optional<double> Number(const DataGridStyle* style, const QString& property);
    static std::optional<QMarginsF> Thickness(const DataGridStyle* style, const QString& property);
    static std::optional<Qt::Alignment> HorizontalAlignment(const DataGridStyle* style, const QString& property);
    static std::optional<Qt::Alignment> VerticalAlignment(const DataGridStyle* style, const QString& property);
    // The font setters ("FontFamily", "FontSize", "FontWeight", "FontStyle") over a font.
    static QFont Font(const DataGridStyle* style, const QFont& base);

private:
    QString m_targetType;
    QVariantMap m_setters;
};

} // namespace vanrik
