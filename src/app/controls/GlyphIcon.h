#pragma once

#include <QWidget>

namespace vanrik {

// One glyph of the system's icon set, drawn in the widget's text colour. The few glyphs these controls use
// are drawn here; any other glyph is written as text in the application font.
class GlyphIcon : public QWidget
{
    Q_OBJECT

public:
    static constexpr char16_t CheckboxChecked = 0xE73A;
    static constexpr char16_t CheckboxOpen = 0xE739;
    static constexpr char16_t Bullet = 0xE970;
    static constexpr char16_t Scanner = 0xED14;

    explicit GlyphIcon(QString glyph = QString(), QWidget* parent = nullptr);

    QString Glyph() const { return m_glyph; }
    void SetGlyph(const QString& glyph);
    QSize sizeHint() const override { return QSize(16, 16); }

    // Paints the glyph into the square target.
    static void PaintGlyph(QPainter& painter, const QString& glyph, const QRectF& target, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
};

} // namespace vanrik
