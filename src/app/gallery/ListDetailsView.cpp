#include "app/gallery/ListDetailsView.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QAbstractItemView::SelectionMode toQt(ListSelectionMode mode)
{
    switch (mode) {
    case ListSelectionMode::None:
        return QAbstractItemView::NoSelection;
    case ListSelectionMode::Multiple:
        return QAbstractItemView::MultiSelection;
    case ListSelectionMode::Extended:
        return QAbstractItemView::ExtendedSelection;
    case ListSelectionMode::Single:
        break;
    }
    return QAbstractItemView::SingleSelection;
}

} // namespace

ListDetailsView::ListDetailsView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_headerHost = new QWidget(listSide);
    m_headerHost->setObjectName(QStringLiteral("ListHeader"));
    auto* headerLayout = new QVBoxLayout(m_headerHost);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_headerHost);
    m_list = new QListView(listSide);
    m_list->setObjectName(QStringLiteral("TheListView"));
    listLayout->addWidget(m_list, 1);
    layout->addWidget(listSide, 1);

    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("DetailsView"));
    auto* detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(8, 0, 0, 0);
    detailsLayout->setAlignment(Qt::AlignTop);
    layout->addWidget(m_details, 2);
    m_details->setVisible(false);

    SetListSelectionMode(m_mode);
    SetCanReorderList(m_canReorder);
}

void ListDetailsView::SetListHeader(QWidget* header)
{
    if (m_header == header)
        return;
    if (m_header)
        m_header->hide();
    m_header = header;
    if (m_header) {
        m_headerHost->layout()->addWidget(m_header);
        m_header->show();
    }
}

void ListDetailsView::SetListSelectionMode(vanrik::ListSelectionMode mode)
{
    m_mode = mode;
    m_list->setSelectionMode(toQt(mode));
}

void ListDetailsView::SetCanReorderList(bool value)
{
    m_canReorder = value;
    m_list->setDragEnabled(value);
    m_list->setAcceptDrops(value);
    m_list->setDropIndicatorShown(value);
    m_list->setDragDropMode(value ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    m_list->setDefaultDropAction(value ? Qt::MoveAction : Qt::IgnoreAction);
}

QAbstractItemModel* ListDetailsView::ItemsSource() const
{
    return m_list->model();
}

void ListDetailsView::SetItemsSource(QAbstractItemModel* model)
{
    m_list->setModel(model);
    connectSelection();
    SetSelectedItem(QModelIndex());
}

QAbstractItemDelegate* ListDetailsView::ItemTemplate() const
{
    return m_list->itemDelegate();
}

void ListDetailsView::SetItemTemplate(QAbstractItemDelegate* delegate)
{
    m_list->setItemDelegate(delegate);
}

void ListDetailsView::SetDetailsTemplate(DetailsTemplateFunction value)
{
    m_detailsTemplate = std::move(value);
    rebuildDetails();
}

void ListDetailsView::connectSelection()
{
    QObject::disconnect(m_selectionConnection);
    QObject::disconnect(m_currentConnection);
    if (QItemSelectionModel* selection = m_list->selectionModel()) {
        m_selectionConnection = connect(selection, &QItemSelectionModel::selectionChanged, this,
                                        [this] { listCurrentChanged(); });
        m_currentConnection = connect(selection, &QItemSelectionModel::currentChanged, this,
                                      [this] { listCurrentChanged(); });
    }
}

void ListDetailsView::listCurrentChanged()
{
    if (m_syncing)
        return;
    QItemSelectionModel* selection = m_list->selectionModel();
    QModelIndex item;
    if (selection) {
        // The current item when it is selected, else the first selected one: the list's primary selection.
        const QModelIndex current = selection->currentIndex();
        if (current.isValid() && selection->isSelected(current))
            item = current;
        else if (const auto rows = selection->selectedIndexes(); !rows.isEmpty())
            item = rows.first();
    }
    SetSelectedItem(item);
}

void ListDetailsView::SetSelectedItem(const QModelIndex& item)
{
    if (QModelIndex(m_selected) == item)
        return;
    m_selected = item;
    if (QItemSelectionModel* selection = m_list->selectionModel()) {
        m_syncing = true;
        if (item.isValid() && !selection->isSelected(item)) {
            const auto flags = m_mode == vanrik::ListSelectionMode::Single || m_mode == vanrik::ListSelectionMode::None
                                   ? QItemSelectionModel::ClearAndSelect
                                   : QItemSelectionModel::Select;
            selection->setCurrentIndex(item, flags);
        } else if (!item.isValid() && selection->hasSelection()) {
            selection->clearSelection();
        }
        m_syncing = false;
    }
    rebuildDetails();
    m_details->setVisible(m_selected.isValid());
    Q_EMIT SelectedItemChanged(this);
}

void ListDetailsView::rebuildDetails()
{
    if (m_detailsContent) {
        // Out of the pane at once; deleted once the event that replaced it is done.
        m_detailsContent->hide();
        m_detailsContent->setParent(nullptr);
        m_detailsContent->deleteLater();
    }
    m_detailsContent = nullptr;
    if (m_detailsTemplate && m_selected.isValid()) {
        m_detailsContent = m_detailsTemplate(QModelIndex(m_selected), m_details);
        if (m_detailsContent)
            m_details->layout()->addWidget(m_detailsContent);
    }
}

QList<QModelIndex> ListDetailsView::GetSelectedItems() const
{
    QList<QModelIndex> result;
    if (QItemSelectionModel* selection = m_list->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes())
            result.append(index);
    }
    return result;
}

} // namespace vanrik
