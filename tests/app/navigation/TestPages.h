#pragma once

#include "app/navigation/Frame.h"
#include "app/navigation/NavigationPage.h"
#include "app/navigation/Page.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "utility/Errors.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <vector>

namespace vanrik::test {

// What the pages saw, in order.
struct PageLog
{
    static std::vector<QString>& entries()
    {
        static std::vector<QString> log;
        return log;
    }
};

// Reads an export record; keeps its defaults without one.
class RecordPage : public Page
{
    Q_OBJECT
public:
    std::optional<ExportPageParameter> record;
    NavigationMode mode = NavigationMode::New;
    bool gotRecord = false;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override
    {
        mode = e.Mode;
        gotRecord = PageParameterHelpers::IsExpectedPageParameters(e.Parameter, record);
        PageLog::entries().push_back(QStringLiteral("RecordPage:%1:%2")
                                         .arg(e.Mode == NavigationMode::Back ? u"Back" : u"New")
                                         .arg(record ? record->InitialSubPage : QStringLiteral("-")));
    }
    void OnNavigatedFrom(const NavigationEventArgs&) override { PageLog::entries().push_back(QStringLiteral("RecordPage:from")); }
};

class OtherPage : public Page
{
    Q_OBJECT
protected:
    void OnNavigatedTo(const NavigationEventArgs&) override { PageLog::entries().push_back(QStringLiteral("OtherPage")); }
};

class ThrowingPage : public Page
{
    Q_OBJECT
public:
    ThrowingPage() { throw InvalidOperationError(QStringLiteral("page broke")); }
};

class SubPageA : public RecordPage
{
    Q_OBJECT
};

class SubPageB : public RecordPage
{
    Q_OBJECT
};

// A navigation page with two sub-pages, "a" and "b".
class TwoTabNavigation : public NavigationPage
{
    Q_OBJECT
public:
    TwoTabNavigation() : NavigationPage(QStringLiteral("Two tabs"))
    {
        m_pages = {{QStringLiteral("a"), PageType::Of<SubPageA>()}, {QStringLiteral("b"), PageType::Of<SubPageB>()}};
        auto* layout = new QVBoxLayout(this);
        m_navMenu = new QListWidget(this);
        for (const auto& page : m_pages) {
            auto* item = new QListWidgetItem(page.first, m_navMenu);
            item->setData(Qt::UserRole, page.first);
        }
        m_contentFrame = new vanrik::Frame(this);
        layout->addWidget(m_navMenu);
        layout->addWidget(m_contentFrame);
        connect(m_navMenu, &QListWidget::currentItemChanged, this, [this] { NavViewSelectionChanged(); });
        connect(this, &Page::Loaded, this, [this] { NavigationViewLoaded(); });
    }
    qint64 WindowId() const override { return 4711; }
    QListWidget* menu() const { return m_navMenu; }
    vanrik::Frame* content() const { return m_contentFrame; }
};

} // namespace vanrik::test
