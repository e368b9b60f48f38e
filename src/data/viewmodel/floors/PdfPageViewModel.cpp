#include "data/viewmodel/floors/PdfPageViewModel.h"

#include "data/strings/Resources.h"
#include "data/viewmodel/floors/FloorSizeViewModel.h"

#include <QLocale>

namespace vanrik {

PdfPageViewModel::PdfPageViewModel(int pageIndex, QVector2D sizeInMM, VanrikImagePtr thumbnail)
    : m_pageIndex(pageIndex), m_sizeInMM(sizeInMM), m_thumbnail(std::move(thumbnail))
{
}

QString PdfPageViewModel::DisplayName() const
{
    return Resources::Text(u"PdfPageViewModel_DisplayName").replace(QStringLiteral("{0}"), QLocale().toString(m_pageIndex + 1));
}

QString PdfPageViewModel::SizeText() const
{
    return FloorSizeViewModel::FormatSize(m_sizeInMM);
}

} // namespace vanrik
