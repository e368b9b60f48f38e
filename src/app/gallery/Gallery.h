#pragma once

#include "app/gallery/ListDetailsView.h"
#include "app/gallery/GallerySubPage.h"
#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;

namespace vanrik {

class ActorCategory;
class ActorCategoryVM;
class Actortype;
class CollectionListModel;
class GalleryVM;
class ILogger;
class IMessageBoxService;
class IProjectInfo;
class IVanrikAnalytics;
class PlanElementType;

// The gallery window: the project's actuator types, sensor types and actuator categories, each as a list with
// the details of the selected entry. Types are added to the project or taken out, hidden (deleted) and
// restored, created, edited and duplicated in the type editor of the same window, and their symbols saved,
// copied or dragged out; categories are created, shown, hidden, renamed, sorted and deleted.
class Gallery : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 87231;
    static constexpr const char* ActiveSubPageProperty = "ActiveSubPage";
    static constexpr const char* CanToggleDisplayOfDeletedProperty = "CanToggleDisplayOfDeleted";
    static constexpr const char* kActuatorTag = "actuator";
    static constexpr const char* kSensorTag = "sensor";
    static constexpr const char* kCategoryTag = "category";
    static constexpr const char* kActuatorListDetails = "ActuatorListDetails";
    static constexpr const char* kSensorsListDetails = "SensorsListDetails";
    static constexpr const char* kCategoryView = "CategoryView";

    explicit Gallery(QWidget* parent = nullptr);
    ~Gallery() override;

    qint64 WindowId() const override { return kWindowId; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    const std::shared_ptr<GalleryVM>& ViewModel() const { return m_vm; }
    GallerySubPage ActiveSubPage() const { return m_activeSubPage; }
    void SetActiveSubPage(GallerySubPage value);
    bool CanToggleDisplayOfDeleted() const { return m_canToggleDisplayOfDeleted; }
    void SetCanToggleDisplayOfDeleted(bool value);
    // The page's own properties above.
    Signal<const QString&> PropertyChanged;

    // Values the page's elements show.
    static QString CreateGalleryTitle(int subPage);
    static bool IsActuatorPageVisible(int subPage) { return subPage == 0; }
    static bool IsSensorPageVisible(int subPage) { return subPage == 1; }
    static bool IsCategoryPageVisible(int subPage) { return subPage == 2; }
    static bool IsNotHiddenAndCategoryNotHidden(bool hidden) { return !hidden; }
    static bool IsNotHiddenAndCategoryNotHiddenActuator(bool hidden, bool categoryHidden)
    {
        return !hidden && !categoryHidden;
    }
    static double GetOpacityForShowHideButton(bool hidden) { return hidden ? 0.5 : 1.0; }
    static double GetOpacityForShowHideButtonActuator(bool hidden, bool categoryHidden)
    {
        return hidden || categoryHidden ? 0.5 : 1.0;
    }
    // True on the two type sub-pages; NotImplementedError for a value that is no sub-page.
    static bool CanToggleDisplayOfDeleteBasedOnPage(int subPage);

    struct TagTarget
    {
        QString Name;
        GallerySubPage SubPage;
    };
    // The list of a tab's tag; InvalidOperationError "This should not be possible" for any other tag.
    static TagTarget ParseTag(const QVariant& tag);
    void NavigateToSubPage(const QString& name, GallerySubPage subPage);
    // Creates the named list on first use, shows it and hides the other two.
    void ActivateSubPage(const QString& name);
    void NavigateToCategory(const std::shared_ptr<ActorCategory>& category);
    // On every selected entry when the clicked one is selected, else on the clicked one only.
    void BatchAddToProject(const std::shared_ptr<PlanElementType>& type, bool value);
    void BatchAddCategoryToProject(const std::shared_ptr<ActorCategoryVM>& entry, bool value);

    // What the page's buttons and menu entries do.
    void TheTabView_ItemInvoked(const QVariant& tag);
    QCoro::Task<void> AddClicked();
    void EditPlanElementType(const std::shared_ptr<PlanElementType>& type);
    void DuplicatePlanElementType(const std::shared_ptr<PlanElementType>& type);
    void HidePlanElementType(const std::shared_ptr<PlanElementType>& type);
    QCoro::Task<void> DeletePlanElementType(std::shared_ptr<PlanElementType> type);
    void RestorePlanElementType(const std::shared_ptr<PlanElementType>& type);
    void ShowActuatorInList(const std::shared_ptr<Actortype>& type);
    void DeleteCategory(const std::shared_ptr<ActorCategoryVM>& entry);
    QCoro::Task<void> SortCategories();
    // The element menu for a type entry; none in a Quillet project.
    void ElemContextRequested(QWidget* sender, const std::shared_ptr<PlanElementType>& type, QPoint position);
    // Renames a category with the trimmed text unless it is empty or another category's name.
    bool RenameCategory(const std::shared_ptr<ActorCategory>& category, const QString& text);
    // Whether a new category may take the name: trimmed, not empty, not yet taken.
    bool IsFreeCategoryName(const QString& text, const std::shared_ptr<ActorCategory>& except = nullptr) const;

    // The symbol of a type as a file.
    QCoro::Task<void> SaveSymbol(std::shared_ptr<PlanElementType> type);
    QCoro::Task<void> CopySymbol(std::shared_ptr<PlanElementType> type);
    void DragSymbol(const std::shared_ptr<PlanElementType>& type, QWidget* source);
    static QString GenerateExtension(const PlanElementType& type);
    // The type's name and " Symbol" as one plain file name ("Symbol" when nothing of the name is left).
    static QString SymbolBaseName(const PlanElementType& type);
    // The icon's stored bytes: the image of the type, else the packaged image of its icon path, else none.
    static bool WriteIconToStream(const PlanElementType& type, QIODevice& target);

    bool IsReadOnly() const;

    QTabBar* TheTabView() const { return m_tabs; }
    ListDetailsView* ActuatorListDetails() const { return m_actuatorList; }
    ListDetailsView* SensorsListDetails() const { return m_sensorList; }
    ListDetailsView* CategoryView() const { return m_categoryList; }
    // The list of the name, created on first use.
    ListDetailsView* FindListDetails(const QString& name);
    QMenu* ElementMenuFlyout() const { return m_elementMenu; }
    QLabel* TitleText() const { return m_title; }
    QToolButton* ShowDeletedSwitch() const { return m_showDeleted; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* SortCategoriesButton() const { return m_sort; }
    // The entry widget of a row of one of the lists.
    QWidget* EntryOf(ListDetailsView* list, int row) const;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    std::any SaveState() const override;

private:
    struct Lists;
    void onLoaded();
    void onUnloaded();
    void firstSelection();
    void refreshFrame();
    void selectTab(int position);
    ListDetailsView* createList(const QString& name);
    void createEntries(ListDetailsView* list, int first, int last);
    QWidget* buildTypeDetails(const std::shared_ptr<PlanElementType>& type, QWidget* parent);
    QWidget* buildCategoryDetails(const std::shared_ptr<ActorCategoryVM>& entry, QWidget* parent);
    void openEditor(std::shared_ptr<PlanElementType> type, std::optional<bool> sensor);
    std::shared_ptr<PlanElementType> menuType() const;

    std::shared_ptr<GalleryVM> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<ILogger> m_logger;
    VanrikWindow* m_currentWindow = nullptr;
    GallerySubPage m_activeSubPage = GallerySubPage::ActuatorTypes;
    bool m_canToggleDisplayOfDeleted = true;
    std::optional<qint64> m_requestedCategoryId;
    std::optional<qint64> m_requestedTypeId;

    QTabBar* m_tabs = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_showDeleted = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_sort = nullptr;
    QPushButton* m_migrate = nullptr;
    QLabel* m_migrationBadge = nullptr;
    QWidget* m_listHost = nullptr;
    QMenu* m_elementMenu = nullptr;
    QPointer<ListDetailsView> m_actuatorList;
    QPointer<ListDetailsView> m_sensorList;
    QPointer<ListDetailsView> m_categoryList;
    CollectionListModel* m_actuatorModel = nullptr;
    CollectionListModel* m_sensorModel = nullptr;
    CollectionListModel* m_categoryModel = nullptr;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
