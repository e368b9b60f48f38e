#pragma once

// The export pages' preview as a recorder: what the page asked of it, a PDF it "prints" on request.
#include "app/controls/IVanrikPreviewWebView.h"
#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"

#include <QPointer>
#include <QSaveFile>
#include <QStringList>
#include <QWidget>

namespace vanrik::test {

class FakePreview final : public QWidget, public IVanrikPreviewWebView
{
public:
    explicit FakePreview(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("FakePreview")); }

    QStringList calls;
    bool crashed = false;
    bool domLoaded = false;
    bool prints = true;
    std::optional<qint64> printedFor;
    std::shared_ptr<MatrixExportPageVM> viewModel;

    QWidget* Widget() override { return this; }
    QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM> vm) override
    {
        viewModel = std::move(vm);
        calls << QStringLiteral("init");
        co_return;
    }
    QCoro::Task<void> SetWebViewSourceAsync() override
    {
        calls << QStringLiteral("reload");
        co_return;
    }
    QCoro::Task<void> RefreshAndSendData(bool showToast, bool refresh) override
    {
        calls << QStringLiteral("refresh toast=%1 action=%2").arg(int(showToast)).arg(int(refresh));
        co_return;
    }
    void ZoomIn() override { calls << QStringLiteral("zoom in"); }
    void ZoomOut() override { calls << QStringLiteral("zoom out"); }
    QCoro::Task<bool> CreatePreviewExport(QSaveFile& file, std::optional<qint64> ownerWindow) override
    {
        calls << QStringLiteral("print");
        printedFor = ownerWindow;
        if (!prints)
            co_return false;
        file.write("%PDF-1.7\n% printed preview\n");
        co_return file.commit();
    }
    void Close() override { calls << QStringLiteral("close"); }
    bool WebViewCrashed() const override { return crashed; }
    bool DomLoaded() const override { return domLoaded; }
};

// Pages made while it lives get a recording preview; the last one made is at hand.
struct FakePreviewFactory
{
    QPointer<FakePreview> last;
    bool crashed = false;
    VanrikPreviewWebViewFactory::Factory previous = VanrikPreviewWebViewFactory::GetFactory();

    FakePreviewFactory()
    {
        VanrikPreviewWebViewFactory::SetFactory([this](QWidget* parent) -> IVanrikPreviewWebView* {
            auto* preview = new FakePreview(parent);
            preview->crashed = crashed;
            last = preview;
            return preview;
        });
    }
    ~FakePreviewFactory() { VanrikPreviewWebViewFactory::SetFactory(previous); }
};

} // namespace vanrik::test
