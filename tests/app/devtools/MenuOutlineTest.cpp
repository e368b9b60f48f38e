#include "app/devtools/DocumentationGenerationService.h"
#include "app/devtools/DocumentationService.h"
#include "app/devtools/MenuDocumentationRenderer.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

// A backstage of five buttons (two left out) and a menu bar of three menus (one left out).
struct Menus
{
    QWidget backstage;
    QMenuBar bar;

    Menus()
    {
        auto* settings = new QPushButton(QStringLiteral("Einstellungen"), &backstage);
        settings->setToolTip(QStringLiteral("Öffnet die Einstellungen"));
        auto* help = new QPushButton(QStringLiteral("_Hilfe"), &backstage);
        auto* helpMenu = new QMenu(help);
        helpMenu->addAction(QStringLiteral("Versionshinweise"));
        helpMenu->addSeparator();
        helpMenu->addAction(QStringLiteral("Über"))->setToolTip(QStringLiteral("Info <b>"));
        helpMenu->addMenu(QStringLiteral("Untermenü"))->addAction(QStringLiteral("nicht aufgeführt"));
        help->setMenu(helpMenu);
        auto* internal = new QPushButton(QStringLiteral("Intern"), &backstage);
        DocumentationService::SetShowInDocumentation(internal, false);
        auto* card = new QFrame(&backstage);
        DocumentationService::SetShowInDocumentation(card, false);
        new QPushButton(QStringLiteral("Ausblenden"), card);
        auto* close = new QPushButton(&backstage);
        DocumentationService::SetDocumentationTitle(close, QStringLiteral("Projekt schließen"));

        QMenu* edit = bar.addMenu(QStringLiteral("&Bearbeiten"));
        edit->addAction(QStringLiteral("A\tCtrl+A"));
        DocumentationService::SetShowInDocumentation(edit->addAction(QStringLiteral("B")), false);
        edit->addAction(QStringLiteral("C && D"))->setToolTip(QStringLiteral("Trennt & verbindet"));
        QMenu* sub = edit->addMenu(QStringLiteral("Sub"));
        sub->addMenu(QStringLiteral("Tief"))->addAction(QStringLiteral("Ganz tief"));
        QMenu* developer = bar.addMenu(QStringLiteral("Entwickler"));
        developer->addAction(QStringLiteral("Testdaten"));
        DocumentationService::SetShowInDocumentation(developer, false);
        bar.addMenu(QStringLiteral("Ansicht"))->addAction(QStringLiteral("Zoom"));
    }
};

const QString kSpacer = QStringLiteral("<!-- wp:spacer {\"height\":\"50px\"} -->\r\n"
                                       "<div style=\"height:50px\" aria-hidden=\"true\" class=\"wp-block-spacer\"></div>\r\n"
                                       "<!-- /wp:spacer -->\r\n");

QString heading(int level, const QString& text)
{
    return QStringLiteral("<!-- wp:heading {\"level\":%1} -->\r\n<h%1>%2</h%1>\r\n<!-- /wp:heading -->\r\n").arg(level).arg(text);
}

QString paragraph(const QString& text)
{
    return QStringLiteral("<!-- wp:paragraph -->\r\n<p>%1</p>\r\n<!-- /wp:paragraph -->\r\n").arg(text);
}

} // namespace

TEST(MenuOutlineTest, MarkersLeaveEntriesOutAndTheNumberingClosesTheGap)
{
    Menus m;
    const auto outline = DocumentationGenerationService::Read(&m.backstage, &m.bar);
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_TRUE(outline[0].IsProjectMenu);
    EXPECT_FALSE(outline[1].IsProjectMenu);

    const QString expected =
        QStringLiteral("<!-- wp:vanrik-blocks/comment {\"comment\":\"Diese Seite bitte nur vorsichtig bearbeiten, ALLE "
                       "Änderungen werden automatisch überschrieben!\"} /-->\r\n")
        // No spacer before the backstage's entries.
        + heading(3, QStringLiteral("1. Projekt")) + heading(5, QStringLiteral("1.1. Einstellungen"))
        + paragraph(QStringLiteral("Öffnet die Einstellungen")) + heading(5, QStringLiteral("1.2. Hilfe"))
        + heading(6, QStringLiteral("1.2.1. Versionshinweise")) + heading(6, QStringLiteral("1.2.2. Über"))
        + paragraph(QStringLiteral("Info &lt;b&gt;")) + heading(5, QStringLiteral("1.3. Projekt schließen"))
        + kSpacer + heading(3, QStringLiteral("2. Bearbeiten")) + heading(5, QStringLiteral("2.1. A"))
        + heading(5, QStringLiteral("2.2. C &amp; D")) + paragraph(QStringLiteral("Trennt &amp; verbindet"))
        + heading(5, QStringLiteral("2.3. Sub")) + heading(6, QStringLiteral("2.3.1. Tief"))
        + heading(5, QStringLiteral("2.3.1.1. Ganz tief")) + kSpacer + heading(3, QStringLiteral("3. Ansicht"))
        + heading(5, QStringLiteral("3.1. Zoom"));
    EXPECT_EQ(MenuDocumentationRenderer::RenderHTML(outline), expected);
}

TEST(MenuOutlineTest, RichTextShowsTheSameNumbering)
{
    Menus m;
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    MenuDocumentationRenderer::RenderFlowDoc(DocumentationGenerationService::Read(&m.backstage, &m.bar), &document);
    const QStringList lines = document.toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QString(), QStringLiteral("1.   Projekt"), QStringLiteral("1.1.   Einstellungen"),
                                            QStringLiteral("Öffnet die Einstellungen"), QStringLiteral("1.2.   Hilfe")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("2.3.1.1.   Ganz tief")));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("old")));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("Entwickler")));
}

TEST(MenuOutlineTest, TitlesLoseTheirAccessKeyMarks)
{
    EXPECT_EQ(DocumentationGenerationService::CleanTitle(QStringLiteral("_Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(DocumentationGenerationService::CleanTitle(QStringLiteral("&Neu\tCtrl+N")), QStringLiteral("Neu"));
    EXPECT_EQ(DocumentationGenerationService::CleanTitle(QStringLiteral("A && B_C")), QStringLiteral("A & BC"));
}
