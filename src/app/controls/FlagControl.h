#pragma once

#include "utility/NText.h"
#include "utility/ObservableObject.h"

#include <QWidget>

namespace vanrik {

class PaintedDrawing;

// The national flag of a region setting: German for "de-DE", Swiss for "de-CH", none for anything else.
class FlagControl : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView IsGermanFlagProperty = u"IsGermanFlag";
    static constexpr QStringView IsSwissFlagProperty = u"IsSwissFlag";

    explicit FlagControl(QWidget* parent = nullptr);
    ~FlagControl() override;

    NText Country() const { return m_country; }
    void SetCountry(const NText& value);
    bool IsGermanFlag() const { return ordinalEquals(m_country, QStringLiteral("de-DE")); }
    bool IsSwissFlag() const { return ordinalEquals(m_country, QStringLiteral("de-CH")); }

    QSize sizeHint() const override { return QSize(30, 20); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& name);

    NText m_country = QStringLiteral("de-DE");
    PaintedDrawing* m_swiss = nullptr;
    PaintedDrawing* m_german = nullptr;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
