#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace vanrik {

// The common frame of the text-heavy pages: a scrolling column with the page margins, and section headings.
class PageLayout
{
public:
    // Fills the page with a scroll area; the returned column lies on the scrolled content widget.
    static QVBoxLayout* ScrollingColumn(QWidget* page);
    // A bold heading, `scale` times the normal text size.
    static QLabel* Heading(const QString& text, QWidget* parent, double scale = 1.2);
};

} // namespace vanrik
