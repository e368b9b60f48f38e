#pragma once

#include "app/properties/TextWrapping.h"
#include "utility/NText.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace vanrik {

// One text under a header: an edit box, or, when read-only, the same header and text as plain labels.
// Header and MaxLength are taken once, when the control is first shown; the rest follows every change.
class ViewerTextBox : public QWidget
{
    Q_OBJECT

public:
    explicit ViewerTextBox(QWidget* parent = nullptr);

    NText Header() const { return m_header; }
    void SetHeader(const NText& value) { m_header = value; }
    NText Text() const { return m_text; }
    void SetText(const NText& value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = value; }
    bool AcceptsReturn() const { return m_acceptsReturn; }
    void SetAcceptsReturn(bool value);
    double TextMinHeight() const { return m_textMinHeight; }
    void SetTextMinHeight(double value);
    vanrik::TextWrapping TextWrapping() const { return m_wrapping; }
    void SetTextWrapping(vanrik::TextWrapping value);
    std::optional<QColor> VanrikForeground() const { return m_foreground; }
    void SetVanrikForeground(std::optional<QColor> value);

    QWidget* EditBox() const { return m_editBox; }
    QLabel* EditHeader() const { return m_editHeader; }
    QPlainTextEdit* Edit() const { return m_edit; }
    QWidget* ReadOnlyPanel() const { return m_readOnlyPanel; }
    QLabel* HeaderLabel() const { return m_headerLabel; }
    QLabel* ValueLabel() const { return m_valueLabel; }

Q_SIGNALS:
    void TextChanged(const vanrik::NText& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void firstUpdate();
    void applyText();
    void applyReadOnly();
    void applyWrapping();
    void applyMinHeight();
    int oneLineHeight() const;
    void applyForeground();
    void editChanged();

    NText m_header;
    NText m_text;
    bool m_readOnly = false;
    int m_maxLength = 0;
    int m_appliedMaxLength = 0;
    bool m_acceptsReturn = false;
    double m_textMinHeight = 0;
    vanrik::TextWrapping m_wrapping = vanrik::TextWrapping::NoWrap;
    std::optional<QColor> m_foreground;
    bool m_updated = false;
    bool m_writingEdit = false;

    QWidget* m_editBox = nullptr;
    QLabel* m_editHeader = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    QWidget* m_readOnlyPanel = nullptr;
    QLabel* m_headerLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
};

} // namespace vanrik
