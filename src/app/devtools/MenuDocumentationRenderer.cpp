#include "app/devtools/MenuDocumentationRenderer.h"

#include "utility/Errors.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace vanrik {

namespace {

void line(QString& html, const QString& text)
{
    html += text;
    html += QStringLiteral("\r\n");
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

void renderHtml(QString& html, const MenuDocumentationParagraph& p, const QString& prefix, int number, int depth)
{
    const int level = depth == 0 ? 3 : depth == 2 ? 6 : 5;
    if (depth == 0 && !p.IsProjectMenu) {
        line(html, QStringLiteral("<!-- wp:spacer {\"height\":\"50px\"} -->"));
        line(html, QStringLiteral("<div style=\"height:50px\" aria-hidden=\"true\" class=\"wp-block-spacer\"></div>"));
        line(html, QStringLiteral("<!-- /wp:spacer -->"));
    }
    line(html, QStringLiteral("<!-- wp:heading {\"level\":%1} -->").arg(level));
    line(html, QStringLiteral("<h%1>%2%3. %4</h%1>").arg(level).arg(prefix).arg(number).arg(p.Title.toHtmlEscaped()));
    line(html, QStringLiteral("<!-- /wp:heading -->"));
    if (!isBlank(p.Description)) {
        line(html, QStringLiteral("<!-- wp:paragraph -->"));
        line(html, QStringLiteral("<p>") + p.Description.toHtmlEscaped() + QStringLiteral("</p>"));
        line(html, QStringLiteral("<!-- /wp:paragraph -->"));
    }
    const QString childPrefix = prefix + QString::number(number) + u'.';
    int childNumber = 1;
    for (const auto& child : p.Children)
        renderHtml(html, child, childPrefix, childNumber++, depth + 1);
}

void addBlock(QTextCursor& cursor, bool& first, const QString& text, const QTextCharFormat& format)
{
    if (!first)
        cursor.insertBlock(QTextBlockFormat(), format);
    else
        cursor.setCharFormat(format);
    first = false;
    cursor.insertText(text, format);
}

void renderFlow(QTextCursor& cursor, bool& first, const MenuDocumentationParagraph& p, const QString& prefix, int number,
                int depth)
{
    if (depth == 0)
        addBlock(cursor, first, QString(), QTextCharFormat());
    QTextCharFormat title;
    title.setFontPointSize(18);
    if (depth == 0)
        title.setFontWeight(QFont::Bold);
    addBlock(cursor, first, prefix + QString::number(number) + QStringLiteral(".   ") + p.Title, title);
    if (!isBlank(p.Description))
        addBlock(cursor, first, p.Description, QTextCharFormat());
    const QString childPrefix = prefix + QString::number(number) + u'.';
    int childNumber = 1;
    for (const auto& child : p.Children)
        renderFlow(cursor, first, child, childPrefix, childNumber++, depth + 1);
}

} // namespace

QString MenuDocumentationRenderer::RenderHTML(const std::vector<MenuDocumentationParagraph>& paragraphs)
{
    QString html;
    line(html, QStringLiteral("<!-- wp:vanrik-blocks/comment {\"comment\":\"Diese Seite bitte nur vorsichtig bearbeiten, "
                              "ALLE Änderungen werden automatisch überschrieben!\"} /-->"));
    int number = 1;
    for (const auto& p : paragraphs)
        renderHtml(html, p, QString(), number++, 0);
    return html;
}

void MenuDocumentationRenderer::RenderFlowDoc(const std::vector<MenuDocumentationParagraph>& paragraphs,
                                              QTextDocument* document)
{
    if (!document)
        throw ArgumentNullError(QStringLiteral("document"));
    document->clear();
    QTextCursor cursor(document);
    bool first = true;
    int number = 1;
    for (const auto& p : paragraphs)
        renderFlow(cursor, first, p, QString(), number++, 0);
}

} // namespace vanrik
