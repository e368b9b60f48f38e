#include "app/project/MoveableFlyIn.h"

#include "app/project/FlyInStyles.h"
#include "app/project/Visual.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/FireAndForget.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vanrik {

MoveableFlyIn::MoveableFlyIn(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(FlyInStyles::StyleSheet());
}

MoveableFlyIn::MoveableFlyIn(std::shared_ptr<VisualModel> model, const QString& name, QWidget* parent)
    : MoveableFlyIn(parent)
{
    setObjectName(name);
    SetDataContext(std::move(model));
    m_content = new QVBoxLayout(this);
    m_content->setContentsMargins(0, 0, 0, 6);
    m_content->setSpacing(4);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("FlyInHandle"));
    m_content->addWidget(handle);
    SetDragHandle(handle);
    setFixedWidth(kPropertiesWidth);
}

MoveableFlyIn::~MoveableFlyIn()
{
    // Nothing may reach the subclass's controls or its model once they start to go.
    m_selectedBindings.Clear();
    m_bindings.Clear();
    m_kept.clear();
}

QToolButton* MoveableFlyIn::FlyInButton(QWidget* parent, const char* name, VanrikFontIcon::Glyph glyph, const QString& tip,
                                        bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

void MoveableFlyIn::FollowSelection(std::function<bool()> shown, const char* raised)
{
    const auto show = [this, shown = std::move(shown)] {
        SetVisualState(shown() ? QStringLiteral("Shown") : QStringLiteral("Hidden"));
    };
    if (m_model && m_model->GetServices().selection) {
        Keep(m_model->GetServices().selection->SelectionChanged.connect(
            [this, show, raised](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) {
                show();
                if (raised)
                    OnPropertyChanged(raised);
            }));
    }
    show();
}

void MoveableFlyIn::RaiseOnInputState(const char* property)
{
    if (!m_model)
        return;
    Keep(m_model->PropertyChanged.connect([this, property](const QString& name) {
        if (name == QLatin1String(VisualModel::InputStateProperty))
            OnPropertyChanged(property);
    }));
}

void MoveableFlyIn::SetDragHandle(QWidget* handle)
{
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    if (handle) {
        handle->installEventFilter(this);
        handle->setCursor(Qt::SizeAllCursor);
    }
}

Visual* MoveableFlyIn::page() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* visual = qobject_cast<Visual*>(w))
            return visual;
    }
    return nullptr;
}

double MoveableFlyIn::CoerceFlyIn(double x) const
{
    const Visual* visual = page();
    if (!visual)
        return 0;
    const double sidebar = m_model ? m_model->SidebarWidth() : 0;
    const double upper = visual->width() - sidebar - width() - kSidebarGap;
    const double lower = std::max(kMinRightMargin, x);
    return std::min(upper, lower);
}

void MoveableFlyIn::StackPanelMouseDown(QWidget* handle, QMouseEvent* event)
{
    if (!handle || event->button() != Qt::LeftButton)
        return;
    // The handle keeps the pointer while the button is held.
    m_dragging = true;
}

void MoveableFlyIn::StackPanelMouseMove(QWidget*, QMouseEvent* event)
{
    if (!m_dragging)
        return;
    Visual* visual = page();
    if (!visual || !m_model)
        return;
    const double x = visual->mapFromGlobal(event->globalPosition()).x();
    // The fly-in's centre follows the pointer.
    const double wanted = visual->width() - x - width() / 2.0;
    m_model->SetFlyInRightMargin(CoerceFlyIn(wanted));
}

void MoveableFlyIn::StackPanelMouseUp(QWidget* handle, QMouseEvent*)
{
    if (!handle)
        return;
    m_dragging = false;
    if (m_model)
        fireAndForget(m_model->SaveState());
}

bool MoveableFlyIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            StackPanelMouseDown(m_handle, static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            StackPanelMouseMove(m_handle, static_cast<QMouseEvent*>(event));
            return m_dragging;
        case QEvent::MouseButtonRelease:
            StackPanelMouseUp(m_handle, static_cast<QMouseEvent*>(event));
            return true;
        default:
            break;
        }
    } else if (watched == m_watchedPage && event->type() == QEvent::Resize) {
        pageResized();
    }
    return QWidget::eventFilter(watched, event);
}

void MoveableFlyIn::SetVisualState(const QString& state)
{
    m_state = state;
    setVisible(state == QLatin1String("Shown"));
}

void MoveableFlyIn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_state.isEmpty())
        m_state = QStringLiteral("Hidden");
    Visual* visual = page();
    if (visual && visual != m_watchedPage) {
        if (m_watchedPage)
            m_watchedPage->removeEventFilter(this);
        m_watchedPage = visual;
        visual->installEventFilter(this);
    }
}

void MoveableFlyIn::pageResized()
{
    // The stored margin itself is bounded: a margin a narrow page cut stays cut when the page grows again.
    if (m_model)
        m_model->SetFlyInRightMargin(CoerceFlyIn(m_model->FlyInRightMargin()));
}

} // namespace vanrik
