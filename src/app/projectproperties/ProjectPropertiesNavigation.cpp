#include "app/projectproperties/ProjectPropertiesNavigation.h"

#include "app/AppServices.h"
#include "app/navigation/Frame.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/projectproperties/AdvancedProjectProperties.h"
#include "app/projectproperties/ComponentOverview.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/projectproperties/ShareableOverview.h"
#include "data/service/IProjectInfo.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace vanrik {

ProjectPropertiesNavigation::ProjectPropertiesNavigation(QWidget* parent)
    : NavigationPage(qtTrId("ProjectProperties_WindowTitle"), parent)
{
    setObjectName(QStringLiteral("ProjectPropertiesNavigation"));
    m_pages = {{QStringLiteral("properties"), PageType::Of<ProjectProperties>()},
               {QStringLiteral("shareable"), PageType::Of<ShareableOverview>()},
               {QStringLiteral("elements"), PageType::Of<ComponentOverview>()},
               {QStringLiteral("advancedproperties"), PageType::Of<AdvancedProjectProperties>()}};
    const QStringList captions{qtTrId("ProjectPropertiesNavigation_Properties"),
                               qtTrId("ProjectPropertiesNavigation_Shareable"),
                               qtTrId("ProjectPropertiesNavigation_Elements"),
                               qtTrId("ProjectPropertiesNavigation_Advanced")};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navMenu = new QListWidget(this);
    m_navMenu->setObjectName(QStringLiteral("NavigationMenu"));
    m_navMenu->setFixedWidth(200);
    for (int i = 0; i < m_pages.size(); ++i) {
        auto* item = new QListWidgetItem(captions[i], m_navMenu);
        item->setData(Qt::UserRole, m_pages[i].first);
    }
    m_contentFrame = new vanrik::Frame(this);
    layout->addWidget(m_navMenu);
    layout->addWidget(m_contentFrame, 1);

    m_navigationFailed = NavigationFailureReport::Attach(m_contentFrame, QStringLiteral("ProjectPropertiesNavigation NavigationFailed"));
    connect(m_navMenu, &QListWidget::currentItemChanged, this, [this] { NavViewSelectionChanged(); });
    connect(this, &Page::Loaded, this, [this] {
        applyEntryVisibility();
        NavigationViewLoaded();
    });
}

ProjectPropertiesNavigation::~ProjectPropertiesNavigation() = default;

void ProjectPropertiesNavigation::applyEntryVisibility()
{
    const auto info = AppServices::Get<IProjectInfo>();
    const bool quillet = info && info->InQuilletMode();
    const bool viewer = info && info->InViewerMode();
    for (int i = 0; i < m_navMenu->count(); ++i) {
        const QString tag = m_navMenu->item(i)->data(Qt::UserRole).toString();
        const bool hidden = ((tag == u"shareable" || tag == u"elements") && quillet) ||
                            (tag == u"advancedproperties" && viewer);
        m_navMenu->item(i)->setHidden(hidden);
    }
}

bool ProjectPropertiesNavigation::IsEntryShown(const QString& tag) const
{
    for (int i = 0; i < m_navMenu->count(); ++i)
        if (m_navMenu->item(i)->data(Qt::UserRole).toString() == tag)
            return !m_navMenu->item(i)->isHidden();
    return false;
}

} // namespace vanrik
