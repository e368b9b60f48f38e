#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QListView;
class QStackedWidget;

namespace vanrik {

class CollectionListModel;
class ErrorCheckingListVM;
class IProjectError;
class ISelectable;
class SingleWarning;

// The checker's findings as a list of single warnings, with a text when there are none, an optional zen-mode
// switch (zen mode folds the list away) and a double click that jumps to a finding's target.
class ErrorCheckingList : public QWidget
{
    Q_OBJECT

public:
    explicit ErrorCheckingList(std::shared_ptr<ErrorCheckingListVM> viewModel, QWidget* parent = nullptr);
    ~ErrorCheckingList() override;

    const std::shared_ptr<ErrorCheckingListVM>& ViewModel() const noexcept { return m_vm; }
    // Shows only the findings about this object (none: all).
    void SetElement(std::shared_ptr<ISelectable> element);
    bool ShowZenModeToggle() const noexcept { return m_showZenModeToggle; }
    void SetShowZenModeToggle(bool value);

    // --- parts, for tests ---
    QListView* List() const { return m_list; }
    CollectionListModel* Model() const { return m_model; }
    QLabel* EmptyText() const { return m_empty; }
    QCheckBox* ZenToggle() const { return m_zenToggle; }
    QWidget* CompactArea() const { return m_compact; }
    QWidget* ListArea() const { return m_listArea; }
    SingleWarning* WarningAt(int row) const;
    // What a double click on that row does.
    void ActivateRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createRows(int first, int last);
    void refreshState();

    std::shared_ptr<ErrorCheckingListVM> m_vm;
    bool m_showZenModeToggle = false;
    QCheckBox* m_zenToggle = nullptr;
    QWidget* m_listArea = nullptr;
    QWidget* m_compact = nullptr;
    QLabel* m_compactText = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    CollectionListModel* m_model = nullptr;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
