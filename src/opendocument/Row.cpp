#include "opendocument/Row.h"

#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace vanrik::opendocument {

namespace {

[[noreturn]] void badFormat()
{
    throw FormatError(QStringLiteral("Input string was not in a correct format."));
}

QString invariantText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return DotNetFormat::formatDouble(value.toDouble());
    case QMetaType::Float:
        return DotNetFormat::formatSingle(value.toFloat());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

std::atomic<qint64> g_alive = 0;
std::atomic<qint64> g_peakAlive = 0;

} // namespace

Row::AliveCount::AliveCount() noexcept
{
    const qint64 now = g_alive.fetch_add(1, std::memory_order_relaxed) + 1;
    qint64 peak = g_peakAlive.load(std::memory_order_relaxed);
    while (now > peak && !g_peakAlive.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

Row::AliveCount::~AliveCount()
{
    g_alive.fetch_sub(1, std::memory_order_relaxed);
}

qint64 Row::Alive() noexcept
{
    return g_alive.load(std::memory_order_relaxed);
}

qint64 Row::PeakAlive() noexcept
{
    return g_peakAlive.load(std::memory_order_relaxed);
}

void Row::ResetPeakAlive() noexcept
{
    g_peakAlive.store(g_alive.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

Row::Row(const std::vector<OpenDocumentCell>& cells)
{
    InsertCells(cells);
}

std::size_t Row::RunIndexOf(qsizetype index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Row: cell index out of range");
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                     [](qsizetype i, const Run& run) { return i < run.Start; });
    return std::size_t(it - m_runs.begin()) - 1;
}

void Row::RequireRange(qsizetype from, qsizetype count) const
{
    if (from < 0 || count < 0 || from > Count() - count)
        throw std::out_of_range("Row: cell range out of range");
}

std::size_t Row::SplitAt(qsizetype index)
{
    if (index >= Count())
        return m_runs.size();
    const std::size_t i = RunIndexOf(index);
    Run& run = m_runs[i];
    if (run.Start == index)
        return i;
    Run tail{run.Shared, index, run.Start + run.Count - index};
    run.Count = index - run.Start;
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
    return i + 1;
}

void Row::MergeBetween(std::size_t first, std::size_t last)
{
    if (m_runs.empty())
        return;
    last = std::min(last, m_runs.size() - 1);
    // Backwards, so that the indexes still to visit stay where they are.
    for (std::size_t i = last; i > first && i < m_runs.size(); --i) {
        if (m_runs[i - 1].Shared != m_runs[i].Shared && !(*m_runs[i - 1].Shared == *m_runs[i].Shared))
            continue;
        m_runs[i - 1].Count += m_runs[i].Count;
        m_runs.erase(m_runs.begin() + std::ptrdiff_t(i));
    }
}

OpenDocumentCell& Row::operator[](qsizetype index)
{
    RequireRange(index, 1);
    SplitAt(index + 1);
    Run& run = m_runs[SplitAt(index)];
    // A cell of its own, so that the change reaches no other position.
    if (run.Shared.use_count() > 1)
        run.Shared = std::make_shared<OpenDocumentCell>(*run.Shared);
    return *run.Shared;
}

std::shared_ptr<OpenDocumentCell> Row::Share(OpenDocumentCell cell)
{
    for (const auto& recent : m_recent)
        if (recent && *recent == cell)
            return recent;
    auto shared = std::make_shared<OpenDocumentCell>(std::move(cell));
    m_recent[m_nextRecent] = shared;
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
    return shared;
}

void Row::Append(const OpenDocumentCell& cell, qsizetype count)
{
    if (count <= 0)
        return;
    if (!m_runs.empty() && *m_runs.back().Shared == cell) {
        m_runs.back().Count += count;
        return;
    }
    const qsizetype start = Count();
    m_runs.push_back({Share(cell), start, count});
}

void Row::InsertCell(const OpenDocumentCell& cell)
{
    Append(cell);
    if (cell.ColumnsSpanned > 1) {
        OpenDocumentCell covered;
        covered.Covered = true;
        Append(covered, cell.ColumnsSpanned - 1);
    }
}

void Row::InsertCells(const std::vector<OpenDocumentCell>& cells)
{
    for (const OpenDocumentCell& c : cells)
        InsertCell(c);
}

void Row::Insert(qsizetype index, const OpenDocumentCell& cell)
{
    if (index < 0 || index > Count())
        throw ArgumentOutOfRangeError(
            QStringLiteral("Index must be within the bounds of the List. (Parameter 'index')"));
    const std::size_t at = SplitAt(index);
    for (std::size_t i = at; i < m_runs.size(); ++i)
        ++m_runs[i].Start;
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(at), Run{Share(cell), index, 1});
    MergeBetween(at == 0 ? 0 : at - 1, at + 1);
}

void Row::RemoveAt(qsizetype index)
{
    if (index < 0 || index >= Count())
        throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'index')"));
    std::size_t i = RunIndexOf(index);
    for (std::size_t k = i + 1; k < m_runs.size(); ++k)
        --m_runs[k].Start;
    if (--m_runs[i].Count > 0)
        return;
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(i));
    if (i > 0)
        MergeBetween(i - 1, i);
}

void Row::Resize(qsizetype count)
{
    if (count > Count())
        Append(OpenDocumentCell(), count - Count());
}

QString Row::FormatComposite(const QString& format, const QVariantList& arguments)
{
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'}') {
            if (i + 1 < format.size() && format[i + 1] == u'}') {
                out.append(u'}');
                ++i;
                continue;
            }
            badFormat();
        }
        if (c != u'{') {
            out.append(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'{') {
            out.append(u'{');
            ++i;
            continue;
        }
        // {index[,alignment][:format]}
        const qsizetype close = format.indexOf(u'}', i);
        if (close < 0)
            badFormat();
        const QStringView item = QStringView(format).mid(i + 1, close - i - 1);
        qsizetype digitsEnd = 0;
        while (digitsEnd < item.size() && item[digitsEnd].isDigit() && item[digitsEnd].unicode() < 128)
            ++digitsEnd;
        if (digitsEnd == 0)
            badFormat();
        const int index = item.left(digitsEnd).toInt();
        if (index >= arguments.size())
            badFormat();
        QString text = invariantText(arguments.at(index));
        QStringView rest = item.mid(digitsEnd).trimmed();
        if (rest.startsWith(u',')) {
            const qsizetype colon = rest.indexOf(u':');
            bool ok = false;
            const int width = rest.mid(1, colon < 0 ? -1 : colon - 1).trimmed().toInt(&ok);
            if (!ok)
                badFormat();
            if (width > 0)
                text = text.rightJustified(width, u' ');
            else
                text = text.leftJustified(-width, u' ');
            rest = colon < 0 ? QStringView() : rest.mid(colon);
        }
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            badFormat();
        out.append(text);
        i = close;
    }
    return out;
}

void Row::InsertCellsFromTemplateString(
    const std::shared_ptr<OpenDocumentStyle>& style, const QString& templateString, const QVariantList& arguments)
{
    if (templateString.isNull())
        throw ArgumentNullError(QStringLiteral("templateString"));
    const QStringList pieces = templateString.trimmed().split(u'|', Qt::SkipEmptyParts);
    for (const QString& rawPiece : pieces) {
        const QString piece = rawPiece.trimmed();
        OpenDocumentCell cell;
        if (piece == u"*")
            cell.Covered = true;
        else
            cell.Text = FormatComposite(piece, arguments);
        cell.Style = style;
        InsertCell(cell);
    }
}

} // namespace vanrik::opendocument
