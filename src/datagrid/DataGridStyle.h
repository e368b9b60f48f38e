#pragma once

#include <QString>
#include <QVariantMap>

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

private:
    QString m_targetType;
    QVariantMap m_setters;
};

} // namespace vanrik
