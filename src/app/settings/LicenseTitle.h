#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace vanrik {

// The title line of an open-source component: its name and a link to its home.
class LicenseTitle : public QWidget
{
    Q_OBJECT
public:
    LicenseTitle(const QString& libraryName, const QUrl& target, QWidget* parent = nullptr);

    QString LibraryName() const { return m_libraryName; }
    QUrl Target() const { return m_target; }
    QLabel* Name() const { return m_name; }
    QLabel* Link() const { return m_link; }

private:
    QString m_libraryName;
    QUrl m_target;
    QLabel* m_name;
    QLabel* m_link;
};

} // namespace vanrik
