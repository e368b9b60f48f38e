#pragma once

#include "app/navigation/NavigationPage.h"
#include "utility/Signal.h"

namespace vanrik {

// The project properties window: the basic properties, the shareable overview, the element overview and the
// advanced operations. The overviews are not offered for Quillet projects, the advanced page not in viewer mode.
class ProjectPropertiesNavigation : public NavigationPage
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 1424553;

    explicit ProjectPropertiesNavigation(QWidget* parent = nullptr);
    ~ProjectPropertiesNavigation() override;

    qint64 WindowId() const override { return kWindowId; }
    QListWidget* Menu() const { return m_navMenu; }
    vanrik::Frame* ContentFrame() const { return m_contentFrame; }
    // Whether the menu offers the entry of the tag.
    bool IsEntryShown(const QString& tag) const;

private:
    void applyEntryVisibility();

    ScopedConnection m_navigationFailed;
};

} // namespace vanrik
