#pragma once

#include "app/navigation/NavigationPage.h"
#include "utility/Signal.h"

#include <memory>

namespace vanrik {

class ExportNavigationVM;

// The export window: the matrix and list exports (or a Quillet project's simplified matrix), the plan PDFs, the
// CSV lists and the JSON export, each a section of the menu. CSV and JSON are not offered in viewer mode nor for a
// Quillet project.
class ExportNavigation : public NavigationPage
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 19835;

    explicit ExportNavigation(QWidget* parent = nullptr);
    ~ExportNavigation() override;

    qint64 WindowId() const override { return kWindowId; }
    QListWidget* Menu() const { return m_navMenu; }
    vanrik::Frame* ContentFrame() const { return m_contentFrame; }
    const std::shared_ptr<ExportNavigationVM>& ViewModel() const { return m_vm; }
    bool IsEntryShown(const QString& tag) const;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void applyEntryVisibility();

    std::shared_ptr<ExportNavigationVM> m_vm;
    ScopedConnection m_navigationFailed;
    ScopedConnection m_changed;
};

} // namespace vanrik
