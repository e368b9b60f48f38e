#include "app/settings/LicenseNotice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

LicenseNotice::LicenseNotice(const QString& name, const QString& licenseText, const QString& copyrightNotice,
                             QWidget* parent)
    : QWidget(parent), m_copyright(new QLabel(this)), m_text(new QLabel(licenseText, this))
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {m_copyright, m_text}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    m_copyright->setObjectName(QStringLiteral("CopyrightNotice"));
    m_text->setObjectName(QStringLiteral("LicenseText"));
    SetCopyrightNotice(copyrightNotice);
}

QString LicenseNotice::CopyrightNotice() const
{
    return m_copyright->text();
}

void LicenseNotice::SetCopyrightNotice(const QString& notice)
{
    m_copyright->setText(notice);
    m_copyright->setHidden(notice.isEmpty());
}

QString LicenseNotice::LicenseText() const
{
    return m_text->text();
}

} // namespace vanrik
