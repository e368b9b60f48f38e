#include "app/controls/PreviewWebViewFactory.h"

namespace vanrik {

namespace {

PreviewWebViewFactory::Factory& factory()
{
    static PreviewWebViewFactory::Factory f;
    return f;
}

} // namespace

void PreviewWebViewFactory::SetFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<IPreviewWebView> PreviewWebViewFactory::Create(QWidget* parent)
{
    return factory() ? factory()(parent) : nullptr;
}

} // namespace vanrik
