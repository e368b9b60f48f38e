#pragma once

#include "data/model/VanrikImage.h"
#include "utility/DateTime.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace vanrik {

// One post of the maker's blog as the start page shows it.
class BlogPost : public ViewModelBase
{
public:
    static constexpr const char* kThumbnail = "Thumbnail";

    QString Title;
    QString Teaser;
    // Empty when the post's address may not be opened.
    QUrl Url;
    std::optional<QUrl> Image;
    std::optional<DateTime> Published; // local time

    const VanrikImagePtr& Thumbnail() const { return m_thumbnail; }
    void SetThumbnail(VanrikImagePtr value) { Set(m_thumbnail, std::move(value), kThumbnail); }
    // "dddd, dd.MM.yy" in the user-interface language; empty without a date.
    QString PublishedFormatted() const;

private:
    VanrikImagePtr m_thumbnail;
};

using BlogPostPtr = std::shared_ptr<BlogPost>;

} // namespace vanrik
