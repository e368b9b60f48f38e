#include "uicomponents/ContentDialog.h"

#include "uicomponents/AsTyped.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vanrik {

namespace {

constexpr int kMinimumWidth = 320;
// The window's icon and buttons beside its title, with their margins.
constexpr int kTitleBarButtonsWidth = 170;
constexpr int kWidestTitleBar = 900;

} // namespace

ContentDialog::ContentDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VanrikContentDialog"));
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ContentDialogTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);
    m_contentLayout = new QVBoxLayout();
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_contentLayout->addWidget(m_text);
    layout->addLayout(m_contentLayout, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_primary = new QPushButton(this);
    m_primary->setObjectName(QStringLiteral("PrimaryButton"));
    m_secondary = new QPushButton(this);
    m_secondary->setObjectName(QStringLiteral("SecondaryButton"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {m_primary, m_secondary, m_close}) {
        b->setAutoDefault(false);
        b->setVisible(false);
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(m_primary, &QPushButton::clicked, this, [this] { done(int(ContentDialogResult::Primary)); });
    connect(m_secondary, &QPushButton::clicked, this, [this] { done(int(ContentDialogResult::Secondary)); });
    connect(m_close, &QPushButton::clicked, this, [this] { done(int(ContentDialogResult::None)); });
}

void ContentDialog::SetTitle(const QString& title)
{
    setWindowTitle(title);
    m_title->setText(title);
    // The window's title bar shows the title beside the window's own buttons, often in bold: the dialog opens wide
    // enough for it to be read whole there (a window manager cuts it in the middle otherwise).
    QFont bar = QApplication::font("QMdiSubWindowTitleBar");
    bar.setBold(true);
    const int needed = QFontMetrics(bar).horizontalAdvance(title) + kTitleBarButtonsWidth;
    setMinimumWidth(std::clamp(needed, kMinimumWidth, kWidestTitleBar));
}

void ContentDialog::SetContent(const QString& text)
{
    if (m_contentWidget)
        m_contentWidget->deleteLater();
    m_contentWidget = nullptr;
    m_text->setText(text);
    m_text->setVisible(true);
}

void ContentDialog::SetContent(QWidget* widget)
{
    if (m_contentWidget && m_contentWidget != widget)
        m_contentWidget->deleteLater();
    m_contentWidget = widget;
    m_text->setVisible(widget == nullptr);
    if (widget)
        m_contentLayout->addWidget(widget);
}

QString ContentDialog::ContentText() const { return m_contentWidget ? QString() : m_text->text(); }

void ContentDialog::SetPrimaryButtonText(const QString& text)
{
    m_primary->setText(AsTyped::Caption(text));
    m_primary->setVisible(!text.isEmpty());
}

void ContentDialog::SetSecondaryButtonText(const QString& text)
{
    m_secondary->setText(AsTyped::Caption(text));
    m_secondary->setVisible(!text.isEmpty());
}

void ContentDialog::SetCloseButtonText(const QString& text)
{
    m_close->setText(AsTyped::Caption(text));
    m_close->setVisible(!text.isEmpty());
}

void ContentDialog::SetIsPrimaryButtonEnabled(bool enabled) { m_primary->setEnabled(enabled); }
void ContentDialog::SetIsSecondaryButtonEnabled(bool enabled) { m_secondary->setEnabled(enabled); }

void ContentDialog::SetDefaultButton(ContentDialogButton button)
{
    m_defaultButton = button;
    m_primary->setDefault(button == ContentDialogButton::Primary);
    m_secondary->setDefault(button == ContentDialogButton::Secondary);
    m_close->setDefault(button == ContentDialogButton::Close);
}

void ContentDialog::SetPrimaryButtonStyle(const QString& styleSheet) { m_primary->setStyleSheet(styleSheet); }

void ContentDialog::SetRoot(QWidget* root)
{
    m_root = root;
    setParent(root, windowFlags() | Qt::Dialog);
}

QCoro::Task<int> ContentDialog::ShowAsync()
{
    setWindowModality(m_root ? Qt::WindowModal : Qt::ApplicationModal);
    QPointer<ContentDialog> self(this);
    auto finished = qCoro(this, &QDialog::finished);
    open();
    const int result = co_await std::move(finished);
    co_return result;
}

void ContentDialog::Hide() { done(int(ContentDialogResult::None)); }

} // namespace vanrik
