#pragma once

#include "data/viewmodel/export/ActorCategorySelectionViewModel.h"
#include "utility/Signal.h"
#include "utility/collections/ObservableCollection.h"

#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace vanrik {

class ManualRelayCommand;

// The actuator category filter of a matrix export: a switch for the filter, select all / none / invert, and the
// categories with their systems and subsystems as check boxes. It keeps no state of its own: the ticks are the
// items', written back as the user ticks; the items cascade. Bound while shown, released while hidden.
class CategorySelectionTree : public QWidget
{
    Q_OBJECT
public:
    using CategoryItems = ObservableCollection<ActorCategorySelectionViewModel::Ptr>;

    explicit CategorySelectionTree(QWidget* parent = nullptr);
    ~CategorySelectionTree() override;

    const CategoryItems* Categories() const { return m_categories; }
    void SetCategories(const CategoryItems* categories);
    bool CategorySelectionEnabled() const { return m_enabled; }
    void SetCategorySelectionEnabled(bool value);
    void SetSelectAllCommand(std::shared_ptr<ManualRelayCommand> command) { m_selectAll = std::move(command); }
    void SetSelectNoneCommand(std::shared_ptr<ManualRelayCommand> command) { m_selectNone = std::move(command); }
    void SetInvertSelectionCommand(std::shared_ptr<ManualRelayCommand> command) { m_invert = std::move(command); }

    QCheckBox* FilterBox() const { return m_filterBox; }
    QPushButton* SelectAllButton() const { return m_selectAllButton; }
    QPushButton* SelectNoneButton() const { return m_selectNoneButton; }
    QPushButton* InvertButton() const { return m_invertButton; }
    // The check box of a category, system or subsystem by its text; none when not shown.
    QCheckBox* EntryBox(const QString& text) const;
    bool IsBound() const { return m_bound; }

Q_SIGNALS:
    // The user switched the filter.
    void CategorySelectionEnabledChanged(bool value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void bind();
    void unbind();
    void rebuild();
    void addCategory(const ActorCategorySelectionViewModel::Ptr& item);
    QWidget* addSystem(QWidget* parent, QVBoxLayout* layout, const VanrikSystemSelectionViewModel::Ptr& item,
                       bool withSubSystems);
    void applyEnabled();

    const CategoryItems* m_categories = nullptr;
    bool m_enabled = false;
    std::shared_ptr<ManualRelayCommand> m_selectAll;
    std::shared_ptr<ManualRelayCommand> m_selectNone;
    std::shared_ptr<ManualRelayCommand> m_invert;
    QCheckBox* m_filterBox;
    QPushButton* m_selectAllButton;
    QPushButton* m_selectNoneButton;
    QPushButton* m_invertButton;
    QWidget* m_tree;
    QVBoxLayout* m_treeLayout;
    bool m_bound = false;
    ScopedConnection m_collection;
    std::vector<ScopedConnection> m_items;
};

} // namespace vanrik
