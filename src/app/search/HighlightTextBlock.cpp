#include "app/search/HighlightTextBlock.h"

#include "data/service/TextHighlightProcessor.h"

#include <vector>

namespace vanrik {

HighlightTextBlock::HighlightTextBlock(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void HighlightTextBlock::SetText(const NText& value)
{
    m_text = value;
    render();
}

void HighlightTextBlock::SetSearchTerm(const NText& value)
{
    m_searchTerm = value;
    render();
}

void HighlightTextBlock::render()
{
    m_ranges.clear();
    if (isNullOrWhiteSpace(m_text) || isNullOrWhiteSpace(m_searchTerm)) {
        m_shown = m_text.value_or(QString());
        setText(m_shown.toHtmlEscaped());
        return;
    }
    auto [excerpt, ranges] = TextHighlightProcessor::ProcessSearchResult(*m_text, *m_searchTerm, kMaxExcerptLength);
    m_shown = excerpt;
    if (!ranges) {
        setText(m_shown.toHtmlEscaped());
        return;
    }
    m_ranges = *ranges;
    // Ranges may overlap: mark per character, then write runs of equal marking.
    std::vector<bool> marked(std::size_t(m_shown.size()), false);
    for (const auto& range : m_ranges) {
        for (int i = std::max(0, range.Start); i < range.Start + range.Length && i < m_shown.size(); ++i)
            marked[std::size_t(i)] = true;
    }
    const QString open = QStringLiteral("<span style=\"background-color:%1\">").arg(QColor(kHighlightColor).name());
    QString html;
    qsizetype i = 0;
    while (i < m_shown.size()) {
        qsizetype j = i;
        while (j < m_shown.size() && marked[std::size_t(j)] == marked[std::size_t(i)])
            ++j;
        const QString run = m_shown.mid(i, j - i).toHtmlEscaped();
        html += marked[std::size_t(i)] ? open + run + QStringLiteral("</span>") : run;
        i = j;
    }
    setText(html);
}

} // namespace vanrik
