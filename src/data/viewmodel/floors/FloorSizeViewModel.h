#pragma once

#include <QString>
#include <QVector2D>
#include <optional>

namespace vanrik {

// One floor of the floor-size comparison: its name, paper size and box sizes at the comparison's scale. Never
// changes after construction.
class FloorSizeViewModel
{
public:
    FloorSizeViewModel(QString name, double scale, bool isSelected, QVector2D size,
                       std::optional<QVector2D> previousSize);

    const QString& Name() const noexcept { return m_name; }
    double Scale() const noexcept { return m_scale; }
    bool IsSelected() const noexcept { return m_isSelected; }
    QVector2D Size() const noexcept { return m_size; }
    const std::optional<QVector2D>& PreviousSize() const noexcept { return m_previousSize; }

    QString SizeText() const { return FormatSize(m_size); }
    bool HasPreviousSize() const noexcept { return m_previousSize.has_value() && m_isSelected; }
    std::optional<QString> PreviousSizeText() const;
    double SelectedProportionalWidth() const;
    double SelectedProportionalHeight() const;
    double PreviousProportionalWidth() const;
    double PreviousProportionalHeight() const;
    double MaxScaledWidth() const;
    double MaxScaledHeight() const;

    // "210 × 297 mm": whole millimetres in the current language, without digit grouping.
    static QString FormatSize(QVector2D sizeMM);

    static constexpr double kMinimumWidth = 60;
    static constexpr double kMinimumHeight = 40;

private:
    QString m_name;
    double m_scale;
    bool m_isSelected;
    QVector2D m_size;
    std::optional<QVector2D> m_previousSize;
};

} // namespace vanrik
