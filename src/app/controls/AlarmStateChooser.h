#pragma once

#include "data/service/IAlarmStateChooser.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <vector>



namespace vanrik {

class IMessageBoxService;

// The chooser's fly-out: a pop-up frame that reports when it closes by any means.
class AlarmStateFlyout : public QFrame
{
    Q_OBJECT
public:
    explicit AlarmStateFlyout(QWidget* parent = nullptr);
    std::function<void()> Closed;

protected:
    void hideEvent(QHideEvent* event) override;
};

// Asks which alarm state of a sensor or actuator is meant: coloured buttons in a fly-out next to the control
// that started the connection, or, without one, a message box. Used on the user-interface thread only.
class AlarmStateChooser : public QObject, public IAlarmStateChooser
{
    Q_OBJECT
public:
    explicit AlarmStateChooser(std::shared_ptr<IMessageBoxService> messageBox);
    ~AlarmStateChooser() override;

    QCoro::Task<std::shared_ptr<PlanElement>> ChooseAlarmState(std::shared_ptr<PlanElement> element, QObject* anchor,
                                                               std::shared_ptr<PlanElement> partner,
                                                               AnswerKind kind) override;

    // "Hauptalarm" for a main element and "Voralarm" for a child when the element has no alarm-state text.
    static QString Caption(const PlanElement& element);

    AlarmStateFlyout* OpenFlyout() const { return m_flyout; }
    // The answer buttons of the open fly-out, in alarm-state order.
    QList<QPushButton*> AnswerButtons() const;
    QPushButton* CancelButton() const { return m_cancel; }

    void ButtonMain_Click(QPushButton* button);
    void CancelChoice();
    void CloseFlyout();

Q_SIGNALS:
    void Answered(int kind, std::shared_ptr<vanrik::PlanElement> answer);

private:
    void CreateFlyout(const std::shared_ptr<PlanElement>& element, QWidget* anchorWidget, const QRect& anchorRect,
                      const std::shared_ptr<PlanElement>& partner);
    void answer(AnswerKind kind, const std::shared_ptr<PlanElement>& value);
    void answerPending(const std::vector<AnswerKind>& kinds, const std::shared_ptr<PlanElement>& value);

    std::shared_ptr<IMessageBoxService> m_messageBox;
    QPointer<AlarmStateFlyout> m_flyout;
    QPointer<QPushButton> m_cancel;
    std::map<AnswerKind, bool> m_pending;
};

} // namespace vanrik
