#pragma once

#include "utility/NText.h"

#include <QWidget>

class QLabel;

namespace vanrik {

class GlyphIcon;

// One line of a bulleted list: a glyph as the bullet and a text beside it. The glyph is taken when the line
// is first shown.
class VanrikBulletList : public QWidget
{
    Q_OBJECT

public:
    explicit VanrikBulletList(QWidget* parent = nullptr);

    NText Text() const { return m_text; }
    void SetText(const NText& value);
    NText Glyph() const { return m_glyph; }
    void SetGlyph(const NText& value) { m_glyph = value; }

    GlyphIcon* Bullet() const { return m_bullet; }
    QLabel* Label() const { return m_label; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    NText m_text = QString();
    NText m_glyph;
    bool m_updated = false;
    GlyphIcon* m_bullet = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace vanrik
