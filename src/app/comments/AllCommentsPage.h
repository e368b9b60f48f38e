#pragma once

#include "app/comments/CommentsList.h"
#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/model/PlanLocation.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <optional>

namespace vanrik {

class IMessageBoxService;

// The comments window: every comment of the project in one list, optionally scrolled to one comment and with a
// plan position already in the input. New comments written here belong to the project.
class AllCommentsPage : public Page, public IWindowAwarePage
{
    Q_OBJECT

public:
    static constexpr const char* ScrollToCommentIdProperty = "ScrollToCommentId";
    static constexpr const char* PrepopulateLocationProperty = "PrepopulateLocation";
    static constexpr qint64 kWindowId = 6000006;

    explicit AllCommentsPage(QWidget* parent = nullptr);
    AllCommentsPage(CommentsList::Services services, QWidget* parent = nullptr);
    ~AllCommentsPage() override;

    const NText& ScrollToCommentId() const noexcept { return m_scrollToCommentId; }
    void SetScrollToCommentId(NText value);
    const std::optional<PlanLocation>& PrepopulateLocation() const noexcept { return m_prepopulateLocation; }
    void SetPrepopulateLocation(std::optional<PlanLocation> value);

    VanrikWindow* CurrentWindow() const override { return m_window; }
    void SetCurrentWindow(VanrikWindow* window) override { m_window = window; }

    CommentsList* List() const { return m_list; }
    Signal<const QString&> PropertyChanged;

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    CommentsList* m_list = nullptr;
    NText m_scrollToCommentId;
    std::optional<PlanLocation> m_prepopulateLocation;
    VanrikWindow* m_window = nullptr;
    std::shared_ptr<IMessageBoxService> m_messages;
    bool m_registered = false;
};

} // namespace vanrik
