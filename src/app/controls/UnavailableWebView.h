#pragma once

#include "app/controls/IVanrikWebView.h"

#include <QPointer>

#include <QLabel>

namespace vanrik {

// Stands where no browser can be set up: it counts as crashed, so hosts post nothing, and it says why.
class UnavailableWebView final : public IVanrikWebView
{
public:
    UnavailableWebView();
    ~UnavailableWebView() override;

    QWidget* Widget() override;
    bool WebViewCrashed() const override { return true; }
    bool HasCore() const override { return false; }
    void Navigate(const QUrl&) override {}
    void PostWebMessageAsJson(const QString&) override {}

private:
    QPointer<QLabel> m_label;
};

} // namespace vanrik
