#include "utility/Guid.h"

#include "utility/Errors.h"

#include <QHashFunctions>
#include <QRandomGenerator>
#include <cstring>
#include <iterator>

#ifdef __linux__
#include <sys/random.h>
#endif

namespace vanrik {

namespace {
constexpr char kHex[] = "0123456789abcdef";

int hexValue(QChar c) noexcept
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Text order of the bytes: the first three groups are stored little-endian.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
} // namespace

Guid Guid::newGuid()
{
    // Random bytes for many identifiers are taken at once, from the kernel where it offers them: Qt's system
    // generator cost about two microseconds per identifier here (a large project's load makes one per element),
    // the kernel gives the whole pool in a few.
    struct Pool
    {
        quint32 words[1024];
        std::size_t next = std::size(words);
    };
    thread_local Pool pool;
    if (pool.next + 4 > std::size(pool.words)) {
#ifdef __linux__
        if (getrandom(pool.words, sizeof pool.words, 0) != ssize_t(sizeof pool.words))
#endif
            QRandomGenerator::system()->fillRange(pool.words);
        pool.next = 0;
    }
    Bytes b;
    std::memcpy(b.data(), pool.words + pool.next, 16);
    pool.next += 4;
    b[7] = static_cast<std::uint8_t>((b[7] & 0x0F) | 0x40); // version 4 (high byte of group 3)
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // variant
    return Guid(b);
}

std::optional<Guid> Guid::tryParse(const QString& input) noexcept
{
    // Read in place (no copies): a project's open parses an identifier per element.
    QStringView text = QStringView(input).trimmed();
    if (text.size() == 38 && ((text.front() == u'{' && text.back() == u'}') || (text.front() == u'(' && text.back() == u')')))
        text = text.mid(1, 36);
    const bool dashed = text.size() == 36;
    if (dashed) {
        if (text[8] != u'-' || text[13] != u'-' || text[18] != u'-' || text[23] != u'-')
            return std::nullopt;
    } else if (text.size() != 32) {
        return std::nullopt;
    }
    Bytes b{};
    qsizetype at = 0;
    for (int i = 0; i < 16; ++i) {
        // The dashes stand before the 5th, 7th, 9th and 11th byte.
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10))
            ++at;
        const int hi = hexValue(text[at]);
        const int lo = hexValue(text[at + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        b[kTextOrder[i]] = static_cast<std::uint8_t>(hi * 16 + lo);
        at += 2;
    }
    return Guid(b);
}

Guid Guid::parse(const QString& text)
{
    if (auto g = tryParse(text))
        return *g;
    throw FormatError(QStringLiteral("Unrecognized Guid format."));
}

Guid Guid::fromByteArray(const QByteArray& bytes)
{
    if (bytes.size() != 16)
        throw ArgumentError(QStringLiteral("Byte array for Guid must be exactly 16 bytes long."));
    Bytes b;
    for (int i = 0; i < 16; ++i)
        b[i] = static_cast<std::uint8_t>(bytes[i]);
    return Guid(b);
}

QByteArray Guid::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), 16);
}

QString Guid::toStringN() const
{
    QString s(32, Qt::Uninitialized);
    for (int i = 0; i < 16; ++i) {
        const auto v = m_bytes[kTextOrder[i]];
        s[2 * i] = QLatin1Char(kHex[v >> 4]);
        s[2 * i + 1] = QLatin1Char(kHex[v & 15]);
    }
    return s;
}

QString Guid::toString() const
{
    const QString n = toStringN();
    return n.left(8) + u'-' + n.mid(8, 4) + u'-' + n.mid(12, 4) + u'-' + n.mid(16, 4) + u'-' + n.mid(20);
}

bool Guid::isEmpty() const noexcept
{
    for (auto b : m_bytes)
        if (b != 0)
            return false;
    return true;
}

int Guid::compare(const Guid& a, const Guid& b) noexcept
{
    for (int i = 0; i < 16; ++i) {
        const auto x = a.m_bytes[kTextOrder[i]];
        const auto y = b.m_bytes[kTextOrder[i]];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::size_t qHash(const Guid& g, std::size_t seed) noexcept
{
    return ::qHashBits(g.bytes().data(), 16, seed);
}

} // namespace vanrik
