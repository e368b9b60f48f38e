#pragma once

#include "app/navigation/PageType.h"

#include <QMargins>
#include <QString>
#include <any>
#include <optional>

class QWidget;

namespace vanrik {

class ModalPopupWindow;

// Adds in-window pop-ups to a host panel and removes them; the last added lies on top.
class OverlayHelper
{
public:
    // A pop-up whose frame shows the page.
    static ModalPopupWindow* AddFrameOverlay(QWidget* host, const PageType& type, std::any parameter,
                                             const QString& title, bool disableClosing);
    // A pop-up fixed to the content's size (its fixed size, else its size hint) plus the title bar.
    static ModalPopupWindow* AddFixedSizeOverlay(QWidget* content, QWidget* host, const QString& title,
                                                 bool disableClosing,
                                                 std::optional<QMargins> innerMargin = std::nullopt);
    static void RemoveAllOverlays(QWidget* host);
};

} // namespace vanrik
