#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vanrik {

// A titled group of the settings page: heading, description and the content below.
class SettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsSection(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    QString Description() const;
    void SetDescription(const QString& description);
    QWidget* Child() const { return m_child; }
    // The section takes the content as its child; a previous content is deleted.
    void SetChild(QWidget* child);

private:
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_child = nullptr;
};

} // namespace vanrik
