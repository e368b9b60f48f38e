#pragma once

#include "app/gallery/ListSelectionMode.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;

namespace vanrik {

// A list on one side and the details of its selected item on the other. Items come from a model; the
// details pane shows the selected item through the details template.
class ListDetailsView : public QWidget
{
    Q_OBJECT

public:
    // Builds the details of one item; the view owns what it returns.
    using DetailsTemplateFunction = std::function<QWidget*(const QModelIndex& item, QWidget* parent)>;

    explicit ListDetailsView(QWidget* parent = nullptr);

    QWidget* ListHeader() const { return m_header; }
    void SetListHeader(QWidget* header);
    vanrik::ListSelectionMode ListSelectionMode() const { return m_mode; }
    void SetListSelectionMode(vanrik::ListSelectionMode mode);
    bool CanReorderList() const { return m_canReorder; }
    void SetCanReorderList(bool value);
    // The selected item (the primary one when several are selected); invalid for none.
    QModelIndex SelectedItem() const { return m_selected; }
    void SetSelectedItem(const QModelIndex& item);
    DetailsTemplateFunction DetailsTemplate() const { return m_detailsTemplate; }
    void SetDetailsTemplate(DetailsTemplateFunction value);
    QAbstractItemModel* ItemsSource() const;
    void SetItemsSource(QAbstractItemModel* model);
    QAbstractItemDelegate* ItemTemplate() const;
    void SetItemTemplate(QAbstractItemDelegate* delegate);

    // A copy of the selected items in the list's selection order; later changes do not alter it.
    QList<QModelIndex> GetSelectedItems() const;

    QListView* TheListView() const { return m_list; }
    QWidget* DetailsView() const { return m_details; }
    QWidget* DetailsContent() const { return m_detailsContent; }

Q_SIGNALS:
    void SelectedItemChanged(vanrik::ListDetailsView* sender);

private:
    void connectSelection();
    void listCurrentChanged();
    void rebuildDetails();

    QWidget* m_headerHost = nullptr;
    QPointer<QWidget> m_header;
    QListView* m_list = nullptr;
    QWidget* m_details = nullptr;
    QPointer<QWidget> m_detailsContent;
    vanrik::ListSelectionMode m_mode = vanrik::ListSelectionMode::Single;
    bool m_canReorder = false;
    QPersistentModelIndex m_selected;
    DetailsTemplateFunction m_detailsTemplate;
    QMetaObject::Connection m_selectionConnection;
    QMetaObject::Connection m_currentConnection;
    bool m_syncing = false;
};

} // namespace vanrik
