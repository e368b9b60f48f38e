#include "app/settings/About.h"

#include "app/start/AcceptFirstRunDisclaimer.h"
#include "app/start/DisclaimerView.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/settings/AboutDetail.h"
#include "app/settings/Libraries.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace vanrik {

About::About(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("About"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menu = new QListWidget(this);
    m_menu->setObjectName(QStringLiteral("AboutMenu"));
    m_menu->setFixedWidth(190);
    const std::pair<const char*, const char*> items[] = {{"details", "About_Details"},
                                                         {"libraries", "About_Libraries"},
                                                         {"disclaimer", "About_Disclaimer"},
                                                         {"firstrundisclaimer", "About_FirstRunDisclaimer"}};
    for (const auto& [tag, caption] : items) {
        auto* item = new QListWidgetItem(qtTrId(caption), m_menu);
        item->setData(Qt::UserRole, QString::fromLatin1(tag));
    }
    m_frame = new vanrik::Frame(this);
    layout->addWidget(m_menu);
    layout->addWidget(m_frame, 1);
    m_navigationFailed = NavigationFailureReport::Attach(m_frame, QStringLiteral("About NavigationFailed"));
    connect(m_menu, &QListWidget::currentItemChanged, this, [this] { onSelectionChanged(); });
    connect(this, &Page::Loaded, this, [this] {
        ModalPopupWindow::SetTitle(this, qtTrId("About_Title"));
        if (m_menu->count() > 0 && m_menu->currentRow() != 0)
            m_menu->setCurrentRow(0);
        else
            onSelectionChanged();
    });
}

About::~About() = default;

PageType About::PageForTag(const QString& tag)
{
    if (tag == u"libraries")
        return PageType::Of<Libraries>();
    if (tag == u"disclaimer")
        return PageType::Of<DisclaimerView>();
    if (tag == u"firstrundisclaimer")
        return PageType::Of<AcceptFirstRunDisclaimer>();
    return PageType::Of<AboutDetail>();
}

void About::onSelectionChanged()
{
    const QListWidgetItem* item = m_menu->currentItem();
    if (!item)
        return;
    const PageType type = PageForTag(item->data(Qt::UserRole).toString());
    if (m_frame->Content() && m_frame->CurrentSourcePageType() == type)
        return;
    m_frame->Navigate(type);
}

} // namespace vanrik
