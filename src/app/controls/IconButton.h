#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vanrik {

class GlyphIcon;

// A push button with an icon glyph and a text, at least 200 wide, that forwards its click.
class IconButton : public QWidget
{
    Q_OBJECT

public:
    explicit IconButton(QWidget* parent = nullptr);

    bool ButtonIsEnabled() const { return m_enabled; }
    void SetButtonIsEnabled(bool value);
    QString ButtonGlyph() const { return m_glyph; }
    void SetButtonGlyph(const QString& value);
    QString ButtonText() const { return m_text; }
    void SetButtonText(const QString& value);
    // The minimum width, also given to the inner button.
    void SetMinWidth(int value);
    int MinWidth() const { return minimumWidth(); }

    QPushButton* InnerButton() const { return m_button; }
    void OnClick();

Q_SIGNALS:
    void Click(vanrik::IconButton* sender);

private:
    QPushButton* m_button = nullptr;
    GlyphIcon* m_icon = nullptr;
    QLabel* m_label = nullptr;
    bool m_enabled = true;
    QString m_glyph;
    QString m_text;
};

} // namespace vanrik
