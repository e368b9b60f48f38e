#pragma once

#include "app/controls/IVanrikPreviewWebView.h"

#include <functional>
#include <memory>

class QWidget;

namespace vanrik {

// Where the export pages get their preview. The program registers the embedded browser's at start; tests register
// their own; without one the pages get a preview that counts as crashed (nothing to print, no overlay).
class VanrikPreviewWebViewFactory
{
public:
    // Makes a preview whose widget the parent owns.
    using Factory = std::function<IVanrikPreviewWebView*(QWidget* parent)>;

    static void SetFactory(Factory factory);
    static Factory GetFactory();
    static IVanrikPreviewWebView* Create(QWidget* parent);
};

} // namespace vanrik
