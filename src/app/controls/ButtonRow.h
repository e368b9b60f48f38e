#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace vanrik {

// A row that shows the buttons it is given, in list order, right-aligned; it takes the buttons into its own
// layout and gives back those of an earlier list when a new list replaces it.
class ButtonRow : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonRow(QWidget* parent = nullptr);

    void SetButtons(const QList<QAbstractButton*>& buttons);
    QList<QAbstractButton*> Shown() const;

private:
    QHBoxLayout* m_layout;
    QList<QPointer<QAbstractButton>> m_shown;
};

} // namespace vanrik
