#pragma once

#include "utility/Signal.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;

namespace vanrik {

class IErrorCheckingListVM;

// How many findings the project checker lists, as a number in a frame; gone while there are none. The frame
// goes in zen mode, the number stays.
class WarningNumber : public QWidget
{
    Q_OBJECT

public:
    explicit WarningNumber(QWidget* parent = nullptr);
    ~WarningNumber() override;

    const std::shared_ptr<IErrorCheckingListVM>& ErrorCheckingList() const noexcept { return m_list; }
    void SetErrorCheckingList(std::shared_ptr<IErrorCheckingListVM> list);

    bool BadgeVisible() const;
    bool FrameVisible() const;
    QString NumberText() const;

private:
    void updateCount();
    void updateFrame();

    std::shared_ptr<IErrorCheckingListVM> m_list;
    QFrame* m_badge = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_number = nullptr;
    ScopedConnection m_propertyConnection;
    ScopedConnection m_findingsConnection;
};

} // namespace vanrik
