#include "app/windows/AppTheme.h"

#include "utility/Errors.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace vanrik {

namespace {
const QPalette& systemPalette()
{
    // Taken once, before the first theme is applied.
    static const QPalette palette = QApplication::palette();
    return palette;
}
// The colours a theme chooses; the rest follows from them.
struct ThemeColours
{
    QColor window;
    QColor text;
    QColor base;
    QColor alternateBase;
    QColor button;
    QColor toolTip;
    QColor accent;
    QColor onAccent;
};

QPalette makePalette(const ThemeColours& c)
{
    QPalette p;
    QColor placeholder = c.text;
    placeholder.setAlpha(150);
    QColor disabled = c.text;
    disabled.setAlpha(92);
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::ToolTipBase, c.toolTip);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, placeholder);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.onAccent);
    p.setColor(QPalette::Link, c.accent);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}
} // namespace

QPalette AppTheme::LightPalette()
{
    return makePalette({{243, 243, 243}, {0, 0, 0}, {255, 255, 255}, {246, 246, 246}, {251, 251, 251},
                        {249, 249, 249}, {0, 95, 184}, {255, 255, 255}});
}

QPalette AppTheme::DarkPalette()
{
    return makePalette({{32, 32, 32}, {255, 255, 255}, {43, 43, 43}, {50, 50, 50}, {55, 55, 55}, {44, 44, 44},
                        {96, 205, 255}, {0, 0, 0}});
}

bool AppTheme::IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

void AppTheme::Apply(int requestedTheme)
{
    const QPalette system = systemPalette();
    QPalette palette;
    switch (requestedTheme) {
    case 0:
        palette = system;
        break;
    case 1:
        palette = LightPalette();
        break;
    case 2:
        palette = DarkPalette();
        break;
    default:
        throw NotSupportedError(QStringLiteral("Unknown theme %1").arg(requestedTheme));
    }
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
    // The application passes a new palette on only from inside its event loop; open windows take it now.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setPalette(palette);
}

} // namespace vanrik
