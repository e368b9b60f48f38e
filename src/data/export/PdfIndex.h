#pragma once

#include "data/export/PdfRendererBase.h"
#include "utility/NText.h"

#include <QFont>
#include <QString>
#include <utility>

namespace vanrik {

class IClock;

// What the index documents share: their fonts, the header block, line splitting and page numbers. Pages are A4
// portrait, 595 x 842 points; headings are centred on x = 297.
class PdfIndex : public PdfRendererBase
{
public:
    static constexpr double kPageWidth = 595;
    static constexpr double kPageHeight = 842;
    static constexpr double kCentre = 297;

    // Adds an A4 portrait page and returns its painter; on a document whose page count is known (see
    // AddPageNumbers) the page's number is drawn on it.
    QPainter& CreateNewA4PortraitPage(PdfDocument& document);
    // Draws a header block from y on; returns the y below it.
    double PrintHeader(int pageNumber, QPainter& painter, const QString& title, const QString& subtitle, double y,
                       bool withHeader);
    // Splits at blanks from the end until the first line fits; a word wider than the maximum stays whole.
    static std::pair<QString, QString> SplitIntoTwoLines(const QFont& font, QPainter& painter, const QString& text,
                                                         double maximumWidth);
    // The page count the numbers say; numbers are drawn only for two pages or more.
    void AddPageNumbers(int pageCount) { m_pageCount = pageCount; }
    void PrintA4PortraitPageNumber(QPainter& painter, int pageCount, int pageNumber);

    const QFont& FontBold() const { return m_fontBold; }
    const QFont& Font() const { return m_font; }
    const QFont& FontRegularBold() const { return m_fontRegularBold; }
    const QFont& FontSmall() const { return m_fontSmall; }

protected:
    PdfIndex(std::shared_ptr<IAppSettings> settings, std::shared_ptr<IProjectRepository> projects,
             std::shared_ptr<IClock> clock);

    std::shared_ptr<IClock> m_clock;
    int m_pageCount = 0;

private:
    QFont m_fontBold;
    QFont m_font;
    QFont m_fontRegularBold;
    QFont m_fontSmall;
};

} // namespace vanrik
