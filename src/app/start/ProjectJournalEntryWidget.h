#pragma once

#include "data/viewmodel/start/ProjectJournalEntryViewModel.h"
#include "utility/Signal.h"

#include <QFrame>
#include <memory>

class QPushButton;

namespace vanrik {

class ElidedLabel;

// One recent project of the start page: name, folder and date, the selection panel, the reopen offer and the
// context menu. It reports what the user asked for; the page acts.
class ProjectJournalEntryWidget : public QFrame
{
    Q_OBJECT
public:
    using Entry = std::shared_ptr<ProjectJournalEntryViewModel>;

    explicit ProjectJournalEntryWidget(Entry entry, QWidget* parent = nullptr);

    const Entry& Model() const { return m_entry; }
    QWidget* SelectionPanel() const { return m_selectionPanel; }
    QWidget* ReopenOffer() const { return m_reopenOffer; }
    QPushButton* OfferOpenButton() const { return m_offerOpen; }
    QPushButton* OfferDeclineButton() const { return m_offerDecline; }

Q_SIGNALS:
    void Clicked();
    void OpenRequested();
    void OpenReadOnlyRequested();
    void OpenFolderRequested();
    void RemoveRequested();
    void DeclineOfferRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Entry m_entry;
    ElidedLabel* m_date;
    QWidget* m_selectionPanel;
    QWidget* m_reopenOffer;
    QPushButton* m_offerOpen;
    QPushButton* m_offerDecline;
    ScopedConnection m_changed;
};

} // namespace vanrik
