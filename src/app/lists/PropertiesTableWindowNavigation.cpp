#include "app/lists/PropertiesTableWindowNavigation.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/lists/FavoritesList.h"
#include "app/lists/PropertiesTableWindow.h"
#include "app/lists/ZoneTableWindow.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/NavigationFailureReport.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "utility/FireAndForget.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace vanrik {

PropertiesTableWindowNavigation::PropertiesTableWindowNavigation(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("PropertiesTableWindowNavigation"));
    m_entries = {{QStringLiteral("sources"), PageType::Of<PropertiesTableWindow>(), TableMode::Sensor},
                 {QStringLiteral("actuators"), PageType::Of<PropertiesTableWindow>(), TableMode::Actuator},
                 {QStringLiteral("zones"), PageType::Of<ZoneTableWindow>(), TableMode::Zones},
                 {QStringLiteral("favorites"), PageType::Of<FavoritesList>(), TableMode::Favorites}};
    const QStringList captions{qtTrId("PropertiesTableWindowNavigation_Sensors"),
                               qtTrId("PropertiesTableWindowNavigation_Actuators"),
                               qtTrId("PropertiesTableWindowNavigation_Zones"),
                               qtTrId("PropertiesTableWindowNavigation_Favorites")};
    const VanrikFontIcon::Glyph icons[] = {VanrikFontIcon::List, VanrikFontIcon::List, VanrikFontIcon::Zones,
                                           VanrikFontIcon::Favorite};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navMenu = new QListWidget(this);
    m_navMenu->setObjectName(QStringLiteral("NavigationMenu"));
    m_navMenu->setAccessibleName(qtTrId("PropertiesTableWindowNavigation_Lists"));
    m_navMenu->setFixedWidth(180);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto* item = new QListWidgetItem(VanrikFontIcon::CreateFontIcon(icons[i]), captions[i], m_navMenu);
        item->setData(Qt::UserRole, m_entries[i].tag);
    }
    m_contentFrame = new vanrik::Frame(this);
    m_contentFrame->setObjectName(QStringLiteral("ContentFrame"));
    layout->addWidget(m_navMenu);
    layout->addWidget(m_contentFrame, 1);

    m_navigationFailed =
        NavigationFailureReport::Attach(m_contentFrame, QStringLiteral("PropertiesTableWindowNavigation NavigationFailed"));
    connect(m_navMenu, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current)
            NavViewNavigate(current->data(Qt::UserRole).toString(), NavigationTransition::Entrance);
    });
    m_messages = AppServices::Get<IMessageBoxService>();
    connect(this, &Page::Loaded, this, [this] {
        if (m_messages)
            fireAndForget(m_messages->RegisterWindow(kWindowId, this));
        NavigationViewLoaded();
    });
    connect(this, &Page::Unloaded, this, [this] {
        if (m_messages)
            m_messages->UnregisterWindow(kWindowId);
    });
}

PropertiesTableWindowNavigation::~PropertiesTableWindowNavigation() = default;

void PropertiesTableWindowNavigation::OnNavigatedTo(const NavigationEventArgs& e)
{
    m_navigation = e;
    Page::OnNavigatedTo(e);
}

int PropertiesTableWindowNavigation::ItemOfMode(std::optional<qint32> mode)
{
    if (!mode)
        return 0;
    switch (TableMode(*mode)) {
    case TableMode::Sensor: return 0;
    case TableMode::Actuator: return 1;
    case TableMode::Favorites: return 3;
    case TableMode::Zones: return 2;
    }
    return 0;
}

void PropertiesTableWindowNavigation::NavigationViewLoaded()
{
    if (m_navigation.Mode == NavigationMode::Back) {
        // Coming back keeps the list that was shown.
        if (const auto* kept = std::any_cast<int>(&m_navigation.PageState); kept && m_navMenu->currentRow() < 0)
            m_navMenu->setCurrentRow(*kept);
        return;
    }
    if (m_navMenu->currentRow() >= 0)
        return;
    const auto* p = std::any_cast<ElementListPageParameter>(&m_navigation.Parameter);
    m_navMenu->setCurrentRow(ItemOfMode(p ? p->ListTab : std::nullopt));
}

std::any PropertiesTableWindowNavigation::SaveState() const
{
    return m_navMenu->currentRow();
}

void PropertiesTableWindowNavigation::NavViewNavigate(const QString& tag, NavigationTransition transition)
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry& e) { return e.tag == tag; });
    if (it == m_entries.cend())
        return;
    ElementListPageParameter parameter;
    if (const auto* own = std::any_cast<ElementListPageParameter>(&m_navigation.Parameter)) {
        parameter.ReadOnly = own->ReadOnly;
        parameter.ListTab = qint32(it->mode);
    }
    FrameExtensions::NavigateWithParameter(m_contentFrame, it->page, parameter, transition);
}

} // namespace vanrik
