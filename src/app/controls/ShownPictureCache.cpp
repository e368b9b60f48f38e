#include "app/controls/ShownPictureCache.h"

#include "data/model/PictureDecoder.h"

#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <map>
#include <tuple>

namespace vanrik {

namespace {

// The bytes' storage and length and the size asked for: a picture value made again from the same stored bytes
// shares their storage.
using ShownPictureKey = std::tuple<const char*, qsizetype, int, int>;

ShownPictureKey shownPictureKeyOf(const QByteArray& bytes, QSize size)
{
    return {bytes.constData(), bytes.size(), size.width(), size.height()};
}

} // namespace

struct ShownPictureCache::State
{
    struct Entry
    {
        // Kept so the storage the key names is not freed and reused for other bytes.
        QByteArray bytes;
        QFuture<QImage> decoding;
        QImage image;
        bool done = false;
    };
    std::map<ShownPictureKey, Entry> entries;
};

ShownPictureCache::ShownPictureCache() : m_state(std::make_shared<State>()) {}

ShownPictureCache::~ShownPictureCache() = default;

QImage ShownPictureCache::Peek(const VanrikImagePtr& image, QSize size) const
{
    if (!image)
        return {};
    const auto found = m_state->entries.find(shownPictureKeyOf(image->RawData(), size));
    return found != m_state->entries.end() && found->second.done ? found->second.image : QImage();
}

QCoro::Task<QImage> ShownPictureCache::Get(VanrikImagePtr image, QSize size)
{
    if (!image || !size.isValid() || size.isEmpty())
        co_return QImage();
    // The state outlives the cache while a decode is awaited.
    const std::shared_ptr<State> state = m_state;
    const ShownPictureKey key = shownPictureKeyOf(image->RawData(), size);
    auto found = state->entries.find(key);
    if (found == state->entries.end()) {
        State::Entry entry;
        entry.bytes = image->RawData();
        entry.decoding = QtConcurrent::run(
            [bytes = entry.bytes, size] { return PictureDecoder::DecodeShown(bytes, size); });
        found = state->entries.emplace(key, std::move(entry)).first;
    }
    if (found->second.done)
        co_return found->second.image;
    QFuture<QImage> decoding = found->second.decoding;
    const QImage decoded = co_await decoding;
    State::Entry& entry = state->entries[key];
    if (!entry.done) {
        entry.image = decoded;
        entry.done = true;
        entry.decoding = {};
    }
    co_return decoded;
}

} // namespace vanrik
