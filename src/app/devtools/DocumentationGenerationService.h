#pragma once

#include "app/devtools/IDocumentationGeneration.h"

#include <functional>
#include <memory>

class QMenuBar;
class QWidget;

namespace vanrik {

// Walks the backstage's buttons (gathered under "Projekt") and the main menu's menus in their order and makes
// the numbered outline of the help site from their texts and tooltips.
class DocumentationGenerationService final : public IDocumentationGeneration
{
public:
    // The two menus as the project window makes them; by default the program's own BackstageView and MainMenu.
    using BackstageFactory = std::function<std::unique_ptr<QWidget>()>;
    using MenuBarFactory = std::function<std::unique_ptr<QMenuBar>()>;

    explicit DocumentationGenerationService(BackstageFactory backstage = {}, MenuBarFactory menuBar = {});

    void InitializeDocumentation() override;
    const std::vector<MenuDocumentationParagraph>& Paragraphs() const override { return m_paragraphs; }

    // The outline of the two menus; either may be none.
    static std::vector<MenuDocumentationParagraph> Read(QWidget* backstage, QMenuBar* menuBar);
    // The title without access-key marks: "_" removed, "&&" kept as one "&".
    static QString CleanTitle(const QString& text);

private:
    BackstageFactory m_backstage;
    MenuBarFactory m_menuBar;
    std::vector<MenuDocumentationParagraph> m_paragraphs;
};

} // namespace vanrik
