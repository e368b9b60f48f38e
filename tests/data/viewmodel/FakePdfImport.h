#pragma once

#include "data/service/IPDFImportService.h"
#include "utility/Errors.h"

#include <QFuture>
#include <QPromise>
#include <QCoroFuture>
#include <memory>
#include <vector>

namespace vanrik::test {

// Pages of the given sizes; previews answer at once ("page 1, 90°" as bytes "p1r90") or, when gated, only
// once the test opens the request's gate. A failing page ends the page stream with an error.
class FakePdfImport : public IPDFImportService
{
public:
    struct Render
    {
        int page;
        int rotation;
        int height;
        std::shared_ptr<QPromise<VanrikImagePtr>> gate;
        // Answers the request with its own bytes.
        void open() const
        {
            gate->start();
            gate->addResult(image(page, rotation));
            gate->finish();
        }
    };

    std::vector<QVector2D> pages;
    int failAt = -1;
    bool gated = false;
    std::vector<Render> renders;

    static VanrikImagePtr image(int page, int rotation)
    {
        return std::make_shared<const VanrikImage>(QStringLiteral("p%1r%2").arg(page).arg(rotation).toLatin1());
    }

    QCoro::Task<PdfImportResult> ImportPDFPage(QByteArray, int, int, std::optional<double>, std::optional<QVector2D>,
                                               std::optional<QVector2D>) override
    {
        co_return PdfImportResult {};
    }
    QCoro::Task<VanrikImagePtr> RenderPagePreview(QByteArray, int pageIndex, int maxHeight, int rotation) override
    {
        QFuture<VanrikImagePtr> future;
        renders.push_back({pageIndex, rotation, maxHeight, std::make_shared<QPromise<VanrikImagePtr>>()});
        if (!gated)
            co_return image(pageIndex, rotation);
        future = renders.back().gate->future();
        co_return co_await future;
    }
    QCoro::AsyncGenerator<PdfPagePreview> StreamPdfPagePreviews(QByteArray) override
    {
        // A named value: g++ 12 destroys a temporary in a co_yield expression twice.
        int index = 0;
        PdfPagePreview preview;
        for (index = 0; index < int(pages.size()); ++index) {
            if (index == failAt)
                throw InvalidOperationError(QStringLiteral("page does not render"));
            preview = PdfPagePreview {image(index, 0), pages[std::size_t(index)]};
            co_yield preview;
        }
    }
    QCoro::Task<std::optional<QVector2D>> GetPageSizeInMM(QByteArray, int pageIndex) override
    {
        if (pageIndex < 0 || pageIndex >= int(pages.size()))
            co_return std::nullopt;
        co_return pages[std::size_t(pageIndex)];
    }
};

} // namespace vanrik::test
