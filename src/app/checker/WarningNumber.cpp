#include "app/checker/WarningNumber.h"

#include "data/viewmodel/checker/IErrorCheckingListVM.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace vanrik {

WarningNumber::WarningNumber(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_badge = new QFrame(this);
    outer->addWidget(m_badge);
    auto* badgeLayout = new QHBoxLayout(m_badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(m_badge);
    m_frame->setObjectName(QStringLiteral("WarningNumberFrame"));
    m_frame->setStyleSheet(QStringLiteral("#WarningNumberFrame { border: 1px solid #F79522; border-radius: 8px; }"));
    badgeLayout->addWidget(m_frame);
    auto* frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(5, 1, 5, 1);
    m_number = new QLabel(m_frame);
    m_number->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(m_number);
    m_frame->setProperty("frameShown", true);
    m_badge->setVisible(false);
}

WarningNumber::~WarningNumber() = default;

void WarningNumber::SetErrorCheckingList(std::shared_ptr<IErrorCheckingListVM> list)
{
    m_propertyConnection.disconnect();
    m_findingsConnection.disconnect();
    m_list = std::move(list);
    if (!m_list)
        return; // without a list the badge keeps its last state
    m_propertyConnection = m_list->PropertyChanged.connect([this](const QString& name) {
        if (name.isEmpty() || name == QLatin1String(IErrorCheckingListVM::BindableProjectErrorsProperty))
            updateCount();
        if (name.isEmpty() || name == QLatin1String(IErrorCheckingListVM::ZenModeProperty))
            updateFrame();
    });
    m_findingsConnection = m_list->FindingsChanged.connect([this] { updateCount(); });
    updateCount();
    updateFrame();
}

void WarningNumber::updateCount()
{
    if (!m_list)
        return;
    const int count = m_list->BindableProjectErrorsCount();
    m_number->setText(QString::number(count));
    m_badge->setVisible(count > 0);
}

void WarningNumber::updateFrame()
{
    if (!m_list)
        return;
    // Zen mode keeps only the bare number.
    m_frame->setFrameShape(m_list->ZenMode() ? QFrame::NoFrame : QFrame::StyledPanel);
    m_frame->setStyleSheet(m_list->ZenMode()
                               ? QString()
                               : QStringLiteral("#WarningNumberFrame { border: 1px solid #F79522; border-radius: 8px; }"));
    m_frame->setProperty("frameShown", !m_list->ZenMode());
}

bool WarningNumber::BadgeVisible() const
{
    return !m_badge->isHidden();
}

bool WarningNumber::FrameVisible() const
{
    return m_frame->property("frameShown").toBool();
}

QString WarningNumber::NumberText() const
{
    return m_number->text();
}

} // namespace vanrik
