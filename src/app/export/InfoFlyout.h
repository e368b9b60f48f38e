#pragma once

#include "app/controls/VanrikFontIcon.h"
#include "utility/ObservableObject.h"

#include <QVariant>
#include <QWidget>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace vanrik {

// An information button that opens a fly-out with any content and a close button.
class InfoFlyout : public QWidget, public ObservableObject
{
    Q_OBJECT
public:
    static constexpr const char* FlyoutContentProperty = "FlyoutContent";

    explicit InfoFlyout(QWidget* parent = nullptr);

    // The button's icon (the info sign by default).
    VanrikFontIcon::Glyph Glyph() const { return m_glyph; }
    void SetGlyph(VanrikFontIcon::Glyph glyph);
    // What the fly-out shows: a widget (which the fly-out takes) or a text. Setting an equal value changes
    // nothing.
    const QVariant& FlyoutContent() const { return m_content; }
    void SetFlyoutContent(const QVariant& content);

    QToolButton* Button() const { return m_button; }
    QFrame* Flyout() const { return m_flyout; }
    void ShowFlyout();
    void HideFlyout();

private:
    void placeContent();

    VanrikFontIcon::Glyph m_glyph = VanrikFontIcon::Info;
    QVariant m_content;
    QToolButton* m_button;
    QFrame* m_flyout;
    QVBoxLayout* m_contentLayout;
};

} // namespace vanrik
