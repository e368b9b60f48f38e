#pragma once

#include "utility/Signal.h"

#include <QWidget>
#include <memory>
#include <stop_token>

class QProgressBar;
class QPushButton;

namespace vanrik {

class ProgressReporter;

// The progress bar shown in a pop-up while a project opens: follows a progress reporter and offers a
// cancel button while the operation can be stopped.
class PopupProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit PopupProgressBar(QWidget* parent = nullptr);

    void MakeOperationCancellable(std::weak_ptr<std::stop_source> source);
    void ClearCancellationSource();
    void SetProgressIndicator(std::shared_ptr<ProgressReporter> progress);
    bool IsShownOnce() const { return m_shown; }

Q_SIGNALS:
    void ShownOnce();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    ScopedConnection m_progressChanged;
    std::weak_ptr<std::stop_source> m_source;
    std::shared_ptr<ProgressReporter> m_progress;
    bool m_shown = false;
};

} // namespace vanrik
