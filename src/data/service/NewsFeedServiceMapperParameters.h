#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <QUrl>

namespace vanrik {

// One feed item as a feed mapper gets it.
struct NewsFeedServiceMapperParameters
{
    NText Content;
    NText Title;
    QUrl Source; // always absolute
    NText Teaser;
    DateTimeOffset PublishDate;
    NText Image;

    friend bool operator==(const NewsFeedServiceMapperParameters& a, const NewsFeedServiceMapperParameters& b)
    {
        return a.Content == b.Content && a.Title == b.Title && a.Source == b.Source && a.Teaser == b.Teaser &&
               a.PublishDate.equalsExact(b.PublishDate) && a.Image == b.Image;
    }
};

} // namespace vanrik
