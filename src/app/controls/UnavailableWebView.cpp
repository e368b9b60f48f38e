#include "app/controls/UnavailableWebView.h"


#include <QLabel>

namespace vanrik {

UnavailableWebView::UnavailableWebView()
{
    m_label = new QLabel(qtTrId("ScannerButton_WebViewUnavailable"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
}

UnavailableWebView::~UnavailableWebView()
{
    // Once placed in a layout the label belongs to its parent.
    if (m_label && !m_label->parent())
        delete m_label;
}

QWidget* UnavailableWebView::Widget()
{
    return m_label;
}

} // namespace vanrik
