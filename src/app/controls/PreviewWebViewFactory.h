#pragma once

#include "app/controls/IPreviewWebView.h"

#include <functional>
#include <memory>

namespace vanrik {

// Where the properties windows get their preview. The program registers the browser's preview at start; tests
// and builds without the browser get none.
class PreviewWebViewFactory
{
public:
    using Factory = std::function<std::unique_ptr<IPreviewWebView>(QWidget* parent)>;

    static void SetFactory(Factory factory);
    // None without a registered factory.
    static std::unique_ptr<IPreviewWebView> Create(QWidget* parent);
};

} // namespace vanrik
