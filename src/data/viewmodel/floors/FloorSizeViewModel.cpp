#include "data/viewmodel/floors/FloorSizeViewModel.h"

#include <QLocale>
#include <algorithm>

namespace vanrik {

FloorSizeViewModel::FloorSizeViewModel(QString name, double scale, bool isSelected, QVector2D size,
                                       std::optional<QVector2D> previousSize)
    : m_name(std::move(name)), m_scale(scale), m_isSelected(isSelected), m_size(size),
      m_previousSize(std::move(previousSize))
{
}

QString FloorSizeViewModel::FormatSize(QVector2D sizeMM)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(sizeMM.x()), 'f', 0) + QStringLiteral(" \u00D7 ") +
           locale.toString(double(sizeMM.y()), 'f', 0) + QStringLiteral(" mm");
}

std::optional<QString> FloorSizeViewModel::PreviousSizeText() const
{
    if (!HasPreviousSize())
        return std::nullopt;
    return FormatSize(*m_previousSize);
}

double FloorSizeViewModel::SelectedProportionalWidth() const
{
    return std::max(kMinimumWidth, double(m_size.x()) * m_scale);
}

double FloorSizeViewModel::SelectedProportionalHeight() const
{
    return std::max(kMinimumHeight, double(m_size.y()) * m_scale);
}

double FloorSizeViewModel::PreviousProportionalWidth() const
{
    return HasPreviousSize() ? std::max(kMinimumWidth, double(m_previousSize->x()) * m_scale) : 0.0;
}

double FloorSizeViewModel::PreviousProportionalHeight() const
{
    return HasPreviousSize() ? std::max(kMinimumHeight, double(m_previousSize->y()) * m_scale) : 0.0;
}

double FloorSizeViewModel::MaxScaledWidth() const
{
    return HasPreviousSize() ? std::max(SelectedProportionalWidth(), PreviousProportionalWidth())
                             : SelectedProportionalWidth();
}

double FloorSizeViewModel::MaxScaledHeight() const
{
    return HasPreviousSize() ? std::max(SelectedProportionalHeight(), PreviousProportionalHeight())
                             : SelectedProportionalHeight();
}

} // namespace vanrik
