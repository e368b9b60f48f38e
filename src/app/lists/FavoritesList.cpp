#include "app/lists/FavoritesList.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/utility/TextOrEmpty.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/Actor.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensor.h"
#include "data/model/PlanElementType.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/lists/FavoritesListVM.h"
#include "platform/IStateSaverFactory.h"
#include "utility/FireAndForget.h"

#include <QActionGroup>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kElementRole = Qt::UserRole + 1;

// One favourite: symbol, number, type, room, location and special verification, with hover buttons.
class FavoriteRow : public QWidget
{
public:
    FavoriteRow(FavoritesList* page, std::shared_ptr<PlanElement> element, QWidget* parent)
        : QWidget(parent), m_page(page), m_element(std::move(element))
    {
        setObjectName(QStringLiteral("FavoriteRow"));
        setAttribute(Qt::WA_Hover);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 6, 2);
        m_symbol = new QLabel(this);
        m_symbol->setFixedSize(28, 28);
        m_number = new QLabel(this);
        m_number->setObjectName(QStringLiteral("Number"));
        m_number->setMinimumWidth(70);
        m_type = new QLabel(this);
        m_type->setObjectName(QStringLiteral("TypeName"));
        m_room = new QLabel(this);
        m_room->setObjectName(QStringLiteral("Room"));
        m_location = new QLabel(this);
        m_location->setObjectName(QStringLiteral("Location"));
        m_special = new QLabel(this);
        m_special->setObjectName(QStringLiteral("Special"));
        for (QLabel* label : {m_number, m_type, m_room, m_location, m_special})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_symbol);
        layout->addWidget(m_number);
        layout->addWidget(m_type, 2);
        layout->addWidget(m_room, 1);
        layout->addWidget(m_location, 2);
        layout->addWidget(m_special, 1);
        m_buttons = new QWidget(this);
        m_buttons->setObjectName(QStringLiteral("HoverButtons"));
        auto* buttons = new QHBoxLayout(m_buttons);
        buttons->setContentsMargins(0, 0, 0, 0);
        const auto button = [this, buttons](VanrikFontIcon::Glyph glyph, const char* name, const QString& tip) {
            auto* b = new QToolButton(m_buttons);
            b->setObjectName(QLatin1String(name));
            b->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
            b->setToolTip(tip);
            b->setAutoRaise(true);
            buttons->addWidget(b);
            return b;
        };
        auto* open = button(VanrikFontIcon::Properties, "OpenButton", qtTrId("FavoritesList_Open"));
        auto* select = button(VanrikFontIcon::Select, "SelectButton", qtTrId("FavoritesList_Select"));
        auto* remove = button(VanrikFontIcon::UnFavorite, "RemoveButton", qtTrId("FavoritesList_Remove"));
        connect(open, &QToolButton::clicked, this, [this] { fireAndForget(m_page->OpenEditSection(m_element)); });
        connect(select, &QToolButton::clicked, this, [this] { m_page->SelectElement(m_element); });
        connect(remove, &QToolButton::clicked, this, [this] { m_page->RemoveFavorite(m_element); });
        layout->addWidget(m_buttons);
        m_buttons->setVisible(false);

        m_elementChanged = m_element->PropertyChanged.connect([this](const QString& name) {
            if (name.isEmpty() || name == QLatin1String(PlanElement::NumberProperty)
                || name == QLatin1String(PlanElement::LocationInRoomProperty)
                || name == QLatin1String(PlanElement::PrintLocationProperty)
                || name == QLatin1String(PlanElement::SpecialVerificationPropertiesProperty))
                refresh();
        });
        followType();
        refresh();
    }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        // Touch never shows the hover buttons.
        const QPointingDevice* device = event->pointingDevice();
        const auto type = device ? device->type() : QInputDevice::DeviceType::Mouse;
        if (type == QInputDevice::DeviceType::Mouse || type == QInputDevice::DeviceType::Stylus
            || type == QInputDevice::DeviceType::Airbrush || type == QInputDevice::DeviceType::Puck)
            m_buttons->setVisible(true);
        QWidget::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        m_buttons->setVisible(false);
        QWidget::leaveEvent(event);
    }

private:
    void followType()
    {
        m_typeChanged.disconnect();
        if (const auto& type = m_element->ElementType())
            m_typeChanged = type->PropertyChanged.connect([this](const QString& name) {
                if (name.isEmpty() || name == QLatin1String(PlanElementType::NameProperty))
                    refresh();
            });
    }
    void refresh()
    {
        m_symbol->setPixmap(PlanElementIconConverter::TypePixmap(m_element->ElementType(), 28));
        m_number->setText(textOrEmpty(m_element->Number()));
        m_type->setText(m_element->ElementType() ? textOrEmpty(m_element->ElementType()->Name()) : QString());
        m_room->setText(textOrEmpty(m_element->LocationInRoom()));
        m_location->setText(m_element->PrintLocation());
        m_special->setText(textOrEmpty(m_element->SpecialVerificationProperties()));
    }

    FavoritesList* m_page;
    std::shared_ptr<PlanElement> m_element;
    QLabel* m_symbol;
    QLabel* m_number;
    QLabel* m_type;
    QLabel* m_room;
    QLabel* m_location;
    QLabel* m_special;
    QWidget* m_buttons;
    ScopedConnection m_elementChanged;
    ScopedConnection m_typeChanged;
};

} // namespace

FavoritesList::FavoritesList(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("FavoritesList"));
    m_vm = AppServices::Require<FavoritesListVM>();
    m_windows = AppServices::Get<IOpenDudazaWindowService>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();
    if (const auto savers = AppServices::Get<IStateSaverFactory>())
        m_state = savers->Create(QString::fromLatin1(kStatePrefix));

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout();
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CountText"));
    head->addWidget(m_count, 1);
    m_sortButton = new QToolButton(this);
    m_sortButton->setObjectName(QStringLiteral("SortButton"));
    m_sortButton->setText(qtTrId("FavoritesList_Sort"));
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenu = new QMenu(m_sortButton);
    m_sortMenu->setObjectName(QStringLiteral("SortMenu"));
    m_sortGroup = new QActionGroup(m_sortMenu);
    struct SortEntry
    {
        const char* name;
        const char* key;
        SortingOption ascending;
        SortingOption descending;
    };
    const SortEntry entries[] = {
        {"SortByType", "FavoritesList_SortByType", SortingOption::Type, SortingOption::Type_DESC},
        {"SortByFloor", "FavoritesList_SortByFloor", SortingOption::Floor, SortingOption::Floor_DESC},
        {"SortByRoom", "FavoritesList_SortByRoom", SortingOption::Room, SortingOption::Room_DESC},
        {"SortByNumber", "FavoritesList_SortByNumber", SortingOption::Number, SortingOption::Number_DESC},
    };
    for (const SortEntry& entry : entries) {
        QAction* action = m_sortMenu->addAction(qtTrId(entry.key));
        action->setObjectName(QLatin1String(entry.name));
        action->setCheckable(true);
        m_sortGroup->addAction(action);
        const SortingOption ascending = entry.ascending;
        const SortingOption descending = entry.descending;
        connect(action, &QAction::triggered, this,
                [this, ascending, descending] { m_vm->SetEnumSort(true, ascending, descending); });
    }
    m_sortButton->setMenu(m_sortMenu);
    head->addWidget(m_sortButton);
    layout->addLayout(head);

    m_empty = new QLabel(qtTrId("FavoritesList_Empty"), this);
    m_empty->setObjectName(QStringLiteral("EmptyMessage"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    layout->addWidget(m_empty);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list, 1);

    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("RowMenu"));
    QAction* open = m_rowMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties), qtTrId("FavoritesList_Open"));
    open->setObjectName(QStringLiteral("OpenEntry"));
    QAction* select = m_rowMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select), qtTrId("FavoritesList_Select"));
    select->setObjectName(QStringLiteral("SelectEntry"));
    QAction* remove = m_rowMenu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::UnFavorite), qtTrId("FavoritesList_Remove"));
    remove->setObjectName(QStringLiteral("RemoveEntry"));
    const auto menuElement = [this] { return ElementOf(m_list->currentRow()); };
    connect(open, &QAction::triggered, this, [this, menuElement] {
        if (auto element = menuElement())
            fireAndForget(OpenEditSection(element));
    });
    connect(select, &QAction::triggered, this, [this, menuElement] { SelectElement(menuElement()); });
    connect(remove, &QAction::triggered, this, [this, menuElement] { RemoveFavorite(menuElement()); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QListWidgetItem* item = m_list->itemAt(position);
        if (!item)
            return;
        m_list->setCurrentItem(item);
        m_rowMenu->popup(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (auto element = ElementOf(m_list->row(item)))
            fireAndForget(OpenEditSection(element));
    });

    // The order the list had when it was last closed, once.
    if (m_state) {
        const auto stored = m_state->LoadValue(QString::fromLatin1(kSortingOrderKey));
        m_vm->setSortingOrder(RestoredOrder(stored ? std::optional<QString>(stored->text) : std::nullopt));
        m_state->RemoveProperty(QString::fromLatin1(kSortingOrderKey));
    }

    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString&) {
        refreshHeader();
        refreshSortState();
    }));
    m_connections.push_back(m_vm->Favorites().CollectionChanged.connect([this](const auto&) { rebuild(); }));
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    rebuild();
    refreshSortState();
}

FavoritesList::~FavoritesList()
{
    m_rowConnections.clear();
    m_connections.clear();
}

SortingOption FavoritesList::RestoredOrder(const std::optional<QString>& stored)
{
    if (!stored)
        return SortingOption::Type;
    return ParseSortingOption(*stored).value_or(SortingOption::Type);
}

std::shared_ptr<PlanElement> FavoritesList::ElementOf(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return nullptr;
    auto* element = static_cast<PlanElement*>(item->data(kElementRole).value<void*>());
    if (!element)
        return nullptr;
    // Rows show only elements the favourite tag still holds.
    for (PlanElement* favorite : m_vm->Favorites())
        if (favorite == element)
            return element->shared_from_this();
    return nullptr;
}

QWidget* FavoritesList::HoverButtonsOf(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    QWidget* widget = item ? m_list->itemWidget(item) : nullptr;
    return widget ? widget->findChild<QWidget*>(QStringLiteral("HoverButtons")) : nullptr;
}

void FavoritesList::rebuild()
{
    m_list->clear();
    for (PlanElement* element : m_vm->Favorites()) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(kElementRole, QVariant::fromValue(static_cast<void*>(element)));
        auto* row = new FavoriteRow(this, element->shared_from_this(), m_list);
        item->setSizeHint(QSize(0, 34));
        m_list->setItemWidget(item, row);
    }
    refreshHeader();
}

void FavoritesList::refreshHeader()
{
    m_count->setText(qtTrId("FavoritesList_Count").arg(m_vm->NumberOfElements()));
    m_empty->setVisible(m_vm->NoElements());
}

void FavoritesList::refreshSortState()
{
    const bool states[] = {m_vm->IsSortedByType(), m_vm->IsSortedByFloor(), m_vm->IsSortedByRoom(), m_vm->IsSortedByNumber()};
    const auto actions = m_sortGroup->actions();
    for (int i = 0; i < actions.size() && i < 4; ++i)
        actions[i]->setChecked(states[i]);
}

bool FavoritesList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto element = ElementOf(m_list->currentRow()))
                if (dynamic_cast<Sensor*>(element.get()) || dynamic_cast<Actor*>(element.get()))
                    fireAndForget(OpenEditSection(element));
        }
    }
    return Page::eventFilter(watched, event);
}

QCoro::Task<void> FavoritesList::OpenEditSection(std::shared_ptr<PlanElement> element)
{
    if (!element || !m_windows)
        co_return;
    auto windows = m_windows;
    auto open = windows->OpenElementPropertiesPage(element, std::nullopt, nullptr);
    co_await open;
}

void FavoritesList::SelectElement(const std::shared_ptr<PlanElement>& element)
{
    if (element && m_vm->SelectionService())
        m_vm->SelectionService()->SetSelectedElement(element);
}

void FavoritesList::RemoveFavorite(const std::shared_ptr<PlanElement>& element)
{
    if (element && !m_vm->InViewerMode())
        element->setIsFavorite(false);
}

void FavoritesList::onLoaded()
{
    if (m_analytics)
        m_analytics->TrackEvent(QStringLiteral("FavoritesListLoaded"));
    ModalPopupWindow::SetTitle(this, qtTrId("FavoritesList_Title"));
}

void FavoritesList::onUnloaded()
{
    if (m_state)
        m_state->SaveValue(QString::fromLatin1(kSortingOrderKey), TypedIniValue::string(SortingOptionName(m_vm->SortingOrder())));
}

} // namespace vanrik
