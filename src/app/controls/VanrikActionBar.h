#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

namespace vanrik {

class ButtonRow;
class ProgressRing;

// The button row at the foot of a page, with a progress ring beside the buttons while an action runs.
class VanrikActionBar : public QWidget
{
    Q_OBJECT

public:
    explicit VanrikActionBar(QWidget* parent = nullptr);

    // The bar's own list; buttons added before the bar is first shown appear in the row.
    QList<QPushButton*>& Buttons() { return m_buttons; }
    void SetButtons(const QList<QPushButton*>& buttons);
    bool ShouldShowSpinner() const { return m_showSpinner; }
    void SetShouldShowSpinner(bool value);
    bool IsActionInProgress() const { return m_inProgress; }
    void SetIsActionInProgress(bool value);

    vanrik::ProgressRing* Ring() const { return m_ring; }
    ButtonRow* Row() const { return m_row; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyButtons();

    QList<QPushButton*> m_buttons;
    bool m_showSpinner = false;
    bool m_inProgress = false;
    bool m_loaded = false;
    vanrik::ProgressRing* m_ring = nullptr;
    ButtonRow* m_row = nullptr;
};

} // namespace vanrik
