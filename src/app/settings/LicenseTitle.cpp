#include "app/settings/LicenseTitle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vanrik {

LicenseTitle::LicenseTitle(const QString& libraryName, const QUrl& target, QWidget* parent)
    : QWidget(parent), m_libraryName(libraryName), m_target(target), m_name(new QLabel(libraryName, this)),
      m_link(new QLabel(this))
{
    setObjectName(QStringLiteral("LicenseTitle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 0);
    m_name->setObjectName(QStringLiteral("LibraryName"));
    m_name->setTextFormat(Qt::PlainText);
    QFont font = m_name->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    m_name->setFont(font);
    const QString address = target.toString();
    m_link->setObjectName(QStringLiteral("Target"));
    m_link->setTextFormat(Qt::RichText);
    m_link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
    m_link->setOpenExternalLinks(true);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setAccessibleName(libraryName);
    row->addWidget(m_name);
    row->addWidget(m_link);
    row->addStretch(1);
}

} // namespace vanrik
