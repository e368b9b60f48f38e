#include "app/project/InfoPanel.h"

#include "app/AppServices.h"
#include "app/controls/UnconfiguredLink.h"
#include "app/services/LocalSecretManager.h"
#include "data/service/IVanrikWebLauncher.h"
#include "utility/FireAndForget.h"

#include <QButtonGroup>
#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {
constexpr int kPanels = 4;
} // namespace

InfoPanel::InfoPanel(QWidget* parent, std::shared_ptr<IVanrikWebLauncher> launcher, std::optional<QString> contactAddress)
    : QWidget(parent), m_launcher(launcher ? std::move(launcher) : AppServices::Get<IVanrikWebLauncher>()),
      m_contactAddress(contactAddress ? *contactAddress : LocalSecretManager().Fetch().QuilletContactMail),
      m_random([](int n) { return int(QRandomGenerator::global()->bounded(n)); }), m_flipView(new QStackedWidget(this)),
      m_pips(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("InfoPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    auto* previous = new QToolButton(this);
    previous->setObjectName(QStringLiteral("PreviousPanel"));
    previous->setArrowType(Qt::LeftArrow);
    auto* next = new QToolButton(this);
    next->setObjectName(QStringLiteral("NextPanel"));
    next->setArrowType(Qt::RightArrow);
    row->addWidget(previous);
    row->addWidget(m_flipView, 1);
    row->addWidget(next);
    layout->addLayout(row);

    for (const vanrik::InfoPanelContent& content : InfoPanelContent()) {
        auto* panel = new QWidget(m_flipView);
        auto* panelLayout = new QVBoxLayout(panel);
        auto* heading = new QLabel(content.Title, panel);
        auto* sentence = new QLabel(content.Content, panel);
        sentence->setWordWrap(true);
        panelLayout->addWidget(heading);
        panelLayout->addWidget(sentence);
        panelLayout->addStretch(1);
        m_headings << heading;
        m_flipView->addWidget(panel);
    }

    auto* pips = new QHBoxLayout();
    pips->addStretch(1);
    for (int i = 0; i < m_flipView->count(); ++i) {
        auto* pip = new QToolButton(this);
        pip->setObjectName(QStringLiteral("Pip%1").arg(i));
        pip->setCheckable(true);
        pip->setAutoRaise(true);
        pip->setText(QStringLiteral("●"));
        m_pips->addButton(pip, i);
        pips->addWidget(pip);
    }
    pips->addStretch(1);
    layout->addLayout(pips);

    auto* link = new QCommandLinkButton(qtTrId("InfoPanel_CallBack"), this);
    link->setObjectName(QStringLiteral("CallBackLink"));
    UnconfiguredLink::Apply(link, !m_contactAddress.isEmpty(), qtTrId("InfoPanel_CallBackNotConfigured"));
    m_link = link;
    layout->addWidget(link, 0, Qt::AlignLeft);

    // The pager follows the flip view and the flip view the pager.
    connect(m_pips, &QButtonGroup::idClicked, this, [this](int id) { SetSelectedInfoPanel(id); });
    connect(m_flipView, &QStackedWidget::currentChanged, this, [this](int index) { SetSelectedInfoPanel(index); });
    connect(previous, &QToolButton::clicked, this, [this] { Flip(-1); });
    connect(next, &QToolButton::clicked, this, [this] { Flip(1); });
    connect(link, &QCommandLinkButton::clicked, this, [this] { RequestCallBack(); });
    SetSelectedInfoPanel(0);
    m_pips->button(0)->setChecked(true);
    applyHeaderStyle();
}

InfoPanel::~InfoPanel() = default;

QList<vanrik::InfoPanelContent> InfoPanel::InfoPanelContent()
{
    return {
        {QStringLiteral("Von Planung bis Prüfung..."), QStringLiteral("Wir beraten Sie bei allen brandschutzrelevanten Fragen."), this},
        {QStringLiteral("Von Planung bis Prüfung..."), QStringLiteral("Wir erstellen Ihre Brandfallsteuermatrix!"), this},
        {QStringLiteral("Von Planung bis Export..."), QStringLiteral("Wir erstellen Ihr komplexes sSk!"), this},
        {QStringLiteral("Von Beratung bis Schulung..."),
         QStringLiteral("Wir zeigen Ihnen, wie Sie Brandfallsteuermatrizen mit vanrik intuitiv und schnell erstellen."), this},
    };
}

void InfoPanel::SetSmallHeader(bool value)
{
    if (m_smallHeader == value)
        return;
    m_smallHeader = value;
    applyHeaderStyle();
    OnPropertyChanged("SmallHeader");
    OnPropertyChanged("InfoHeaderStyle");
}

void InfoPanel::applyHeaderStyle()
{
    for (QLabel* heading : m_headings) {
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(QWidget::font().pointSizeF() * (m_smallHeader ? 1.1 : 1.6));
        heading->setFont(font);
    }
}

void InfoPanel::SetSelectedInfoPanel(int index)
{
    if (index < 0 || index >= m_flipView->count())
        return;
    if (m_flipView->currentIndex() != index)
        m_flipView->setCurrentIndex(index);
    if (QAbstractButton* pip = m_pips->button(index); pip && !pip->isChecked())
        pip->setChecked(true);
    if (m_selected == index)
        return;
    m_selected = index;
    OnPropertyChanged("SelectedInfoPanel");
}

QList<QAbstractButton*> InfoPanel::Pips() const
{
    return m_pips->buttons();
}

void InfoPanel::GoToRandomPanel()
{
    SetSelectedInfoPanel(m_random(kPanels));
}

void InfoPanel::Flip(int step)
{
    SetSelectedInfoPanel(m_selected + step);
}

void InfoPanel::RequestCallBack()
{
    if (m_launcher && !m_contactAddress.isEmpty())
        fireAndForget(m_launcher->OpenMail(m_contactAddress, QStringLiteral("Bitte um Rückruf"), std::nullopt));
}

void InfoPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        GoToRandomPanel();
    }
}

} // namespace vanrik
