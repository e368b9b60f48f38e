#pragma once

#include "data/model/VanrikImage.h"

#include <QCoroTask>
#include <QImage>
#include <QSize>

#include <memory>

namespace vanrik {

// The stored pictures a window shows (attachments, primary pictures, flag pictures), each decoded once for the size
// it is shown at, on a worker, and kept while the cache (and so its window) lives. Pictures are told apart by their
// bytes' storage, so the same attachment read again into a new picture value is not decoded again. Used on the
// user-interface thread.
class ShownPictureCache
{
public:
    ShownPictureCache();
    ~ShownPictureCache();
    ShownPictureCache(const ShownPictureCache&) = delete;
    ShownPictureCache& operator=(const ShownPictureCache&) = delete;

    // The picture at most `size` device pixels when it was decoded already; null otherwise.
    QImage Peek(const VanrikImagePtr& image, QSize size) const;
    // The picture at most `size` device pixels (never enlarged): at once when kept, else once it is decoded. Null
    // for no picture, for bytes that are no picture, and for a picture that claims more pixels than may be shown.
    // The caller checks that what it shows it on still lives when the task resumes.
    QCoro::Task<QImage> Get(VanrikImagePtr image, QSize size);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace vanrik
