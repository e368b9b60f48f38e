#include "app/start/AcceptFirstRunDisclaimer.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/services/InstalledVersion.h"
#include "app/navigation/Frame.h"
#include "app/windows/MainWindow.h"
#include "data/service/AcceptFirstRunDisclaimerPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "data/settings/IAppSettings.h"
#include "utility/VersionExtensions.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vanrik {

AcceptFirstRunDisclaimer::AcceptFirstRunDisclaimer(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("AcceptFirstRunDisclaimer"));
    m_settings = AppServices::Get<IAppSettings>();

    auto* title = new QLabel(qtTrId("AcceptFirstRunDisclaimer_Title"), this);
    auto* version = new QLabel(QStringLiteral("vanrik ") + VersionExtensions::ToBeautifulString(InstalledVersion::Get()), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setForegroundRole(QPalette::PlaceholderText);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("DisclaimerText"));
    m_text->setReadOnly(true);
    m_text->setPlainText(qtTrId("AcceptFirstRunDisclaimer_Text"));
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_text, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* menu = new QMenu(m_text);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(qtTrId("AcceptFirstRunDisclaimer_CopySelection"), this, [this] {
            // The selection as plain text: line breaks stay line breaks (selectedText() gives U+2029 there).
            const QString selected = m_text->textCursor().selection().toPlainText();
            QGuiApplication::clipboard()->setText(selected.isEmpty() ? m_text->toPlainText() : selected);
        });
        menu->addAction(qtTrId("AcceptFirstRunDisclaimer_CopyAll"), this, [this] {
            m_text->selectAll();
            QGuiApplication::clipboard()->setText(m_text->toPlainText());
        });
        menu->popup(m_text->viewport()->mapToGlobal(at));
    });

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_decline = new QPushButton(qtTrId("AcceptFirstRunDisclaimer_Decline"), m_buttons);
    m_decline->setObjectName(QStringLiteral("DeclineButton"));
    m_decline->setFlat(true);
    m_accept = new QPushButton(qtTrId("AcceptFirstRunDisclaimer_Accept"), m_buttons);
    m_accept->setObjectName(QStringLiteral("ContinueButton"));
    m_accept->setDefault(true);
    row->addWidget(m_decline);
    row->addStretch(1);
    row->addWidget(m_accept);
    connect(m_accept, &QPushButton::clicked, this, [this] { Accept(); });
    connect(m_decline, &QPushButton::clicked, this, [this] { Decline(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 32, 48, 32);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(version);
    column->addWidget(m_text, 1);
    column->addWidget(m_buttons);
    setShowButtons(false);
}

void AcceptFirstRunDisclaimer::setShowButtons(bool show)
{
    m_showButtons = show;
    m_buttons->setVisible(show);
}

void AcceptFirstRunDisclaimer::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<AcceptFirstRunDisclaimerPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter) && parameter->Continuation) {
        m_continuation = parameter->Continuation;
        setShowButtons(true);
    }
}

void AcceptFirstRunDisclaimer::Accept()
{
    if (!m_continuation || !m_settings)
        return;
    m_settings->Set(QStringLiteral("LastVersionDisclaimerAccepted"), InstalledVersion::Get());
    m_settings->Save();
    vanrik::Frame* frame = Frame();
    const auto continuation = std::exchange(m_continuation, nullptr);
    continuation();
    // Going back never returns to the disclaimer.
    if (frame && !frame->BackStack().isEmpty() &&
        frame->BackStack().last().SourcePageType == PageType::Of<AcceptFirstRunDisclaimer>())
        frame->BackStack().removeLast();
}

void AcceptFirstRunDisclaimer::Decline()
{
    // Nothing is stored; without the acceptance the program cannot be used.
    if (App* app = App::Current(); app && app->GetMainWindow())
        app->GetMainWindow()->close();
    else
        QCoreApplication::quit();
}

} // namespace vanrik
