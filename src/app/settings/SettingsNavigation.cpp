#include "app/settings/SettingsNavigation.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/navigation/Frame.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/settings/About.h"
#include "app/settings/ReleaseNotes.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/Support.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

SettingsNavigation::SettingsNavigation(QWidget* parent) : NavigationPage(QStringLiteral("Einstellungen"), parent)
{
    setObjectName(QStringLiteral("SettingsNavigation"));
    m_pages = {{QStringLiteral("Settings"), PageType::Of<SettingsPage>()},
               {QStringLiteral("ReleaseNotes"), PageType::Of<ReleaseNotes>()},
               {QStringLiteral("Support"), PageType::Of<Support>()},
               {QStringLiteral("About"), PageType::Of<About>()}};
    const QList<QPair<VanrikFontIcon::Glyph, QString>> items{
        {VanrikFontIcon::Settings, qtTrId("SettingsNavigation_Settings")},
        {VanrikFontIcon::WhatsNew, qtTrId("SettingsNavigation_ReleaseNotes")},
        {VanrikFontIcon::Support, qtTrId("SettingsNavigation_Support")},
        {VanrikFontIcon::Info, qtTrId("SettingsNavigation_About")}};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* side = new QVBoxLayout();
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationLeft));
    back->setAutoRaise(true);
    m_back = back;
    side->addWidget(back, 0, Qt::AlignLeft);
    m_navMenu = new QListWidget(this);
    m_navMenu->setObjectName(QStringLiteral("NavigationMenu"));
    m_navMenu->setFixedWidth(200);
    for (int i = 0; i < m_pages.size(); ++i) {
        auto* item = new QListWidgetItem(VanrikFontIcon::CreateFontIcon(items[i].first), items[i].second, m_navMenu);
        item->setData(Qt::UserRole, m_pages[i].first);
    }
    side->addWidget(m_navMenu, 1);
    layout->addLayout(side);
    m_contentFrame = new vanrik::Frame(this);
    layout->addWidget(m_contentFrame, 1);

    m_navigationFailed = NavigationFailureReport::Attach(m_contentFrame, QStringLiteral("SettingsNavigation NavigationFailed"));
    connect(m_navMenu, &QListWidget::currentItemChanged, this, [this] { NavViewSelectionChanged(); });
    connect(back, &QToolButton::clicked, this, [this] {
        if (Frame() && Frame()->CanGoBack())
            Frame()->GoBack();
    });
    connect(this, &Page::Loaded, this, [this] {
        m_back->setHidden(!Frame() || !Frame()->CanGoBack());
        NavigationViewLoaded();
    });
}

SettingsNavigation::~SettingsNavigation() = default;

void SettingsNavigation::Dispose()
{
    if (auto* notes = qobject_cast<ReleaseNotes*>(m_contentFrame->Content()))
        notes->ReleaseContent();
}

} // namespace vanrik
