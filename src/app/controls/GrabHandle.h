#pragma once

#include <QWidget>

namespace vanrik {

// The drawing of a handle to drag by: a short rounded bar.
class GrabHandle : public QWidget
{
    Q_OBJECT

public:
    explicit GrabHandle(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(40, 12); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vanrik
