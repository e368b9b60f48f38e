#include "app/navigation/OverlayHelper.h"

#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
ModalPopupWindow* newPopup(QWidget* host, const QString& title, bool disableClosing)
{
    auto* popup = new ModalPopupWindow(host);
    popup->SetWindowTitle(title);
    popup->SetTitelBarColor(VanrikColor::FromString(QString::fromUtf16(ModalPopupWindow::kDefaultTitleBarColor), 255));
    popup->SetDisableClosing(disableClosing);
    return popup;
}

void showOnTop(ModalPopupWindow* popup)
{
    popup->raise();
    popup->show();
    popup->setFocus(Qt::OtherFocusReason);
}
} // namespace

ModalPopupWindow* OverlayHelper::AddFrameOverlay(QWidget* host, const PageType& type, std::any parameter,
                                                 const QString& title, bool disableClosing)
{
    if (!type.IsValid())
        throw ArgumentNullError(QStringLiteral("type"));
    if (!host)
        throw ArgumentNullError(QStringLiteral("host"));
    auto* frame = new Frame();
    ModalPopupWindow* popup = newPopup(host, title, disableClosing);
    popup->SetWindowContent(frame);
    showOnTop(popup);
    if (parameter.has_value())
        FrameExtensions::NavigateWithParameter(frame, type, std::move(parameter));
    else
        frame->Navigate(type);
    return popup;
}

ModalPopupWindow* OverlayHelper::AddFixedSizeOverlay(QWidget* content, QWidget* host, const QString& title,
                                                     bool disableClosing, std::optional<QMargins> innerMargin)
{
    if (!content)
        throw ArgumentNullError(QStringLiteral("content"));
    if (!host)
        throw ArgumentNullError(QStringLiteral("host"));
    ModalPopupWindow* popup = newPopup(host, title, disableClosing);
    popup->SetWindowContent(content);
    if (innerMargin)
        popup->SetInnerMargin(*innerMargin);
    const QSize size = content->minimumSize() == content->maximumSize() ? content->minimumSize() : content->sizeHint();
    popup->SetContentSize(size.width(), size.height());
    showOnTop(popup);
    return popup;
}

void OverlayHelper::RemoveAllOverlays(QWidget* host)
{
    if (!host)
        return;
    const auto popups = host->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly);
    for (ModalPopupWindow* popup : popups)
        popup->CloseOverlay();
}

} // namespace vanrik
