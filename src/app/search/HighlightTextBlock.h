#pragma once

#include "data/service/HighlightRange.h"
#include "utility/NText.h"

#include <QColor>
#include <QLabel>
#include <QList>

namespace vanrik {

// A search hit's text as a short excerpt around the best-matching term, with the terms marked on an orange
// background. Re-renders on every change of Text or SearchTerm.
class HighlightTextBlock : public QLabel
{
    Q_OBJECT
public:
    // The mark colour of search hits.
    static constexpr QRgb kHighlightColor = 0xFFF79522;
    static constexpr int kMaxExcerptLength = 30;

    explicit HighlightTextBlock(QWidget* parent = nullptr);

    const NText& Text() const noexcept { return m_text; }
    void SetText(const NText& value);
    const NText& SearchTerm() const noexcept { return m_searchTerm; }
    void SetSearchTerm(const NText& value);

    // What is shown now, and the marked stretches of it.
    const QString& ShownText() const noexcept { return m_shown; }
    const QList<HighlightRange>& Ranges() const noexcept { return m_ranges; }

private:
    void render();

    NText m_text;
    NText m_searchTerm;
    QString m_shown;
    QList<HighlightRange> m_ranges;
};

} // namespace vanrik
