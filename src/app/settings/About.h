#pragma once

#include "app/navigation/Page.h"
#include "app/navigation/PageType.h"
#include "utility/Signal.h"

class QListWidget;
class QToolButton;

namespace vanrik {

class Frame;

// The about pages: details of the build, the open-source notices and, for reading, both disclaimers.
class About : public Page
{
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

    // The page a menu tag shows; the details for any tag it does not know.
    static PageType PageForTag(const QString& tag);

    QListWidget* Menu() const { return m_menu; }
    // Enabled while the frame that shows this page can go back.
    QToolButton* BackButton() const { return m_back; }
    void BackRequested();
    vanrik::Frame* ContentFrame() const { return m_frame; }

private:
    void onSelectionChanged();
    void refreshBack();

    QListWidget* m_menu = nullptr;
    QToolButton* m_back = nullptr;
    vanrik::Frame* m_frame = nullptr;
    ScopedConnection m_navigationFailed;
};

} // namespace vanrik
