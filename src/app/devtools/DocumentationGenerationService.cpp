#include "app/devtools/DocumentationGenerationService.h"

#include "app/devtools/DocumentationService.h"
#include "app/project/BackstageView.h"
#include "app/project/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace vanrik {

namespace {

// The tooltip Qt reports for an action without one of its own: its text without access keys and dots.
QString defaultToolTip(QString text)
{
    text.remove(QStringLiteral("..."));
    text.remove(u'&');
    return text.trimmed();
}

QString explicitToolTip(const QAction* action)
{
    if (const QMenu* menu = action->menu(); menu && !menu->toolTip().isEmpty())
        return menu->toolTip();
    const QString tip = action->toolTip();
    return tip == defaultToolTip(action->text()) ? QString() : tip;
}

bool shown(const QAction* action)
{
    return DocumentationService::GetShowInDocumentation(action)
           && DocumentationService::GetShowInDocumentation(action->menu());
}

// Shown when neither the widget nor any of its parents up to the root switched the marker off.
bool shownWithin(const QWidget* widget, const QWidget* root)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        if (!DocumentationService::GetShowInDocumentation(o))
            return false;
        if (o == root)
            break;
    }
    return true;
}

std::optional<MenuDocumentationParagraph> paragraphOf(const QAction* action)
{
    // Separators and entries of other kinds are no menu items.
    if (!action || action->isSeparator() || !shown(action))
        return std::nullopt;
    MenuDocumentationParagraph p;
    p.Title = DocumentationGenerationService::CleanTitle(action->text());
    p.Description = explicitToolTip(action);
    p.IsProjectMenu = p.Title == u"Projekt";
    if (const QMenu* menu = action->menu())
        for (const QAction* child : menu->actions())
            if (auto c = paragraphOf(child))
                p.Children.push_back(std::move(*c));
    return p;
}

QString titleOf(const QAbstractButton* button)
{
    const NText title = DocumentationService::GetDocumentationTitle(button);
    if (title && !title->isEmpty())
        return *title;
    return button->text();
}

// A backstage button: a sub-menu of its menu's plain entries when it has a menu, else a plain entry.
MenuDocumentationParagraph paragraphOf(const QAbstractButton* button, const QMenu* menu)
{
    MenuDocumentationParagraph p;
    p.Title = DocumentationGenerationService::CleanTitle(titleOf(button));
    p.Description = button->toolTip();
    p.IsProjectMenu = p.Title == u"Projekt";
    if (menu && DocumentationService::GetShowInDocumentation(menu))
        for (const QAction* action : menu->actions())
            if (action && !action->menu())
                if (auto c = paragraphOf(action))
                    p.Children.push_back(std::move(*c));
    return p;
}

std::optional<MenuDocumentationParagraph> readBackstage(QWidget* backstage)
{
    if (!backstage)
        return std::nullopt;
    MenuDocumentationParagraph project;
    project.Title = QStringLiteral("Projekt");
    project.IsProjectMenu = true;
    // The buttons first, then the split buttons, each in the order they were made.
    for (const QPushButton* button : backstage->findChildren<QPushButton*>())
        if (shownWithin(button, backstage))
            project.Children.push_back(paragraphOf(button, button->menu()));
    for (const QToolButton* button : backstage->findChildren<QToolButton*>())
        if (button->popupMode() == QToolButton::MenuButtonPopup && shownWithin(button, backstage))
            project.Children.push_back(paragraphOf(button, button->menu()));
    return project;
}

} // namespace

DocumentationGenerationService::DocumentationGenerationService(BackstageFactory backstage, MenuBarFactory menuBar)
    : m_backstage(std::move(backstage)), m_menuBar(std::move(menuBar))
{
    if (!m_backstage)
        m_backstage = [] { return std::make_unique<BackstageView>(); };
    if (!m_menuBar)
        m_menuBar = [] { return std::make_unique<MainMenu>(); };
}

QString DocumentationGenerationService::CleanTitle(const QString& text)
{
    // A menu entry's text may carry its keys after a tab.
    QString title = text.section(u'\t', 0, 0);
    title.remove(u'_');
    QString cleaned;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == u'&') {
            if (i + 1 < title.size() && title[i + 1] == u'&') {
                cleaned += u'&';
                ++i;
            }
            continue;
        }
        cleaned += title[i];
    }
    return cleaned;
}

std::vector<MenuDocumentationParagraph> DocumentationGenerationService::Read(QWidget* backstage, QMenuBar* menuBar)
{
    std::vector<MenuDocumentationParagraph> paragraphs;
    if (auto project = readBackstage(backstage))
        paragraphs.push_back(std::move(*project));
    if (menuBar)
        for (const QAction* action : menuBar->actions())
            if (action && action->menu())
                if (auto p = paragraphOf(action))
                    paragraphs.push_back(std::move(*p));
    return paragraphs;
}

void DocumentationGenerationService::InitializeDocumentation()
{
    m_paragraphs.clear();
    const std::unique_ptr<QWidget> backstage = m_backstage();
    const std::unique_ptr<QMenuBar> menuBar = m_menuBar();
    m_paragraphs = Read(backstage.get(), menuBar.get());
}

} // namespace vanrik
