#include "app/gallery/Gallery.h"

#include "app/AppServices.h"
#include "app/services/ClipboardExtensions.h"
#include "app/controls/CollectionListModel.h"
#include "app/controls/FlowLayout.h"
#include "app/gallery/ListDetailsView.h"
#include "app/controls/UiHelpers.h"
#include "app/controls/VanrikActionBar.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/ImageResourceHelper.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/utility/TextOrEmpty.h"
#include "app/gallery/CreatePlanElement.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/Sensortype.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/CreateElementTypePageParameter.h"
#include "data/service/GalleryPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/gallery/ActorCategoryVM.h"
#include "data/viewmodel/gallery/GalleryVM.h"
#include "uicomponents/ContentDialog.h"
#include "uicomponents/ContentDialogResult.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/NotImplementedError.h"
#include "utility/SafeFilename.h"
#include "uicomponents/AsTyped.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vanrik {

namespace {

using TypePtr = std::shared_ptr<PlanElementType>;

// What the page keeps when the type editor replaces it, so the way back shows the same sub-page.
struct GalleryState
{
    GallerySubPage SubPage;
};

TypePtr typeOf(const QVariant& item)
{
    if (item.canConvert<std::shared_ptr<Actortype>>() && item.metaType() == QMetaType::fromType<std::shared_ptr<Actortype>>())
        return item.value<std::shared_ptr<Actortype>>();
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<Sensortype>>())
        return item.value<std::shared_ptr<Sensortype>>();
    return nullptr;
}

std::shared_ptr<ActorCategoryVM> categoryOf(const QVariant& item)
{
    return item.metaType() == QMetaType::fromType<std::shared_ptr<ActorCategoryVM>>()
               ? item.value<std::shared_ptr<ActorCategoryVM>>()
               : nullptr;
}

void setOpacity(QWidget* widget, double opacity)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Keeps the subscriptions of one entry or details pane as long as its widget lives.
class Subscriptions : public QObject
{
public:
    explicit Subscriptions(QObject* owner) : QObject(owner) {}
    std::vector<ScopedConnection> list;
};

// An entry of a list whose clicks outside its buttons select the row, as on the list itself.
class ListEntry : public QWidget
{
public:
    ListEntry(QListView* list, QWidget* parent) : QWidget(parent), m_list(list) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { forward(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { forward(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { forward(event); }
    void mouseMoveEvent(QMouseEvent* event) override { forward(event); }

private:
    void forward(QMouseEvent* event)
    {
        QWidget* viewport = m_list->viewport();
        const QPointF local = mapTo(viewport, event->position().toPoint());
        QMouseEvent copy(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                         event->modifiers());
        QCoreApplication::sendEvent(viewport, &copy);
    }
    QListView* m_list;
};

// A type entry: icon, name (struck through while deleted), the deletion marker and the add/remove button.
class TypeEntry : public ListEntry
{
public:
    TypeEntry(Gallery* page, TypePtr type, QListView* list, QWidget* parent) : ListEntry(list, parent), m_page(page), m_type(std::move(type))
    {
        setObjectName(QStringLiteral("TypeEntry"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        m_marker = new QFrame(this);
        m_marker->setObjectName(QStringLiteral("DeletionMarker"));
        m_marker->setFixedWidth(3);
        m_marker->setStyleSheet(QStringLiteral("background: #C42B1C;"));
        m_icon = new QLabel(this);
        m_icon->setFixedSize(24, 24);
        m_icon->setPixmap(PlanElementIconConverter::TypePixmap(m_type, 24));
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("Name"));
        m_deletedName = new QLabel(this);
        m_deletedName->setObjectName(QStringLiteral("DeletedName"));
        QFont struck = m_deletedName->font();
        struck.setStrikeOut(true);
        struck.setItalic(true);
        m_deletedName->setFont(struck);
        m_button = new QToolButton(this);
        m_button->setObjectName(QStringLiteral("AddRemoveButton"));
        m_button->setAutoRaise(true);
        layout->addWidget(m_marker);
        layout->addWidget(m_icon);
        layout->addWidget(m_name, 1);
        layout->addWidget(m_deletedName, 1);
        layout->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this, [this] { m_page->BatchAddToProject(m_type, !m_type->AddedToProject()); });

        auto* subscriptions = new Subscriptions(this);
        subscriptions->list.push_back(m_type->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(Actortype::ActorCategoryProperty))
                followCategory();
            refresh();
        }));
        m_subscriptions = subscriptions;
        followCategory();
        refresh();
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_page->ElemContextRequested(this, m_type, event->pos());
        event->accept();
    }

private:
    void followCategory()
    {
        m_categoryConnection.disconnect();
        if (const auto* actuator = dynamic_cast<const Actortype*>(m_type.get()); actuator && actuator->ActorCategory())
            m_categoryConnection = actuator->ActorCategory()->PropertyChanged.connect([this](const QString&) { refresh(); });
    }
    void refresh()
    {
        const bool hidden = m_type->Hidden();
        m_name->setText(textOrEmpty(m_type->Name()));
        m_name->setToolTip(AsTyped::ToolTip(textOrEmpty(m_type->Name())));
        m_deletedName->setText(textOrEmpty(m_type->Name()));
        m_deletedName->setToolTip(AsTyped::ToolTip(textOrEmpty(m_type->Name())));
        m_name->setVisible(!hidden);
        m_deletedName->setVisible(hidden);
        m_marker->setVisible(hidden);
        const bool added = m_type->AddedToProject();
        m_button->setIcon(VanrikFontIcon::CreateFontIcon(added ? VanrikFontIcon::HideShow : VanrikFontIcon::Hide));
        m_button->setToolTip(added ? qtTrId("Gallery_RemoveFromProject") : qtTrId("Gallery_AddToProject"));
        m_button->setProperty("InProject", added);
        if (const auto* actuator = dynamic_cast<const Actortype*>(m_type.get())) {
            // A type without a category is in no hidden category.
            const bool categoryHidden = actuator->ActorCategory() && actuator->ActorCategory()->Hidden();
            m_button->setEnabled(!m_page->IsReadOnly() && Gallery::IsNotHiddenAndCategoryNotHiddenActuator(hidden, categoryHidden));
            setOpacity(m_button, Gallery::GetOpacityForShowHideButtonActuator(hidden, categoryHidden));
        } else {
            m_button->setEnabled(!m_page->IsReadOnly() && Gallery::IsNotHiddenAndCategoryNotHidden(hidden));
            setOpacity(m_button, Gallery::GetOpacityForShowHideButton(hidden));
        }
    }

    Gallery* m_page;
    TypePtr m_type;
    QFrame* m_marker;
    QLabel* m_icon;
    QLabel* m_name;
    QLabel* m_deletedName;
    QToolButton* m_button;
    Subscriptions* m_subscriptions;
    ScopedConnection m_categoryConnection;
};

// A category entry: the name and the show/hide button.
class CategoryEntry : public ListEntry
{
public:
    CategoryEntry(Gallery* page, std::shared_ptr<ActorCategoryVM> entry, QListView* list, QWidget* parent)
        : ListEntry(list, parent), m_page(page), m_entry(std::move(entry))
    {
        setObjectName(QStringLiteral("CategoryEntry"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("Name"));
        m_button = new QToolButton(this);
        m_button->setObjectName(QStringLiteral("ShowHideButton"));
        m_button->setAutoRaise(true);
        m_button->setEnabled(!page->IsReadOnly());
        layout->addWidget(m_name, 1);
        layout->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this,
                [this] { m_page->BatchAddCategoryToProject(m_entry, !m_entry->ActorCategory()->Hidden()); });
        m_changed = m_entry->ActorCategory()->PropertyChanged.connect([this](const QString&) { refresh(); });
        refresh();
    }

private:
    void refresh()
    {
        const auto& category = m_entry->ActorCategory();
        m_name->setText(textOrEmpty(category->Name()));
        m_button->setIcon(VanrikFontIcon::CreateFontIcon(category->Hidden() ? VanrikFontIcon::Hide : VanrikFontIcon::HideShow));
        m_button->setProperty("CategoryHidden", category->Hidden());
    }

    Gallery* m_page;
    std::shared_ptr<ActorCategoryVM> m_entry;
    QLabel* m_name;
    QToolButton* m_button;
    ScopedConnection m_changed;
};

// The symbol of a details pane; dragging it out hands over the symbol file.
class SymbolArea : public QLabel
{
public:
    SymbolArea(Gallery* page, TypePtr type, QWidget* parent) : QLabel(parent), m_page(page), m_type(std::move(type))
    {
        setObjectName(QStringLiteral("Symbol"));
        setFixedSize(120, 120);
        setAlignment(Qt::AlignCenter);
        setPixmap(PlanElementIconConverter::TypePixmap(m_type, 120));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressed = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if ((event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressed).manhattanLength() >= QApplication::startDragDistance())
            m_page->DragSymbol(m_type, this);
    }

private:
    Gallery* m_page;
    TypePtr m_type;
    QPoint m_pressed;
};

} // namespace

Gallery::Gallery(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("Gallery"));
    m_vm = AppServices::Require<GalleryVM>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_projectInfo = AppServices::Get<IProjectInfo>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();
    m_logger = AppServices::Get<CategoryLogger<Gallery>>();

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TheTabView"));
    m_tabs->setExpanding(false);
    m_tabs->addTab(qtTrId("Gallery_TabActuators"));
    m_tabs->setTabData(0, QString::fromLatin1(kActuatorTag));
    m_tabs->addTab(qtTrId("Gallery_TabSensors"));
    m_tabs->setTabData(1, QString::fromLatin1(kSensorTag));
    m_tabs->addTab(qtTrId("Gallery_TabCategories"));
    m_tabs->setTabData(2, QString::fromLatin1(kCategoryTag));
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            TheTabView_ItemInvoked(m_tabs->tabData(index));
    });
    layout->addWidget(m_tabs);

    auto* bar = new QHBoxLayout();
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Title"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_title->setFont(big);
    bar->addWidget(m_title, 1);
    m_migrate = new QPushButton(qtTrId("Gallery_Migration"), this);
    m_migrate->setObjectName(QStringLiteral("MigrationButton"));
    connect(m_migrate, &QPushButton::clicked, this, [this] {
        if (const auto& command = m_vm->OpenMigrationWindow(); command && command->CanExecute())
            command->Execute();
    });
    m_migrationBadge = new QLabel(this);
    m_migrationBadge->setObjectName(QStringLiteral("MigrationBadge"));
    m_migrationBadge->setStyleSheet(QStringLiteral("border-radius: 8px; padding: 0 5px; background: palette(highlight);"
                                                   " color: palette(highlighted-text);"));
    m_showDeleted = new QToolButton(this);
    m_showDeleted->setObjectName(QStringLiteral("ShowDeletedSwitch"));
    m_showDeleted->setCheckable(true);
    m_showDeleted->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete));
    m_showDeleted->setToolTip(qtTrId("Gallery_ShowDeleted"));
    connect(m_showDeleted, &QToolButton::toggled, this, [this](bool on) { m_vm->setShowDeletedElements(on); });
    m_sort = new QPushButton(qtTrId("Gallery_SortCategories"), this);
    m_sort->setObjectName(QStringLiteral("SortCategoriesButton"));
    connect(m_sort, &QPushButton::clicked, this, [this] { fireAndForget(SortCategories()); });
    m_add = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Add), qtTrId("Gallery_Add"), this);
    m_add->setObjectName(QStringLiteral("AddButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(AddClicked()); });
    bar->addWidget(m_migrate);
    bar->addWidget(m_migrationBadge);
    bar->addWidget(m_showDeleted);
    bar->addWidget(m_sort);
    bar->addWidget(m_add);
    layout->addLayout(bar);

    m_listHost = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(m_listHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listHost, 1);

    m_elementMenu = new QMenu(this);
    m_elementMenu->setObjectName(QStringLiteral("ElementMenuFlyout"));
    const auto entry = [this](const char* name, const QString& caption, std::optional<VanrikFontIcon::Glyph> glyph,
                              std::function<void(const TypePtr&)> action) {
        QAction* a = glyph ? m_elementMenu->addAction(VanrikFontIcon::CreateFontIcon(*glyph), caption)
                           : m_elementMenu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, action] {
            if (const auto type = menuType())
                action(type);
        });
        return a;
    };
    entry("EditEntry", qtTrId("Gallery_Edit"), VanrikFontIcon::Edit, [this](const TypePtr& t) { EditPlanElementType(t); });
    entry("DuplicateEntry", qtTrId("Gallery_Duplicate"), VanrikFontIcon::Copy,
          [this](const TypePtr& t) { DuplicatePlanElementType(t); });
    entry("HideEntry", qtTrId("Gallery_AddRemove"), VanrikFontIcon::Hide, [this](const TypePtr& t) { HidePlanElementType(t); });
    entry("DeleteEntry", qtTrId("Gallery_Delete"), VanrikFontIcon::Delete,
          [this](const TypePtr& t) { fireAndForget(DeletePlanElementType(t)); });
    m_elementMenu->addSeparator();
    entry("SaveSymbolEntry", qtTrId("Gallery_SaveSymbol"), std::nullopt, [this](const TypePtr& t) { fireAndForget(SaveSymbol(t)); });
    entry("CopySymbolEntry", qtTrId("Gallery_CopySymbol"), std::nullopt, [this](const TypePtr& t) { fireAndForget(CopySymbol(t)); });

    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString&) { refreshFrame(); }));
    m_vm->RestartUpdates();
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    refreshFrame();
}

Gallery::~Gallery()
{
    m_connections.clear();
    for (CollectionListModel* model : {m_actuatorModel, m_sensorModel, m_categoryModel})
        if (model)
            model->Stop();
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
    m_vm->StopUpdates();
}

bool Gallery::IsReadOnly() const
{
    return m_projectInfo && (m_projectInfo->InViewerMode() || m_projectInfo->FileIsReadOnly());
}

void Gallery::SetActiveSubPage(GallerySubPage value)
{
    if (m_activeSubPage == value)
        return;
    m_activeSubPage = value;
    refreshFrame();
    PropertyChanged(QString::fromLatin1(ActiveSubPageProperty));
}

void Gallery::SetCanToggleDisplayOfDeleted(bool value)
{
    if (m_canToggleDisplayOfDeleted == value)
        return;
    m_canToggleDisplayOfDeleted = value;
    refreshFrame();
    PropertyChanged(QString::fromLatin1(CanToggleDisplayOfDeletedProperty));
}

QString Gallery::CreateGalleryTitle(int subPage)
{
    switch (subPage) {
    case 0:
        return qtTrId("Gallery_TitleActuator");
    case 1:
        return qtTrId("Gallery_TitleSensor");
    case 2:
        return qtTrId("Gallery_TitleCategory");
    default:
        return QString();
    }
}

bool Gallery::CanToggleDisplayOfDeleteBasedOnPage(int subPage)
{
    switch (subPage) {
    case 0:
    case 1:
        return true;
    case 2:
        return false;
    default:
        throw NotImplementedError(QStringLiteral("The gallery has no sub-page %1.").arg(subPage));
    }
}

Gallery::TagTarget Gallery::ParseTag(const QVariant& tag)
{
    if (tag.metaType() == QMetaType::fromType<QString>()) {
        const QString value = tag.toString();
        if (value == QLatin1String(kActuatorTag))
            return {QString::fromLatin1(kActuatorListDetails), GallerySubPage::ActuatorTypes};
        if (value == QLatin1String(kSensorTag))
            return {QString::fromLatin1(kSensorsListDetails), GallerySubPage::SensorTypes};
        if (value == QLatin1String(kCategoryTag))
            return {QString::fromLatin1(kCategoryView), GallerySubPage::ActuatorCategories};
    }
    throw InvalidOperationError(QStringLiteral("This should not be possible"));
}

void Gallery::TheTabView_ItemInvoked(const QVariant& tag)
{
    const TagTarget target = ParseTag(tag);
    NavigateToSubPage(target.Name, target.SubPage);
}

void Gallery::NavigateToSubPage(const QString& name, GallerySubPage subPage)
{
    ActivateSubPage(name);
    SetActiveSubPage(subPage);
    SetCanToggleDisplayOfDeleted(CanToggleDisplayOfDeleteBasedOnPage(int(m_activeSubPage)));
}

void Gallery::ActivateSubPage(const QString& name)
{
    ListDetailsView* view = FindListDetails(name);
    for (ListDetailsView* other : {m_actuatorList.data(), m_sensorList.data(), m_categoryList.data()})
        if (other && other != view)
            other->setVisible(false);
    if (view)
        view->setVisible(true);
}

ListDetailsView* Gallery::FindListDetails(const QString& name)
{
    if (name == QLatin1String(kActuatorListDetails))
        return m_actuatorList ? m_actuatorList.data() : createList(name);
    if (name == QLatin1String(kSensorsListDetails))
        return m_sensorList ? m_sensorList.data() : createList(name);
    if (name == QLatin1String(kCategoryView))
        return m_categoryList ? m_categoryList.data() : createList(name);
    return nullptr;
}

QWidget* Gallery::EntryOf(ListDetailsView* list, int row) const
{
    if (!list || !list->ItemsSource() || row < 0 || row >= list->ItemsSource()->rowCount())
        return nullptr;
    return list->TheListView()->indexWidget(list->ItemsSource()->index(row, 0));
}

ListDetailsView* Gallery::createList(const QString& name)
{
    auto* view = new ListDetailsView(m_listHost);
    view->setObjectName(name);
    view->setVisible(false);
    view->SetListSelectionMode(ListSelectionMode::Extended);
    m_listHost->layout()->addWidget(view);
    auto* filter = new QLineEdit(view);
    filter->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Search), QLineEdit::LeadingPosition);
    filter->setPlaceholderText(qtTrId("Gallery_Filter"));
    filter->setClearButtonEnabled(true);
    view->SetListHeader(filter);

    const auto typeName = [](const QVariant& item) {
        const auto type = typeOf(item);
        return type ? textOrEmpty(type->Name()) : QString();
    };
    CollectionListModel* model = nullptr;
    if (name == QLatin1String(kCategoryView)) {
        filter->setObjectName(QStringLiteral("CategoryFilter"));
        filter->setText(m_vm->CategoryFilter());
        connect(filter, &QLineEdit::textChanged, this, [this](const QString& t) { m_vm->setCategoryFilter(t); });
        model = m_categoryModel = new CollectionListModel(
            [](const QVariant& item) {
                const auto entry = categoryOf(item);
                return entry ? textOrEmpty(entry->ActorCategory()->Name()) : QString();
            },
            view);
        model->SetRowHeight(34);
        // A dragged category leaves its place and is inserted at the new one, as the view model expects.
        model->SetMoveHandler([this](int from, int to) {
            if (!m_vm->CanReorderCategories() || IsReadOnly())
                return false;
            auto& categories = m_vm->Categories();
            const auto entry = categories[from];
            categories.RemoveAt(from);
            categories.Insert(to, entry);
            return true;
        });
        model->Follow(m_vm->Categories());
        view->SetDetailsTemplate([this](const QModelIndex& index, QWidget* parent) {
            const auto entry = categoryOf(index.data(CollectionListModel::ItemRole));
            return entry ? buildCategoryDetails(entry, parent) : nullptr;
        });
        m_categoryList = view;
    } else {
        const bool actuators = name == QLatin1String(kActuatorListDetails);
        filter->setObjectName(actuators ? QStringLiteral("ActuatorFilter") : QStringLiteral("SensorFilter"));
        filter->setText(actuators ? m_vm->ActuatorFilter() : m_vm->SensorFilter());
        connect(filter, &QLineEdit::textChanged, this, [this, actuators](const QString& t) {
            if (actuators)
                m_vm->setActuatorFilter(t);
            else
                m_vm->setSensorFilter(t);
        });
        model = new CollectionListModel(typeName, view);
        model->SetRowHeight(34);
        if (actuators) {
            model->Follow(m_vm->Actuators());
            m_actuatorModel = model;
            m_actuatorList = view;
        } else {
            model->Follow(m_vm->Sensors());
            m_sensorModel = model;
            m_sensorList = view;
        }
        view->SetDetailsTemplate([this](const QModelIndex& index, QWidget* parent) {
            const auto type = typeOf(index.data(CollectionListModel::ItemRole));
            return type ? buildTypeDetails(type, parent) : nullptr;
        });
    }
    view->SetItemsSource(model);
    if (view == m_categoryList)
        refreshFrame();
    // The entries are widgets over the rows; the rows' own text stays for the list's accessibility.
    view->TheListView()->setUniformItemSizes(true);
    connect(model, &QAbstractItemModel::rowsInserted, view,
            [this, view](const QModelIndex&, int first, int last) { createEntries(view, first, last); });
    connect(model, &QAbstractItemModel::modelReset, view, [this, view, model] { createEntries(view, 0, model->rowCount() - 1); });
    connect(model, &QAbstractItemModel::rowsMoved, view, [this, view, model] { createEntries(view, 0, model->rowCount() - 1); });
    createEntries(view, 0, model->rowCount() - 1);
    return view;
}

void Gallery::createEntries(ListDetailsView* list, int first, int last)
{
    auto* model = static_cast<CollectionListModel*>(list->ItemsSource());
    QListView* view = list->TheListView();
    for (int row = std::max(0, first); row <= last && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        if (view->indexWidget(index))
            continue;
        const QVariant item = model->At(row);
        QWidget* entry = nullptr;
        if (const auto type = typeOf(item))
            entry = new TypeEntry(this, type, view, view->viewport());
        else if (const auto category = categoryOf(item))
            entry = new CategoryEntry(this, category, view, view->viewport());
        if (entry)
            view->setIndexWidget(index, entry);
    }
}

QWidget* Gallery::buildTypeDetails(const TypePtr& type, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("TypeDetails"));
    auto* subscriptions = new Subscriptions(pane);
    auto* layout = new QVBoxLayout(pane);
    auto* actuator = dynamic_cast<Actortype*>(type.get());
    const bool readOnly = IsReadOnly();

    auto* deletedBanner = new QLabel(qtTrId("Gallery_DeletedBanner"), pane);
    deletedBanner->setObjectName(QStringLiteral("DeletedBanner"));
    deletedBanner->setStyleSheet(QStringLiteral("background: #FDE7E9; color: #8A1A12; padding: 6px;"));
    auto* restore = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Restore), qtTrId("Gallery_Restore"), pane);
    restore->setObjectName(QStringLiteral("RestoreButton"));
    restore->setEnabled(!readOnly);
    UiHelpers::SetDataContext(restore, QVariant::fromValue(type));
    connect(restore, &QPushButton::clicked, this, [this, restore] {
        RestorePlanElementType(UiHelpers::EnsureDataContextIsCorrect<TypePtr>(restore, "PlanElementType"));
    });
    auto* deleted = new QWidget(pane);
    auto* deletedLayout = new QHBoxLayout(deleted);
    deletedLayout->setContentsMargins(0, 0, 0, 0);
    deletedLayout->addWidget(deletedBanner, 1);
    deletedLayout->addWidget(restore);
    layout->addWidget(deleted);

    QLabel* categoryBanner = nullptr;
    if (actuator) {
        categoryBanner = new QLabel(qtTrId("Gallery_HiddenCategoryBanner"), pane);
        categoryBanner->setObjectName(QStringLiteral("HiddenCategoryBanner"));
        categoryBanner->setStyleSheet(QStringLiteral("background: #FFF4CE; color: #5C4400; padding: 6px;"));
        layout->addWidget(categoryBanner);
    }

    auto* head = new QHBoxLayout();
    auto* symbol = new SymbolArea(this, type, pane);
    head->addWidget(symbol);
    auto* names = new QVBoxLayout();
    auto* name = new QLabel(textOrEmpty(type->Name()), pane);
    name->setObjectName(QStringLiteral("Name"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    name->setFont(big);
    names->addWidget(name);
    auto* info = new QLabel(textOrEmpty(type->InfoText()), pane);
    info->setWordWrap(true);
    names->addWidget(info);
    auto* inProject = new QCheckBox(qtTrId("Gallery_InProject"), pane);
    inProject->setObjectName(QStringLiteral("InProjectSwitch"));
    names->addWidget(inProject);
    names->addStretch(1);
    head->addLayout(names, 1);
    layout->addLayout(head);

    auto* form = new QFormLayout();
    form->addRow(qtTrId("Gallery_Abbreviation"), new QLabel(textOrEmpty(type->Abbreviation()), pane));
    form->addRow(qtTrId("Gallery_DefaultAlarmState"), new QLabel(textOrEmpty(type->DefaultAlarmState()), pane));
    form->addRow(qtTrId("Gallery_WiringType"),
                 new QLabel(WiringTypeExtensions::Labels().value(type->DefaultConnectedByWiringType()), pane));
    auto* global = new QCheckBox(pane);
    global->setObjectName(QStringLiteral("GlobalCheckBox"));
    global->setAttribute(Qt::WA_TransparentForMouseEvents);
    global->setFocusPolicy(Qt::NoFocus);
    QPushButton* categoryButton = nullptr;
    QLabel* noCategory = nullptr;
    if (actuator) {
        global->setText(qtTrId("Gallery_Global"));
        // The actuator pane's box is ticked for a global type.
        global->setChecked(type->Global());
        auto* categoryRow = new QWidget(pane);
        auto* categoryLayout = new QHBoxLayout(categoryRow);
        categoryLayout->setContentsMargins(0, 0, 0, 0);
        noCategory = new QLabel(qtTrId("Gallery_NoCategory"), categoryRow);
        noCategory->setObjectName(QStringLiteral("NoCategoryText"));
        categoryButton = new QPushButton(categoryRow);
        categoryButton->setObjectName(QStringLiteral("CategoryButton"));
        categoryButton->setFlat(true);
        if (actuator->ActorCategory())
            categoryButton->setText(AsTyped::Caption(textOrEmpty(actuator->ActorCategory()->Name())));
        UiHelpers::SetDataContext(categoryButton, QVariant::fromValue(std::static_pointer_cast<Actortype>(type)));
        connect(categoryButton, &QPushButton::clicked, this, [this, categoryButton] {
            const auto t = UiHelpers::EnsureDataContextIsCorrect<std::shared_ptr<Actortype>>(categoryButton, "Actortype");
            NavigateToCategory(t->ActorCategory());
        });
        categoryLayout->addWidget(noCategory);
        categoryLayout->addWidget(categoryButton);
        categoryLayout->addStretch(1);
        form->addRow(qtTrId("Gallery_Category"), categoryRow);
    } else {
        const auto* sensor = static_cast<const Sensortype*>(type.get());
        form->addRow(qtTrId("Gallery_DetectorType"), new QLabel(DetectorTypesExtensions::Labels().value(sensor->DetectorTyp()), pane));
        auto* water = new QCheckBox(qtTrId("Gallery_WaterRelated"), pane);
        water->setChecked(sensor->IsWaterRelated());
        water->setAttribute(Qt::WA_TransparentForMouseEvents);
        water->setFocusPolicy(Qt::NoFocus);
        form->addRow(QString(), water);
        // The sensor pane's box reads the flag the other way round: ticked for a type that is not global.
        global->setText(qtTrId("Gallery_NotGlobal"));
        global->setChecked(!type->Global());
    }
    form->addRow(QString(), global);
    layout->addLayout(form);

    auto* actions = new VanrikActionBar(pane);
    actions->setObjectName(QStringLiteral("ActionBar"));
    auto* remove = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete), qtTrId("Gallery_Delete"), actions);
    remove->setObjectName(QStringLiteral("DeleteButton"));
    auto* edit = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Edit), qtTrId("Gallery_Edit"), actions);
    edit->setObjectName(QStringLiteral("EditButton"));
    for (QPushButton* b : {remove, edit}) {
        UiHelpers::SetDataContext(b, QVariant::fromValue(type));
        b->setEnabled(!readOnly);
    }
    connect(remove, &QPushButton::clicked, this, [this, type] { fireAndForget(DeletePlanElementType(type)); });
    connect(edit, &QPushButton::clicked, this,
            [this, edit] { EditPlanElementType(UiHelpers::EnsureDataContextIsCorrect<TypePtr>(edit, "PlanElementType")); });
    actions->SetButtons({remove, edit});
    layout->addWidget(actions);
    layout->addStretch(1);

    connect(inProject, &QCheckBox::toggled, this, [type](bool on) { type->setAddedToProject(on); });
    const auto refresh = [=, this] {
        const bool hidden = type->Hidden();
        deleted->setVisible(hidden);
        actions->setVisible(!hidden);
        symbol->setStyleSheet(hidden ? QStringLiteral("border-left: 3px solid #C42B1C;") : QString());
        const QSignalBlocker block(inProject);
        inProject->setChecked(type->AddedToProject());
        bool enabled = !hidden;
        if (actuator) {
            const auto& category = actuator->ActorCategory();
            if (category) {
                categoryBanner->setVisible(category->Hidden());
                enabled = IsNotHiddenAndCategoryNotHiddenActuator(hidden, category->Hidden());
            } else {
                categoryBanner->setVisible(false);
            }
            noCategory->setVisible(!category);
            categoryButton->setVisible(bool(category));
        }
        inProject->setEnabled(enabled && !readOnly);
    };
    subscriptions->list.push_back(type->PropertyChanged.connect([refresh](const QString&) { refresh(); }));
    if (actuator && actuator->ActorCategory())
        subscriptions->list.push_back(actuator->ActorCategory()->PropertyChanged.connect([refresh](const QString&) { refresh(); }));
    refresh();
    return pane;
}

QWidget* Gallery::buildCategoryDetails(const std::shared_ptr<ActorCategoryVM>& entry, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("CategoryDetails"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* pane = new QWidget(scroll);
    scroll->setWidget(pane);
    auto* subscriptions = new Subscriptions(pane);
    auto* layout = new QVBoxLayout(pane);
    const auto& category = entry->ActorCategory();
    const bool readOnly = IsReadOnly();

    auto* name = new QLabel(pane);
    name->setObjectName(QStringLiteral("Name"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    auto* visible = new QCheckBox(qtTrId("Gallery_CategoryVisible"), pane);
    visible->setObjectName(QStringLiteral("VisibleSwitch"));
    visible->setEnabled(!readOnly);
    connect(visible, &QCheckBox::toggled, this, [category](bool on) { category->setHidden(!on); });
    layout->addWidget(visible);
    auto* nameBox = new QLineEdit(textOrEmpty(category->Name()), pane);
    nameBox->setObjectName(QStringLiteral("NameBox"));
    nameBox->setEnabled(!readOnly);
    // Renamed as the text changes. A blank name or one another category has is not stored; when editing ends the
    // box shows the stored name again.
    connect(nameBox, &QLineEdit::textEdited, this, [this, category](const QString& text) { RenameCategory(category, text); });
    connect(nameBox, &QLineEdit::editingFinished, this, [category, nameBox] {
        if (nameBox->text() != textOrEmpty(category->Name()))
            nameBox->setText(textOrEmpty(category->Name()));
    });
    layout->addWidget(nameBox);

    auto* typesLabel = new QLabel(qtTrId("Gallery_CategoryActuators"), pane);
    layout->addWidget(typesLabel);
    auto* tiles = new QWidget(pane);
    tiles->setObjectName(QStringLiteral("Tiles"));
    auto* tilesLayout = new FlowLayout(tiles);
    layout->addWidget(tiles);

    auto* systems = new QLabel(pane);
    systems->setObjectName(QStringLiteral("SystemsCount"));
    auto* noSystems = new QLabel(qtTrId("Gallery_NoSystems"), pane);
    noSystems->setObjectName(QStringLiteral("NoSystemsText"));
    layout->addWidget(systems);
    layout->addWidget(noSystems);
    auto* remove = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Delete), qtTrId("Gallery_DeleteCategory"), pane);
    remove->setObjectName(QStringLiteral("DeleteCategoryButton"));
    connect(remove, &QPushButton::clicked, this, [this, entry] { DeleteCategory(entry); });
    auto* cannotDelete = new QLabel(qtTrId("Gallery_CannotDeleteCategory"), pane);
    cannotDelete->setObjectName(QStringLiteral("CannotDeleteNotice"));
    cannotDelete->setWordWrap(true);
    layout->addWidget(remove, 0, Qt::AlignLeft);
    layout->addWidget(cannotDelete);
    layout->addStretch(1);

    const auto fillTiles = [this, tiles, tilesLayout, entry, readOnly] {
        while (QLayoutItem* item = tilesLayout->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        for (const auto& actuator : entry->Actortypes()) {
            auto* tile = new QToolButton(tiles);
            tile->setObjectName(QStringLiteral("Tile"));
            tile->setIconSize(QSize(40, 40));
            tile->setIcon(QIcon(PlanElementIconConverter::TypePixmap(actuator, 40)));
            tile->setToolTip(AsTyped::ToolTip(textOrEmpty(actuator->Name())));
            tile->setAutoRaise(true);
            if (actuator->Hidden())
                tile->setStyleSheet(QStringLiteral("border-bottom: 3px solid #C42B1C;"));
            else if (!actuator->AddedToProject())
                tile->setStyleSheet(QStringLiteral("border-bottom: 3px dotted palette(mid);"));
            auto* menu = new QMenu(tile);
            if (actuator->Hidden())
                menu->addAction(qtTrId("Gallery_TypeDeleted"))->setEnabled(false);
            QAction* show = menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Edit), qtTrId("Gallery_ShowInList"));
            show->setObjectName(QStringLiteral("ShowInListEntry"));
            QAction* toggle = menu->addAction(VanrikFontIcon::CreateFontIcon(actuator->AddedToProject() ? VanrikFontIcon::Hide : VanrikFontIcon::HideShow),
                                              actuator->AddedToProject() ? qtTrId("Gallery_RemoveFromProject")
                                                                         : qtTrId("Gallery_AddToProject"));
            toggle->setObjectName(QStringLiteral("AddRemoveEntry"));
            toggle->setEnabled(!actuator->Hidden() && !readOnly);
            UiHelpers::SetDataContext(show, QVariant::fromValue(actuator));
            UiHelpers::SetDataContext(toggle, QVariant::fromValue(actuator));
            connect(show, &QAction::triggered, this, [this, show] {
                ShowActuatorInList(UiHelpers::EnsureDataContextIsCorrect<std::shared_ptr<Actortype>>(show, "Actortype"));
            });
            connect(toggle, &QAction::triggered, this, [toggle] {
                const auto t = UiHelpers::EnsureDataContextIsCorrect<std::shared_ptr<Actortype>>(toggle, "Actortype");
                t->setAddedToProject(!t->AddedToProject());
            });
            tile->setMenu(menu);
            tile->setPopupMode(QToolButton::InstantPopup);
            tilesLayout->addWidget(tile);
        }
    };
    const auto refresh = [=] {
        name->setText(textOrEmpty(category->Name()));
        const QSignalBlocker block(visible);
        visible->setChecked(!category->Hidden());
        const int count = entry->SystemsCount();
        systems->setText(qtTrId("Gallery_SystemsCount").arg(count));
        systems->setVisible(count > 0);
        noSystems->setVisible(count <= 0);
        remove->setEnabled(entry->CanDelete() && !readOnly);
        cannotDelete->setVisible(!entry->CanDelete());
    };
    subscriptions->list.push_back(category->PropertyChanged.connect([refresh](const QString&) { refresh(); }));
    subscriptions->list.push_back(entry->PropertyChanged.connect([refresh](const QString&) { refresh(); }));
    subscriptions->list.push_back(entry->Actortypes().CollectionChanged.connect([refresh, fillTiles](const auto&) {
        fillTiles();
        refresh();
    }));
    fillTiles();
    refresh();
    return scroll;
}

void Gallery::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (e.Mode == NavigationMode::Back) {
        // The parameter was applied on the way in; only the sub-page shown comes back.
        if (const auto* state = std::any_cast<GalleryState>(&e.PageState)) {
            const int position = int(state->SubPage);
            const TagTarget target = ParseTag(m_tabs->tabData(position));
            NavigateToSubPage(target.Name, target.SubPage);
        }
        return;
    }
    const auto* parameter = std::any_cast<GalleryPageParameter>(&e.Parameter);
    if (!parameter)
        return;
    if (parameter->SubPage) {
        const int value = *parameter->SubPage;
        if (value < 0 || value > 2)
            throw NotImplementedError(QStringLiteral("The gallery has no sub-page %1.").arg(value));
        SetActiveSubPage(GallerySubPage(value));
        FindListDetails(ParseTag(m_tabs->tabData(value)).Name);
    }
    if (parameter->CategoryId)
        m_requestedCategoryId = parameter->CategoryId;
    if (parameter->ElementTypeId)
        m_requestedTypeId = parameter->ElementTypeId;
}

std::any Gallery::SaveState() const
{
    return GalleryState{m_activeSubPage};
}

void Gallery::onLoaded()
{
    if (m_messages)
        fireAndForget(m_messages->RegisterWindow(kWindowId, this));
    ModalPopupWindow::SetTitle(this, qtTrId("WindowConfig_GalleryTitle"));
    m_vm->RestartUpdates();
    refreshFrame();
    if (m_analytics)
        m_analytics->TrackEvent(QStringLiteral("GalleryLoaded"));
    fireAndForget(m_vm->Initialize());
    firstSelection();
}

void Gallery::onUnloaded()
{
    if (m_messages)
        m_messages->UnregisterWindow(kWindowId);
    m_vm->StopUpdates();
}

void Gallery::firstSelection()
{
    const int position = int(m_activeSubPage);
    selectTab(position);
    const TagTarget target = ParseTag(m_tabs->tabData(position));
    ActivateSubPage(target.Name);
    ListDetailsView* view = FindListDetails(target.Name);
    auto* model = static_cast<CollectionListModel*>(view->ItemsSource());
    QModelIndex selected;
    if (m_activeSubPage == GallerySubPage::ActuatorCategories) {
        selected = model->Find([this](const QVariant& item) {
            const auto entry = categoryOf(item);
            return entry && entry->ActorCategory()->ActorCategoryId() == m_requestedCategoryId;
        });
    } else {
        selected = model->Find([this](const QVariant& item) {
            const auto type = typeOf(item);
            return type && type->PlanElementTypeId() == m_requestedTypeId;
        });
    }
    view->SetSelectedItem(selected);
    SetCanToggleDisplayOfDeleted(CanToggleDisplayOfDeleteBasedOnPage(position));
}

void Gallery::selectTab(int position)
{
    const QSignalBlocker block(m_tabs);
    if (position >= 0 && position < m_tabs->count())
        m_tabs->setCurrentIndex(position);
}

void Gallery::refreshFrame()
{
    const int page = int(m_activeSubPage);
    m_title->setText(CreateGalleryTitle(page));
    m_sort->setVisible(IsCategoryPageVisible(page));
    m_sort->setEnabled(!IsReadOnly());
    m_add->setEnabled(!IsReadOnly());
    m_migrate->setEnabled(!IsReadOnly() && AuxWindowInstanceManager::CanOpen(WindowKind::MigrateConfig));
    m_migrationBadge->setVisible(m_vm->HasMigrations());
    m_migrationBadge->setText(QString::number(m_vm->AvailableMigrations()));
    m_showDeleted->setEnabled(m_canToggleDisplayOfDeleted);
    const QSignalBlocker block(m_showDeleted);
    m_showDeleted->setChecked(m_vm->ShowDeletedElements());
    if (m_categoryList)
        m_categoryList->SetCanReorderList(m_vm->CanReorderCategories() && !IsReadOnly());
}

QCoro::Task<void> Gallery::AddClicked()
{
    if (IsReadOnly())
        co_return;
    if (m_categoryList && m_categoryList->isVisible()) {
        QPointer<Gallery> self(this);
        auto* dialog = new ContentDialog(this);
        dialog->setObjectName(QStringLiteral("AddCategoryDialog"));
        dialog->SetRoot(this);
        auto* content = new QWidget();
        auto* contentLayout = new QVBoxLayout(content);
        auto* header = new QLabel(QStringLiteral("Name"), content);
        auto* box = new QLineEdit(content);
        box->setObjectName(QStringLiteral("CategoryNameBox"));
        box->setMinimumWidth(300);
        contentLayout->setContentsMargins(0, 7, 0, 7);
        contentLayout->addWidget(header);
        contentLayout->addWidget(box);
        dialog->SetContent(content);
        dialog->SetCloseButtonText(qtTrId("Gallery_AddCategoryCancel"));
        dialog->SetPrimaryButtonText(qtTrId("Gallery_AddCategoryConfirm"));
        dialog->SetTitle(qtTrId("Gallery_AddCategoryTitle"));
        dialog->SetIsPrimaryButtonEnabled(true);
        dialog->SetDefaultButton(ContentDialogButton::Primary);
        QPointer<ContentDialog> guarded(dialog);
        auto shown = dialog->ShowAsync();
        const int result = co_await shown;
        if (!guarded)
            co_return;
        const QString name = box->text().trimmed();
        guarded->deleteLater();
        if (!self || result != int(ContentDialogResult::Primary))
            co_return;
        if (!IsFreeCategoryName(name))
            co_return;
        const auto types = AppServices::Require<IElementTypeRepository>();
        auto insert = types->InsertCategory(name);
        const auto category = co_await insert;
        if (self)
            NavigateToCategory(category);
        co_return;
    }
    openEditor(nullptr, !(m_actuatorList && m_actuatorList->isVisible()));
}

bool Gallery::IsFreeCategoryName(const QString& text, const std::shared_ptr<ActorCategory>& except) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return false;
    const auto types = AppServices::Require<IElementTypeRepository>();
    for (const auto& category : types->ActorCategories().toVector())
        if (category != except && category->Name() && *category->Name() == name)
            return false;
    return true;
}

bool Gallery::RenameCategory(const std::shared_ptr<ActorCategory>& category, const QString& text)
{
    if (IsReadOnly() || !category || !IsFreeCategoryName(text, category))
        return false;
    category->setName(text.trimmed());
    return true;
}

void Gallery::openEditor(std::shared_ptr<PlanElementType> type, std::optional<bool> sensor)
{
    vanrik::Frame* frame = Frame();
    if (!frame)
        return;
    QPointer<vanrik::Frame> guarded(frame);
    CreateElementTypePageParameter parameter{std::move(type), sensor};
    // The frame replaces this page; not from inside the click that asked for it.
    QMetaObject::invokeMethod(
        frame, [guarded, parameter] {
            if (guarded)
                guarded->Navigate(PageType::Of<CreatePlanElement>(), parameter, NavigationOptions{true, std::nullopt});
        },
        Qt::QueuedConnection);
}

void Gallery::EditPlanElementType(const TypePtr& type)
{
    if (type && !IsReadOnly())
        openEditor(type, std::nullopt);
}

void Gallery::DuplicatePlanElementType(const TypePtr& type)
{
    if (type && !IsReadOnly())
        fireAndForget(AppServices::Require<IElementTypeRepository>()->Duplicate(type));
}

void Gallery::HidePlanElementType(const TypePtr& type)
{
    if (type && !IsReadOnly())
        type->setAddedToProject(!type->AddedToProject());
}

QCoro::Task<void> Gallery::DeletePlanElementType(TypePtr type)
{
    if (!type || IsReadOnly() || !m_messages)
        co_return;
    auto messages = m_messages;
    auto question = messages->ShowOkCancel(qtTrId("Gallery_DeleteTypeMessage"), qtTrId("Gallery_DeleteTypeTitle"),
                                           qtTrId("Gallery_DeleteTypeConfirm"), std::nullopt, QVariant(), kWindowId);
    const MessageBoxResult answer = co_await question;
    if (answer == MessageBoxResult::OK)
        type->setHidden(true);
}

void Gallery::RestorePlanElementType(const TypePtr& type)
{
    if (type && !IsReadOnly())
        type->setHidden(false);
}

void Gallery::BatchAddToProject(const TypePtr& type, bool value)
{
    if (IsReadOnly() || !type)
        return;
    ListDetailsView* view = nullptr;
    if (m_actuatorList && m_actuatorList->isVisible())
        view = m_actuatorList;
    else if (m_sensorList && m_sensorList->isVisible())
        view = m_sensorList;
    if (!view)
        return;
    std::vector<TypePtr> selected;
    for (const QModelIndex& index : view->GetSelectedItems())
        if (const auto t = typeOf(index.data(CollectionListModel::ItemRole)))
            selected.push_back(t);
    if (std::find(selected.begin(), selected.end(), type) == selected.end())
        selected = {type};
    for (const auto& t : selected)
        t->setAddedToProject(value);
}

void Gallery::BatchAddCategoryToProject(const std::shared_ptr<ActorCategoryVM>& entry, bool value)
{
    if (IsReadOnly() || !entry || !m_categoryList || !m_categoryList->isVisible())
        return;
    std::vector<std::shared_ptr<ActorCategoryVM>> selected;
    for (const QModelIndex& index : m_categoryList->GetSelectedItems())
        if (const auto e = categoryOf(index.data(CollectionListModel::ItemRole)))
            selected.push_back(e);
    if (std::find(selected.begin(), selected.end(), entry) == selected.end())
        selected = {entry};
    for (const auto& e : selected)
        e->ActorCategory()->setHidden(value);
}

void Gallery::NavigateToCategory(const std::shared_ptr<ActorCategory>& category)
{
    selectTab(2);
    NavigateToSubPage(QString::fromLatin1(kCategoryView), GallerySubPage::ActuatorCategories);
    if (m_categoryList && category) {
        const QModelIndex index = m_categoryModel->Find([&category](const QVariant& item) {
            const auto entry = categoryOf(item);
            return entry && entry->ActorCategory() == category;
        });
        if (index.isValid())
            m_categoryList->SetSelectedItem(index);
    }
}

void Gallery::ShowActuatorInList(const std::shared_ptr<Actortype>& type)
{
    selectTab(0);
    NavigateToSubPage(QString::fromLatin1(kActuatorListDetails), GallerySubPage::ActuatorTypes);
    if (!m_actuatorList || !type)
        return;
    if (type->Hidden())
        m_vm->setShowDeletedElements(true);
    const QModelIndex index = m_actuatorModel->Find([&type](const QVariant& item) { return typeOf(item) == type; });
    m_actuatorList->SetSelectedItem(index);
}

void Gallery::DeleteCategory(const std::shared_ptr<ActorCategoryVM>& entry)
{
    if (entry && entry->CanDelete() && !IsReadOnly())
        fireAndForget(AppServices::Require<IElementTypeRepository>()->DeleteCategory(entry->ActorCategory()));
}

QCoro::Task<void> Gallery::SortCategories()
{
    if (IsReadOnly())
        co_return;
    auto vm = m_vm;
    auto sort = vm->SortCategoriesAlphabetically(kWindowId);
    co_await sort;
}

void Gallery::ElemContextRequested(QWidget* sender, const TypePtr& type, QPoint position)
{
    if (m_projectInfo && m_projectInfo->InQuilletMode())
        return;
    if (!m_elementMenu || !type)
        return;
    UiHelpers::SetDataContext(m_elementMenu, QVariant::fromValue(type));
    const bool readOnly = IsReadOnly();
    for (QAction* action : m_elementMenu->actions())
        if (!action->isSeparator())
            action->setEnabled(!readOnly || action->objectName().contains(QLatin1String("Symbol")));
    m_elementMenu->popup(sender->mapToGlobal(position));
}

TypePtr Gallery::menuType() const
{
    const QVariant context = m_elementMenu->property(UiHelpers::kDataContext);
    return context.metaType() == QMetaType::fromType<TypePtr>() ? context.value<TypePtr>() : nullptr;
}

QString Gallery::GenerateExtension(const PlanElementType& type)
{
    if (!type.IconPath())
        return QStringLiteral(".png");
    const QString suffix = QFileInfo(*type.IconPath()).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString Gallery::SymbolBaseName(const PlanElementType& type)
{
    const QString name =
        SafeFilename::ConvertToAllowedFileName(textOrEmpty(type.Name()) + QStringLiteral(" Symbol")).trimmed();
    return name.isEmpty() ? QStringLiteral("Symbol") : name;
}

bool Gallery::WriteIconToStream(const PlanElementType& type, QIODevice& target)
{
    if (type.Icon())
        return target.write(type.Icon()->GetRawData()) == type.Icon()->GetRawData().size();
    if (type.IconPath() && !type.IconPath()->isEmpty()) {
        const auto file = ImageResourceHelper::FindResourceAsStream(type.IconPath());
        if (!file)
            return false;
        const QByteArray bytes = file->readAll();
        return target.write(bytes) == bytes.size();
    }
    return false;
}

QCoro::Task<void> Gallery::SaveSymbol(TypePtr type)
{
    if (!type)
        co_return;
    auto backend = AppServices::Get<IFilePickerBackend>();
    if (!backend)
        co_return;
    VanrikFileSavePicker picker(backend, window(), m_messages);
    picker.Request().suggestedFileName = SymbolBaseName(*type);
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.Request().saveChoices.push_back({QStringLiteral("Image"), GenerateExtension(*type)});
    // Nothing is committed without the icon's bytes, so a failed save leaves the chosen file as it was; the
    // picker logs the failure.
    auto save = picker.PickAndSaveFromAction(
        [type](QSaveFile& file) -> QCoro::Task<void> {
            if (!WriteIconToStream(*type, file))
                throw IOError(QStringLiteral("The symbol of the type could not be read."));
            co_return;
        },
        m_logger, [](std::exception_ptr) {});
    co_await save;
}

QCoro::Task<void> Gallery::CopySymbol(TypePtr type)
{
    if (!type)
        co_return;
    VanrikImagePtr image = type->Icon();
    if (!image && type->IconPath() && !type->IconPath()->isEmpty())
        image = ImageResourceHelper::GetImageFromResource(type->IconPath());
    if (!image)
        co_return;
    auto copy = ClipboardExtensions::CarefullyCopyImageToClipboard(image, SymbolBaseName(*type));
    co_await copy;
}

void Gallery::DragSymbol(const TypePtr& type, QWidget* source)
{
    if (!type)
        return;
    // The drop target reads a file; it is written when the drag starts, in a folder of its own.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(SymbolBaseName(*type) + GenerateExtension(*type));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    WriteIconToStream(*type, file);
    file.close();
    auto* data = new QMimeData();
    data->setUrls({QUrl::fromLocalFile(path)});
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(PlanElementIconConverter::TypePixmap(type, 48));
    drag->exec(Qt::CopyAction);
}

} // namespace vanrik
