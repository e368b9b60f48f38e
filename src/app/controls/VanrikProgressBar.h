#pragma once

#include "app/services/IProgressBar.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <stop_token>

class QLabel;
class QPushButton;

namespace vanrik {

class ProgressRing;
class ProgressReporter;

// The progress of one long operation: a ring with texts and, when the operation can be cancelled, a cancel
// button. The button and the booster texts are fixed when the bar is first shown.
class VanrikProgressBar : public QWidget, public IProgressBar
{
    Q_OBJECT

public:
    explicit VanrikProgressBar(QWidget* parent = nullptr);
    ~VanrikProgressBar() override;

    bool IsLoaded() const override { return m_loaded; }
    void SetBoosterMode(bool value) override { m_boosterMode = value; }
    bool BoosterMode() const override { return m_boosterMode; }
    void MakeOperationCancellable(std::weak_ptr<std::stop_source> source) override;
    void ClearCancellationSource() override { m_source.reset(); }
    // Fails for a missing reporter. Reports may come from any thread; the ring changes on this one.
    void SetProgressIndicator(std::shared_ptr<ProgressReporter> prog) override;
    // The cancel button's work: one request, then the source is forgotten.
    void Cancel();

    vanrik::ProgressRing* Ring() const { return m_ring; }
    QPushButton* CancelButton() const { return m_cancel; }
    QLabel* NormalText() const { return m_normalText; }
    QLabel* BoosterTextTop() const { return m_boosterTop; }
    QLabel* BoosterTextBottom() const { return m_boosterBottom; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void firstUpdate();
    void report(double value);

    bool m_boosterMode = false;
    bool m_loaded = false;
    std::weak_ptr<std::stop_source> m_source;
    std::shared_ptr<ProgressReporter> m_progress;
    ScopedConnection m_progressConnection;
    vanrik::ProgressRing* m_ring = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_normalText = nullptr;
    QLabel* m_boosterTop = nullptr;
    QLabel* m_boosterBottom = nullptr;
};

} // namespace vanrik
