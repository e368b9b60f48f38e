#pragma once

#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

namespace vanrik {

// A menu entry that shows any widget in place of a text.
class CustomMenuFlyoutContentItem : public QWidgetAction
{
    Q_OBJECT
public:
    explicit CustomMenuFlyoutContentItem(QObject* parent = nullptr);

    QWidget* Content() const { return m_content; }
    // The entry takes the widget; a previous one is deleted.
    void SetContent(QWidget* content);

private:
    QPointer<QWidget> m_content;
};

} // namespace vanrik
