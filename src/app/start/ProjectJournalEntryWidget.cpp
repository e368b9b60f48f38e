#include "app/start/ProjectJournalEntryWidget.h"

#include "app/controls/DocIcon.h"
#include "app/controls/ElidedLabel.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace vanrik {

ProjectJournalEntryWidget::ProjectJournalEntryWidget(Entry entry, QWidget* parent)
    : QFrame(parent), m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("ProjectJournalEntry"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // The whole entry is a button: the keyboard reaches it, and its open button follows in the tab order.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_entry->ProjectName());
    setAccessibleDescription(QDir::toNativeSeparators(m_entry->FolderPath()));

    auto* icon = new DocIcon(this);
    icon->setObjectName(QStringLiteral("EntryIcon"));
    icon->SetIsQuillet(m_entry->IsQuilletProject());
    icon->setFixedSize(30, 40);

    // Names and folders of any length: cut with "…" and a tool tip rather than widening the list.
    auto* name = new ElidedLabel(m_entry->ProjectName(), this);
    name->setObjectName(QStringLiteral("EntryName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    name->setFont(bold);
    auto* folder = new ElidedLabel(QDir::toNativeSeparators(m_entry->FolderPath()), this);
    folder->setObjectName(QStringLiteral("EntryFolder"));
    folder->setForegroundRole(QPalette::PlaceholderText);
    m_date = new ElidedLabel(this);
    m_date->setForegroundRole(QPalette::PlaceholderText);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(folder);
    texts->addWidget(m_date);

    m_selectionPanel = new QWidget(this);
    auto* selectionLayout = new QHBoxLayout(m_selectionPanel);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    auto* open = new QPushButton(qtTrId("ProjectView_EntryOpen"), m_selectionPanel);
    open->setObjectName(QStringLiteral("EntryOpen"));
    open->setDefault(true);
    selectionLayout->addWidget(open);
    connect(open, &QPushButton::clicked, this, &ProjectJournalEntryWidget::OpenRequested);

    // The offer takes a line of its own below the texts: beside them it pushed the entry's buttons out of the list.
    m_reopenOffer = new QWidget(this);
    auto* offerLayout = new QHBoxLayout(m_reopenOffer);
    offerLayout->setContentsMargins(44, 0, 0, 0);
    auto* offer = new QLabel(qtTrId("ProjectView_ReopenOffer"), m_reopenOffer);
    offer->setWordWrap(true);
    offerLayout->addWidget(offer, 1);
    m_offerOpen = new QPushButton(qtTrId("ProjectView_EntryOpen"), m_reopenOffer);
    m_offerDecline = new QPushButton(qtTrId("ProjectView_ReopenDecline"), m_reopenOffer);
    m_offerDecline->setFlat(true);
    offerLayout->addWidget(m_offerOpen);
    offerLayout->addWidget(m_offerDecline);
    connect(m_offerOpen, &QPushButton::clicked, this, &ProjectJournalEntryWidget::OpenRequested);
    connect(m_offerDecline, &QPushButton::clicked, this, &ProjectJournalEntryWidget::DeclineOfferRequested);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(m_selectionPanel);
    column->addLayout(row);
    column->addWidget(m_reopenOffer);

    m_changed = m_entry->PropertyChanged.connect([this](const QString&) { refresh(); });
    refresh();
}

void ProjectJournalEntryWidget::refresh()
{
    m_date->setText(m_entry->LastChangedGermanString());
    m_date->setVisible(!m_date->FullText().isEmpty());
    m_selectionPanel->setVisible(m_entry->IsSelected());
    m_reopenOffer->setVisible(m_entry->SuggestOpenAsLastProject());
    setBackgroundRole(m_entry->IsSelected() ? QPalette::AlternateBase : QPalette::Base);
}

void ProjectJournalEntryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QFrame::mouseReleaseEvent(event);
}

void ProjectJournalEntryWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT OpenRequested();
    QFrame::mouseDoubleClickEvent(event);
}

void ProjectJournalEntryWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Q_EMIT Clicked();
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ProjectJournalEntryWidget::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update();
}

void ProjectJournalEntryWidget::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
}

void ProjectJournalEntryWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(2, 2, -2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void ProjectJournalEntryWidget::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(qtTrId("ProjectView_EntryOpen"), this, &ProjectJournalEntryWidget::OpenRequested);
    menu->addAction(qtTrId("ProjectView_EntryOpenReadOnly"), this, &ProjectJournalEntryWidget::OpenReadOnlyRequested);
    menu->addAction(qtTrId("ProjectView_EntryOpenFolder"), this, &ProjectJournalEntryWidget::OpenFolderRequested);
    menu->addSeparator();
    menu->addAction(qtTrId("ProjectView_EntryRemove"), this, &ProjectJournalEntryWidget::RemoveRequested);
    menu->popup(event->globalPos());
}

} // namespace vanrik
