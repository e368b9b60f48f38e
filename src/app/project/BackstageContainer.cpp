#include "app/project/BackstageContainer.h"

#include "app/AppServices.h"
#include "app/project/BackstageView.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vanrik {

namespace {
// The view's share of the page; the rest is backdrop.
constexpr double kViewShare = 0.7;
constexpr int kMinViewWidth = 640;
} // namespace

BackstageContainer::BackstageContainer(QWidget* parent, std::shared_ptr<VisualModel> model,
                                       std::shared_ptr<BackstageViewModel> viewModel,
                                       std::shared_ptr<CreateBackupVM> backup)
    : QWidget(parent), m_model(model ? std::move(model) : AppServices::Require<VisualModel>()),
      m_view(new BackstageView(std::move(viewModel), std::move(backup), this))
{
    setObjectName(QStringLiteral("BackstageContainer"));
    connect(m_view, &BackstageView::CloseProject, this, &BackstageContainer::CloseProject);
    connect(m_view, &BackstageView::CloseApplication, this, &BackstageContainer::CloseApplication);
    m_changed = m_model->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(VisualModel::ShowBackstageProperty))
            follow();
    });
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    hide();
    follow();
}

BackstageContainer::~BackstageContainer() = default;

void BackstageContainer::follow()
{
    if (m_model->ShowBackstage()) {
        m_state = QStringLiteral("Showing");
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        layoutView();
        show();
        raise();
        m_view->setFocus(Qt::TabFocusReason);
    } else {
        m_state = QStringLiteral("Hidden");
        hide();
    }
}

void BackstageContainer::layoutView()
{
    const int width = std::min(this->width(), std::max(kMinViewWidth, int(this->width() * kViewShare)));
    m_view->setGeometry(0, 0, width, height());
}

bool BackstageContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutView();
    }
    return QWidget::eventFilter(watched, event);
}

void BackstageContainer::mousePressEvent(QMouseEvent* event)
{
    // A press on the backdrop closes the backstage; otherwise it is left to the page below.
    if (m_model->ShowBackstage()) {
        m_model->SetShowBackstage(false);
        event->accept();
    } else {
        event->ignore();
    }
}

void BackstageContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace vanrik
