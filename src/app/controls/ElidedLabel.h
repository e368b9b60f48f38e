#pragma once

#include <QLabel>

namespace vanrik {

// A one-line label for names of any length: where its width does not hold the whole text, it shows the start
// followed by "…" and the whole text as its tool tip (the tool tip is its own). Its layouts may give it less than the text asks for, so a
// long name never pushes its neighbours out of a row or lies under them.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The whole text; text() is what is shown.
    const QString& FullText() const noexcept { return m_fullText; }
    void SetFullText(const QString& text);
    // Hides QLabel's: the text set is always the whole one.
    void setText(const QString& text) { SetFullText(text); }
    bool IsElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace vanrik
