#pragma once

#include "utility/NText.h"

#include <QWidget>

class QLabel;

namespace vanrik {

class GlyphIcon;

// Looks like a check box with a label but only shows a Boolean: it takes neither clicks nor keys.
class NonInteractiveCheckbox : public QWidget
{
    Q_OBJECT

public:
    explicit NonInteractiveCheckbox(QWidget* parent = nullptr);

    NText Text() const { return m_text; }
    void SetText(const NText& value);
    bool IsChecked() const { return m_checked; }
    void SetIsChecked(bool value);

private:
    NText m_text;
    bool m_checked = false;
    GlyphIcon* m_checkedMark = nullptr;
    GlyphIcon* m_emptyBox = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace vanrik
