#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace vanrik {

// A licence's wording under an optional copyright line; the licences that name their copyright holder take the
// line from their component.
class LicenseNotice : public QWidget
{
    Q_OBJECT
public:
    QString CopyrightNotice() const;
    void SetCopyrightNotice(const QString& notice);
    QString LicenseText() const;

protected:
    LicenseNotice(const QString& name, const QString& licenseText, const QString& copyrightNotice, QWidget* parent);

private:
    QLabel* m_copyright;
    QLabel* m_text;
};

} // namespace vanrik
