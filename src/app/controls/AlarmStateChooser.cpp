#include "app/controls/AlarmStateChooser.h"

#include "app/controls/UiHelpers.h"
#include "app/converters/PlanElementIconConverter.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IMessageBoxService.h"
#include "uicomponents/AsTyped.h"
#include "uicomponents/VanrikColorExtensions.h"
#include "utility/Errors.h"

#include <QBoxLayout>
#include <QCoroSignal>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vanrik {

namespace {

const QString kTitle = QStringLiteral("Was soll verknüpft werden?");

QString question(const PlanElement& element)
{
    const bool sensor = dynamic_cast<const Sensor*>(&element) != nullptr;
    return QStringLiteral("Welchen Alarmzustand dieser %1 möchten Sie verknüpfen?")
        .arg(sensor ? QStringLiteral("Quelle") : QStringLiteral("Senke"));
}

bool connectedTo(const PlanElement& alarmState, const std::shared_ptr<PlanElement>& partner)
{
    return partner && alarmState.IsConnected({partner});
}

// The anchor's place on the screen; empty for an object that is not shown.
QRect anchorRect(QObject* anchor, QWidget*& anchorWidget)
{
    anchorWidget = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(anchor)) {
        anchorWidget = widget;
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    if (auto* item = qobject_cast<QGraphicsObject*>(anchor)) {
        if (!item->scene() || item->scene()->views().isEmpty())
            return QRect();
        QGraphicsView* view = item->scene()->views().first();
        anchorWidget = view;
        const QRect inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    return QRect();
}

} // namespace

AlarmStateFlyout::AlarmStateFlyout(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("AlarmStateFlyout"));
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_DeleteOnClose);
}

void AlarmStateFlyout::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (auto closed = std::move(Closed)) {
        Closed = nullptr;
        closed();
    }
}

AlarmStateChooser::AlarmStateChooser(std::shared_ptr<IMessageBoxService> messageBox)
    : m_messageBox(std::move(messageBox))
{
}

AlarmStateChooser::~AlarmStateChooser()
{
    if (m_flyout) {
        m_flyout->Closed = nullptr;
        delete m_flyout;
    }
}

QString AlarmStateChooser::Caption(const PlanElement& element)
{
    if (element.AlarmState() && !element.AlarmState()->isEmpty())
        return *element.AlarmState();
    return element.Parent() ? QStringLiteral("Voralarm") : QStringLiteral("Hauptalarm");
}

QList<QPushButton*> AlarmStateChooser::AnswerButtons() const
{
    QList<QPushButton*> buttons;
    if (!m_flyout)
        return buttons;
    for (QPushButton* button : m_flyout->findChildren<QPushButton*>())
        if (button != m_cancel)
            buttons.append(button);
    return buttons;
}

QCoro::Task<std::shared_ptr<PlanElement>> AlarmStateChooser::ChooseAlarmState(std::shared_ptr<PlanElement> element,
                                                                              QObject* anchor,
                                                                              std::shared_ptr<PlanElement> partner,
                                                                              AnswerKind kind)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    if (element->Children().Count() == 0)
        co_return element;
    const auto firstChild = element->Children().items().front();

    QWidget* anchorWidget = nullptr;
    const QRect rect = anchorRect(anchor, anchorWidget);
    if (!anchorWidget) {
        // Escape or closing the box means "none", never the main alarm.
        if (!m_messageBox)
            co_return std::shared_ptr<PlanElement>();
        const MessageBoxResult result = co_await m_messageBox->ShowYesNoCancel(
            question(*element), kTitle, Caption(*firstChild), Caption(*element), QStringLiteral("Abbrechen"));
        if (result == MessageBoxResult::Yes)
            co_return firstChild;
        if (result == MessageBoxResult::No)
            co_return element;
        co_return std::shared_ptr<PlanElement>();
    }

    AnswerKind slot = kind;
    if (kind != AnswerKind::PlanElement) {
        if (std::dynamic_pointer_cast<Sensor>(element))
            slot = AnswerKind::Sensor;
        else if (std::dynamic_pointer_cast<Actor>(element))
            slot = AnswerKind::Actuator;
        else
            throw InvalidOperationError(QStringLiteral("Unknown type of PlanElement"));
    } else if (!std::dynamic_pointer_cast<Sensor>(element) && !std::dynamic_pointer_cast<Actor>(element)) {
        throw InvalidOperationError(QStringLiteral("Unknown type of PlanElement"));
    }
    // A new question of the same kind ends the earlier one unanswered.
    if (m_pending[slot]) {
        m_pending[slot] = false;
        Q_EMIT Answered(int(slot), nullptr);
    }
    CreateFlyout(element, anchorWidget, rect, partner);
    m_pending[slot] = true;
    QPointer<AlarmStateChooser> self(this);
    while (true) {
        auto [answeredKind, value] = co_await qCoro(this, &AlarmStateChooser::Answered);
        if (AnswerKind(answeredKind) == slot)
            co_return value;
    }
}

void AlarmStateChooser::CreateFlyout(const std::shared_ptr<PlanElement>& element, QWidget* anchorWidget,
                                     const QRect& anchorRect, const std::shared_ptr<PlanElement>& partner)
{
    CloseFlyout();
    auto* flyout = new AlarmStateFlyout(anchorWidget ? anchorWidget->window() : nullptr);
    m_flyout = flyout;
    auto* grid = new QGridLayout(flyout);
    grid->setAlignment(Qt::AlignVCenter);

    auto* icon = new QLabel(flyout);
    PlanElementIconConverter iconConverter;
    const QVariant picture = iconConverter.Convert(QVariant::fromValue(element->ElementType()));
    if (picture.isValid())
        icon->setPixmap(QPixmap::fromImage(picture.value<QImage>().scaledToWidth(32, Qt::SmoothTransformation)));
    icon->setFixedWidth(32);
    icon->setContentsMargins(0, 0, 5, 0);
    grid->addWidget(icon, 0, 0, Qt::AlignRight);

    auto* title = new QLabel(kTitle, flyout);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    auto* text = new QLabel(question(*element), flyout);
    text->setWordWrap(true);
    text->setContentsMargins(0, 10, 1, 10);
    grid->addWidget(text, 1, 0, 1, 2);

    const auto alarmStates = element->SelfAndChildren();
    auto* buttons = new QBoxLayout(alarmStates.size() <= 3 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (const auto& alarmState : alarmStates) {
        auto* button = new QPushButton(AsTyped::Caption(Caption(*alarmState)), flyout);
        UiHelpers::SetDataContext(button, QVariant::fromValue(alarmState));
        button->setMinimumWidth(120);
        QString style;
        if (const auto* sensor = dynamic_cast<const Sensor*>(alarmState.get())) {
            const VanrikColor background = sensor->AlarmStateColor();
            const VanrikColor foreground = background.IdealTextColor();
            style += QStringLiteral("background-color: %1; color: %2;")
                         .arg(VanrikColorExtensions::ToColor(background).name(QColor::HexArgb),
                              VanrikColorExtensions::ToColor(foreground).name(QColor::HexArgb));
        }
        if (connectedTo(*alarmState, partner))
            style += QStringLiteral("border: 2px solid black;");
        if (!style.isEmpty())
            button->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style));
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonMain_Click(button); });
        buttons->addWidget(button);
        buttons->setContentsMargins(5, 5, 5, 5);
    }
    grid->addLayout(buttons, 2, 0, 1, 2, Qt::AlignHCenter);

    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), flyout);
    m_cancel->setMinimumWidth(120);
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelChoice(); });
    grid->addWidget(m_cancel, 3, 0, 1, 2, Qt::AlignRight);

    flyout->Closed = [this] { CancelChoice(); };
    flyout->adjustSize();
    // Above the anchor, centred on it.
    flyout->show();
    flyout->move(anchorRect.center().x() - flyout->width() / 2, anchorRect.top() - flyout->height());
}

void AlarmStateChooser::answer(AnswerKind kind, const std::shared_ptr<PlanElement>& value)
{
    Q_EMIT Answered(int(kind), value);
}

void AlarmStateChooser::ButtonMain_Click(QPushButton* button)
{
    const QVariant context = button ? button->property(UiHelpers::kDataContext) : QVariant();
    const auto chosen = context.value<std::shared_ptr<PlanElement>>();
    std::vector<AnswerKind> kinds;
    if (std::dynamic_pointer_cast<Sensor>(chosen))
        kinds = {AnswerKind::Sensor, AnswerKind::PlanElement};
    else if (std::dynamic_pointer_cast<Actor>(chosen))
        kinds = {AnswerKind::Actuator, AnswerKind::PlanElement};
    answerPending(kinds, chosen);
}

void AlarmStateChooser::CancelChoice()
{
    answerPending({AnswerKind::Actuator, AnswerKind::Sensor, AnswerKind::PlanElement}, nullptr);
}

void AlarmStateChooser::answerPending(const std::vector<AnswerKind>& kinds, const std::shared_ptr<PlanElement>& value)
{
    // Each question is answered once: its slot is cleared and the fly-out closed before the answer goes out.
    std::vector<AnswerKind> due;
    for (AnswerKind kind : kinds) {
        if (m_pending[kind]) {
            m_pending[kind] = false;
            due.push_back(kind);
        }
    }
    CloseFlyout();
    for (AnswerKind kind : due)
        answer(kind, value);
}

void AlarmStateChooser::CloseFlyout()
{
    if (!m_flyout)
        return;
    AlarmStateFlyout* flyout = m_flyout;
    m_flyout = nullptr;
    flyout->Closed = nullptr;
    flyout->close();
}

} // namespace vanrik
