#pragma once

#include "data/model/VanrikImage.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <QVector2D>

namespace vanrik {

// One page of a PDF in the page selector: its number, paper size (as the page stands) and small preview.
class PdfPageViewModel : public ViewModelBase
{
public:
    static constexpr const char* ThumbnailDataProperty = "ThumbnailData";

    PdfPageViewModel(int pageIndex, QVector2D sizeInMM, VanrikImagePtr thumbnail);

    int PageIndex() const noexcept { return m_pageIndex; }
    QVector2D SizeInMM() const noexcept { return m_sizeInMM; }
    const VanrikImagePtr& ThumbnailData() const noexcept { return m_thumbnail; }
    void SetThumbnailData(VanrikImagePtr value) { Set(m_thumbnail, std::move(value), ThumbnailDataProperty); }
    // "Seite 3" / "Page 3".
    QString DisplayName() const;
    QString SizeText() const;

private:
    int m_pageIndex;
    QVector2D m_sizeInMM;
    VanrikImagePtr m_thumbnail;
};

} // namespace vanrik
