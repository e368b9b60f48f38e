#include "app/export/ExportNavigation.h"

#include "app/AppServices.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/export/ExportCSV.h"
#include "app/export/ExportPDFPage.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportQuilletPage.h"
#include "app/navigation/Frame.h"
#include "app/export/JsonExport.h"
#include "app/navigation/NavigationFailureReport.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/export/ExportNavigationVM.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace vanrik {

ExportNavigation::ExportNavigation(QWidget* parent)
    : NavigationPage(QStringLiteral("Export"), parent),
      m_vm(std::make_shared<ExportNavigationVM>(AppServices::Get<IProjectInfo>()))
{
    setObjectName(QStringLiteral("ExportNavigation"));
    m_pages = {{QStringLiteral("matrix"), PageType::Of<ExportPage>()},
               {QStringLiteral("quillet"), PageType::Of<ExportQuilletPage>()},
               {QStringLiteral("pdf"), PageType::Of<ExportPDFPage>()},
               {QStringLiteral("csv"), PageType::Of<ExportCSV>()},
               {QStringLiteral("json"), PageType::Of<JsonExport>()}};
    const std::pair<const char*, VanrikFontIcon::Glyph> entries[] = {
        {"ExportNavigation_Matrix", VanrikFontIcon::Grid},
        {"ExportNavigation_Quillet", VanrikFontIcon::Grid},
        {"ExportNavigation_Pdf", VanrikFontIcon::PDF},
        {"ExportNavigation_Csv", VanrikFontIcon::List},
        {"ExportNavigation_Json", VanrikFontIcon::Share}};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_navMenu = new QListWidget(this);
    m_navMenu->setObjectName(QStringLiteral("NavigationMenu"));
    m_navMenu->setFixedWidth(190);
    m_navMenu->setIconSize(QSize(20, 20));
    m_navMenu->setSpacing(2);
    for (int i = 0; i < m_pages.size(); ++i) {
        auto* item = new QListWidgetItem(VanrikFontIcon::CreateFontIcon(entries[i].second, 20), qtTrId(entries[i].first),
                                         m_navMenu);
        item->setData(Qt::UserRole, m_pages[i].first);
    }
    m_contentFrame = new vanrik::Frame(this);
    layout->addWidget(m_navMenu);
    layout->addWidget(m_contentFrame, 1);
    applyEntryVisibility();

    m_navigationFailed = NavigationFailureReport::Attach(m_contentFrame, QStringLiteral("ExportNavigation NavigationFailed"));
    m_changed = m_vm->PropertyChanged.connect([this](const QString&) { applyEntryVisibility(); });
    connect(m_navMenu, &QListWidget::currentItemChanged, this, [this] { NavViewSelectionChanged(); });
    connect(this, &Page::Loaded, this, [this] {
        applyEntryVisibility();
        NavigationViewLoaded();
    });
}

ExportNavigation::~ExportNavigation() = default;

void ExportNavigation::OnNavigatedTo(const NavigationEventArgs& e)
{
    if (const auto* parameter = std::any_cast<ExportPageParameter>(&e.Parameter)) {
        const NText section = m_vm->InitialSection(parameter->InitialSubPage);
        if (section && *section != parameter->InitialSubPage)
            m_initialSubPageOverride = section;
    }
    NavigationPage::OnNavigatedTo(e);
}

void ExportNavigation::applyEntryVisibility()
{
    for (int i = 0; i < m_navMenu->count(); ++i) {
        QListWidgetItem* item = m_navMenu->item(i);
        item->setHidden(!m_vm->IsSectionVisible(item->data(Qt::UserRole).toString()));
    }
}

bool ExportNavigation::IsEntryShown(const QString& tag) const
{
    for (int i = 0; i < m_navMenu->count(); ++i)
        if (m_navMenu->item(i)->data(Qt::UserRole).toString() == tag)
            return !m_navMenu->item(i)->isHidden();
    return false;
}

} // namespace vanrik
