#include "app/controls/PageLayout.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vanrik {

QVBoxLayout* PageLayout::ScrollingColumn(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("RootGrid"));
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 16);
    return column;
}

QLabel* PageLayout::Heading(const QString& text, QWidget* parent, double scale)
{
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    heading->setFont(font);
    return heading;
}

} // namespace vanrik
