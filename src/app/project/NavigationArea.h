#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>

class QToolButton;

namespace vanrik {

class VisualModel;

// Six buttons over the plan that pan it and zoom it; shown only while the user has switched them on.
class NavigationArea : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationArea(std::shared_ptr<VisualModel> model, QWidget* parent = nullptr);

    // "Shown" or "Hidden".
    QString VisualState() const { return m_state; }
    void UpdateStateFromVM();
    // By object name: "MoveLeft", "MoveUp", "MoveDown", "MoveRight", "ZoomIn", "ZoomOut".
    QToolButton* Button(const QString& name) const;

private:
    std::shared_ptr<VisualModel> m_model;
    QString m_state;
    ScopedConnection m_modelChanged;
};

} // namespace vanrik
