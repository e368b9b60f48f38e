#pragma once

#include "utility/ObservableObject.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace vanrik {

class IExplorerService;
class Logo;

// The brand mark scaled into its space, with a hidden shortcut: releasing the pointer on it while exactly
// Control and Shift are held opens the per-user data folder in the file manager. A failure while it is built is
// reported to crash reporting and raised again.
class AnnotatedLogo : public QWidget, public ObservableObject
{
    Q_OBJECT

public:
    static constexpr QStringView ShowTextProperty = u"ShowText";

    // With the explorer service of the application's current provider.
    explicit AnnotatedLogo(QWidget* parent = nullptr);
    AnnotatedLogo(std::shared_ptr<IExplorerService> explorer, QWidget* parent = nullptr);
    ~AnnotatedLogo() override;

    bool ShowText() const { return m_showText; }
    void SetShowText(bool value);
    vanrik::Logo* Logo() const { return m_logo; }

    // The shortcut; the modifiers are those of the release.
    QCoro::Task<void> Logo_PointerReleased(Qt::KeyboardModifiers modifiers);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<IExplorerService> m_explorer;
    vanrik::Logo* m_logo = nullptr;
    bool m_showText = false;
    ScopedConnection m_selfConnection;
};

} // namespace vanrik
