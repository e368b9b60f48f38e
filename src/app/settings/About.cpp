#include "app/settings/About.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/start/AcceptFirstRunDisclaimer.h"
#include "app/start/DisclaimerView.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/settings/AboutDetail.h"
#include "app/settings/Libraries.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

About::About(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("About"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* side = new QVBoxLayout();
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    m_back->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::NavigationLeft));
    m_back->setAutoRaise(true);
    m_back->setToolTip(qtTrId("About_Back"));
    m_back->setAccessibleName(qtTrId("About_Back"));
    m_back->setEnabled(false);
    connect(m_back, &QToolButton::clicked, this, [this] { BackRequested(); });
    side->addWidget(m_back, 0, Qt::AlignLeft);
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
    side->addWidget(m_menu, 1);
    layout->addLayout(side);
    layout->addWidget(m_frame, 1);
    m_navigationFailed = NavigationFailureReport::Attach(m_frame, QStringLiteral("About NavigationFailed"));
    connect(m_menu, &QListWidget::currentItemChanged, this, [this] { onSelectionChanged(); });
    connect(this, &Page::Loaded, this, [this] {
        ModalPopupWindow::SetTitle(this, qtTrId("About_Title"));
        refreshBack();
        if (m_menu->count() > 0 && m_menu->currentRow() != 0)
            m_menu->setCurrentRow(0);
        else
            onSelectionChanged();
    });
}

About::~About() = default;

void About::refreshBack()
{
    // The frame that shows this page is the settings window's, whose pages are made anew on every navigation:
    // its history is fixed while this page is shown.
    m_back->setEnabled(Frame() && Frame()->CanGoBack());
}

void About::BackRequested()
{
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
}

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
