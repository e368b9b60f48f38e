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
} // namespace

QPalette AppTheme::LightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(243, 243, 243));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::AlternateBase, QColor(246, 246, 246));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    p.setColor(QPalette::Button, QColor(251, 251, 251));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    p.setColor(QPalette::ToolTipBase, QColor(249, 249, 249));
    p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 150));
    p.setColor(QPalette::Highlight, QColor(0, 95, 184));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(0, 95, 184));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 0, 92));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0, 92));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 0, 0, 92));
    return p;
}

QPalette AppTheme::DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(32, 32, 32));
    p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    p.setColor(QPalette::Base, QColor(43, 43, 43));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
    p.setColor(QPalette::Text, QColor(255, 255, 255));
    p.setColor(QPalette::Button, QColor(55, 55, 55));
    p.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    p.setColor(QPalette::ToolTipBase, QColor(44, 44, 44));
    p.setColor(QPalette::ToolTipText, QColor(255, 255, 255));
    p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 150));
    p.setColor(QPalette::Highlight, QColor(96, 205, 255));
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    p.setColor(QPalette::Link, QColor(96, 205, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 92));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 255, 255, 92));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 255, 255, 92));
    return p;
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
