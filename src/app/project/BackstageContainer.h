#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>

namespace vanrik {

class BackstageView;
class BackstageViewModel;
class CreateBackupVM;
class VisualModel;

// Lays the backstage over the project page while the visual model's ShowBackstage is set: the view on the left,
// a dimmed backdrop over the rest that closes it when pressed. Passes the view's two close requests on.
class BackstageContainer : public QWidget
{
    Q_OBJECT
public:
    // Covers `parent` and follows its size. Without services it resolves the open project's.
    explicit BackstageContainer(QWidget* parent, std::shared_ptr<VisualModel> model = nullptr,
                                std::shared_ptr<BackstageViewModel> viewModel = nullptr,
                                std::shared_ptr<CreateBackupVM> backup = nullptr);
    ~BackstageContainer() override;

    BackstageView* View() const { return m_view; }
    // "Showing" or "Hidden".
    QString VisualState() const { return m_state; }

Q_SIGNALS:
    void CloseProject();
    void CloseApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void layoutView();

    std::shared_ptr<VisualModel> m_model;
    BackstageView* m_view;
    QString m_state = QStringLiteral("Hidden");
    ScopedConnection m_changed;
};

} // namespace vanrik
