#include "app/navigation/ModalPopupWindow.h"

#include "app/navigation/Frame.h"
#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "app/windows/VanrikWindow.h"
#include "uicomponents/AsTyped.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr const char* kSecondBackButton = "SecondBackButton";

// Pages that draw their own header and show the pop-up without a title bar.
bool pageHasNoTitleBar(const Page* page)
{
    if (!page)
        return false;
    const QString name = QString::fromLatin1(page->metaObject()->className()).section(u':', -1);
    return name == u"ProjectProperties" || name == u"NewProjGuide" || name == u"NewQuilletProjGuide"
        || name == u"Support";
}

// The title bar has its own row here, so a negative margin (pulling content under it) counts as zero. The second
// back button, where shown, keeps a row of its own above the page.
void applyContentMargins(QVBoxLayout* layout, QMargins margin, int backRow)
{
    layout->setContentsMargins(std::max(0, margin.left()), std::max(0, margin.top()) + backRow,
                               std::max(0, margin.right()), std::max(0, margin.bottom()));
}

QToolButton* titleButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(ModalPopupWindow::kTitleBarHeight + 10, ModalPopupWindow::kTitleBarHeight);
    return button;
}

template <typename T>
T* enclosing(QWidget* element)
{
    for (QWidget* w = element; w; w = w->parentWidget()) {
        if (auto* match = dynamic_cast<T*>(w))
            return match;
    }
    return nullptr;
}

QWidget* currentWindowOf(QWidget* element)
{
    auto* page = enclosing<IWindowAwarePage>(element);
    return page ? static_cast<QWidget*>(page->CurrentWindow()) : nullptr;
}

// The nearest pop-up around the element gets the first action; without one, the window of the nearest
// window-aware page gets the second; with neither nothing happens.
template <typename OnPopup, typename OnWindow>
void onPopupOrWindow(QWidget* element, OnPopup onPopup, OnWindow onWindow)
{
    if (auto* popup = enclosing<ModalPopupWindow>(element))
        onPopup(popup);
    else if (QWidget* window = currentWindowOf(element))
        onWindow(window);
}

} // namespace

ModalPopupWindow::ModalPopupWindow(QWidget* host)
    : QWidget(host),
      m_innerMargin(0, -32, 0, 0),
      m_titleBarColor(VanrikColor::FromString(QString::fromUtf16(kDefaultTitleBarColor), 255)),
      m_box(new QWidget(this)),
      m_titleBar(new QWidget(m_box)),
      m_backButton(titleButton(m_titleBar, QStringLiteral("\u2190"), QStringLiteral("BackButton"))),
      m_titleLabel(new QLabel(m_titleBar)),
      m_maximizeButton(titleButton(m_titleBar, QStringLiteral("\u25A1"), QStringLiteral("MaximizeButton"))),
      m_closeButton(titleButton(m_titleBar, QStringLiteral("\u2715"), QStringLiteral("CloseButton"))),
      m_contentArea(new QWidget(m_box)),
      m_contentLayout(new QVBoxLayout(m_contentArea))
{
    setObjectName(QStringLiteral("ModalPopupWindow"));
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    m_box->setObjectName(QStringLiteral("WindowGrid"));
    m_box->setAutoFillBackground(true);
    m_box->installEventFilter(this);

    m_titleBar->setObjectName(QStringLiteral("TitleBar"));
    m_titleBar->setFixedHeight(kTitleBarHeight);
    m_titleBar->setAutoFillBackground(true);
    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(m_backButton);
    titleLayout->addSpacing(8);
    titleLayout->addWidget(m_titleLabel, 1);
    titleLayout->addWidget(m_maximizeButton);
    titleLayout->addWidget(m_closeButton);
    m_titleLabel->setObjectName(QStringLiteral("TitleText"));

    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(m_titleBar);
    boxLayout->addWidget(m_contentArea, 1);

    connect(m_backButton, &QToolButton::clicked, this, [this] { GoBack(); });
    // Over the content where the page hides the title bar, so that going back never needs the keyboard.
    QToolButton* secondBack = titleButton(m_contentArea, QStringLiteral("\u2190"), QString::fromLatin1(kSecondBackButton));
    connect(secondBack, &QToolButton::clicked, this, [this] { GoBack(); });
    secondBack->move(4, 4);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { CloseOverlay(); });
    connect(m_maximizeButton, &QToolButton::clicked, this, [this] {
        if (m_canMaximize)
            SetInLargeWindowMode(!m_largeMode);
    });

    SetTitelBarColor(m_titleBarColor);
    SetInnerMargin(m_innerMargin);
    if (host) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    updateButtons();
    updateTitleBar();
    updateBoxGeometry();
}

ModalPopupWindow::~ModalPopupWindow() = default;

void ModalPopupWindow::SetWindowTitle(const QString& title)
{
    if (m_windowTitle == title && m_windowTitle.isNull() == title.isNull())
        return;
    m_windowTitle = title;
    m_titleLabel->setText(title);
    OnPropertyChanged("WindowTitle");
}

void ModalPopupWindow::SetWindowContent(QWidget* content)
{
    if (m_content == content)
        return;
    if (m_content) {
        m_contentLayout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    if (content)
        m_contentLayout->addWidget(content);
    followFrame();
    updateButtons();
    updateTitleBar();
    OnPropertyChanged("WindowContent");
}

void ModalPopupWindow::SetInLargeWindowMode(bool value)
{
    if (m_largeMode == value)
        return;
    m_largeMode = value;
    updateBoxGeometry();
    OnPropertyChanged("InLargeWindowMode");
}

void ModalPopupWindow::SetInnerMargin(QMargins margin)
{
    const bool changed = m_innerMargin != margin;
    m_innerMargin = margin;
    const auto* secondBack = m_contentArea->findChild<QToolButton*>(QString::fromLatin1(kSecondBackButton),
                                                                    Qt::FindDirectChildrenOnly);
    applyContentMargins(m_contentLayout, margin, secondBack && !secondBack->isHidden() ? secondBack->height() + 4 : 0);
    if (changed)
        OnPropertyChanged("InnerMargin");
}

void ModalPopupWindow::SetTitelBarColor(VanrikColor color)
{
    const bool changed = m_titleBarColor != color;
    m_titleBarColor = color;
    QPalette palette = m_titleBar->palette();
    const QColor background = QColor::fromRgba(color.ToQRgb());
    palette.setColor(QPalette::Window, background);
    const QColor text = background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    m_titleBar->setPalette(palette);
    if (changed)
        OnPropertyChanged("TitelBarColor");
}

void ModalPopupWindow::SetDisableClosing(bool value)
{
    if (m_disableClosing == value)
        return;
    m_disableClosing = value;
    updateButtons();
    OnPropertyChanged("DisableClosing");
}

void ModalPopupWindow::SetCanMaximizePopUp(bool value)
{
    if (m_canMaximize == value)
        return;
    m_canMaximize = value;
    updateButtons();
    OnPropertyChanged("CanMaximizePopUp");
}

bool ModalPopupWindow::IsBackButtonVisible() const
{
    const Frame* frame = contentFrame();
    return frame && frame->CanGoBack();
}

bool ModalPopupWindow::HasTitleBar() const
{
    return !m_titleBar->isHidden();
}

Frame* ModalPopupWindow::contentFrame() const
{
    return qobject_cast<Frame*>(m_content.data());
}

void ModalPopupWindow::CloseOverlay()
{
    if (m_closed || !parentWidget())
        return;
    m_closed = true;
    hide();
    parentWidget()->removeEventFilter(this);
    setParent(nullptr);
    Q_EMIT Closed();
    deleteLater();
}

void ModalPopupWindow::SetContentSize(int width, int height)
{
    m_fixedContentSize = QSize(width, height);
    m_box->setFixedSize(width, height + kTitleBarHeight);
    updateBoxGeometry();
}

void ModalPopupWindow::GoBack()
{
    if (Frame* frame = contentFrame(); frame && frame->CanGoBack())
        frame->GoBack();
    else
        CloseOverlay();
}

ModalPopupWindow* ModalPopupWindow::Enclosing(QWidget* element)
{
    return enclosing<ModalPopupWindow>(element);
}

void ModalPopupWindow::SetTitle(QWidget* element, const QString& title)
{
    onPopupOrWindow(element, [&](ModalPopupWindow* popup) { popup->SetWindowTitle(title); },
                    [&](QWidget* window) { window->setWindowTitle(AsTyped::WindowTitle(title)); });
}

void ModalPopupWindow::GoBackOrClose(QWidget* element)
{
    onPopupOrWindow(element, [](ModalPopupWindow* popup) { popup->GoBack(); }, [](QWidget* window) { window->close(); });
}

void ModalPopupWindow::CloseParentOverlay(QWidget* element)
{
    onPopupOrWindow(element, [](ModalPopupWindow* popup) { popup->CloseOverlay(); },
                    [](QWidget* window) { window->close(); });
}

bool ModalPopupWindow::NavigateWindow(QWidget* element, const PageType& type, std::any parameter)
{
    auto* popup = Enclosing(element);
    Frame* frame = popup ? popup->contentFrame() : nullptr;
    if (!frame)
        return false;
    frame->Navigate(type, std::move(parameter));
    return true;
}

void ModalPopupWindow::followFrame()
{
    m_navigating.disconnect();
    m_navigated.disconnect();
    Frame* frame = contentFrame();
    if (!frame)
        return;
    // The arriving page sets its own title.
    m_navigating = frame->Navigating.connect([this](const PageStackEntry&) { SetWindowTitle(QString()); });
    m_navigated = frame->Navigated.connect([this](const NavigationEventArgs& e) {
        updateButtons();
        OnPropertyChanged("IsBackButtonVisible");
        if (e.Content)
            e.Content->setFocus(Qt::OtherFocusReason);
        updateTitleBar();
    });
}

void ModalPopupWindow::updateTitleBar()
{
    const Frame* frame = contentFrame();
    m_titleBar->setVisible(!(frame && pageHasNoTitleBar(frame->Content())));
    updateButtons();
}

void ModalPopupWindow::updateButtons()
{
    m_backButton->setVisible(IsBackButtonVisible());
    if (auto* secondBack = m_contentArea->findChild<QToolButton*>(QString::fromLatin1(kSecondBackButton),
                                                                  Qt::FindDirectChildrenOnly)) {
        const bool shown = IsBackButtonVisible() && m_titleBar->isHidden();
        secondBack->setVisible(shown);
        secondBack->raise();
        applyContentMargins(m_contentLayout, m_innerMargin, shown ? secondBack->height() + 4 : 0);
    }
    m_closeButton->setVisible(!m_disableClosing);
    m_maximizeButton->setVisible(m_canMaximize);
}

void ModalPopupWindow::updateBoxGeometry()
{
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    QSize size;
    if (m_fixedContentSize.isValid()) {
        size = m_box->size().expandedTo(m_box->minimumSize());
    } else {
        const double share = m_largeMode ? 0.95 : 0.7;
        size = QSize(int(width() * share), int(height() * share)).expandedTo(QSize(320, 200)).boundedTo(this->size());
        m_box->resize(size);
    }
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}

bool ModalPopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        updateBoxGeometry();
    } else if (watched == m_box && event->type() == QEvent::MouseButtonPress) {
        // A press inside the box moves focus into the pop-up and never reaches the background.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !isAncestorOf(focused)) {
            QWidget* target = this;
            for (QWidget* child : m_contentArea->findChildren<QWidget*>()) {
                if ((child->focusPolicy() & Qt::ClickFocus) && child->isVisibleTo(this)) {
                    target = child;
                    break;
                }
            }
            target->setFocus(Qt::MouseFocusReason);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ModalPopupWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (Frame* frame = contentFrame(); frame && frame->CanGoBack()) {
        frame->GoBack();
        event->accept();
    } else if (!m_disableClosing) {
        CloseOverlay();
        event->accept();
    } else {
        event->ignore();
    }
}

void ModalPopupWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_disableClosing)
        CloseOverlay();
}

void ModalPopupWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 96));
    // A soft edge around the box in place of a cast shadow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(m_box->geometry().adjusted(-4, -4, 4, 4), 6, 6);
}

} // namespace vanrik
