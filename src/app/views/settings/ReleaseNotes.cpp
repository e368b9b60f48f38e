#include "app/views/settings/ReleaseNotes.h"

#include "app/controls/VanrikWebViewFactory.h"
#include "app/views/ModalPopupWindow.h"

#include <QVBoxLayout>

namespace vanrik {

ReleaseNotes::ReleaseNotes(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ReleaseNotes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new QWidget(this);
    m_root->setObjectName(QStringLiteral("RootPanel"));
    auto* rootLayout = new QVBoxLayout(m_root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_webView = VanrikWebViewFactory::Create();
    if (m_webView && m_webView->Widget()) {
        m_webView->Widget()->setParent(m_root);
        rootLayout->addWidget(m_webView->Widget());
    }
    layout->addWidget(m_root);
    connect(this, &Page::Loaded, this, [this] { ModalPopupWindow::SetTitle(this, qtTrId("ReleaseNotes_Title")); });
}

ReleaseNotes::~ReleaseNotes()
{
    ReleaseContent();
}

void ReleaseNotes::ReleaseContent()
{
    const auto children = m_root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        m_root->layout()->removeWidget(child);
        child->setParent(nullptr);
    }
    // The browser's widget belongs to the view object, which ends here.
    m_webView.reset();
}

} // namespace vanrik
