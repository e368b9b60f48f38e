#pragma once

#include <QKeyEvent>
#include <QList>
#include <QWidget>

namespace vanrik::test {

// A page that records the keys its children let travel on.
class KeySink : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

} // namespace vanrik::test
