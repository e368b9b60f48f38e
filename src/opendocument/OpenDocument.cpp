#include "opendocument/OpenDocument.h"

#include "utility/Errors.h"

namespace vanrik::opendocument {

void OpenDocument::ThrowIfStopped() const
{
    if (Stop.stop_requested())
        throw OperationCanceledError(QStringLiteral("The document was no longer wanted."));
}

void OpenDocument::AddStyle(const QString& name, const StylePtr& style)
{
    if (m_styles.contains(name))
        throw ArgumentError(QStringLiteral("An item with the same key has already been added. Key: %1").arg(name));
    m_styles.insert(name, style);
    m_styleOrder.append(name);
}

OpenDocument::StylePtr OpenDocument::GetStyleByName(const QString& name) const
{
    const auto it = m_styles.constFind(name);
    if (it == m_styles.cend())
        throw KeyNotFoundError(QStringLiteral("The given key '%1' was not present in the dictionary.").arg(name));
    if (!*it)
        throw InvalidOperationError(QStringLiteral("Style not found"));
    return *it;
}

OpenDocument::StylePtr OpenDocument::FindStyle(const QString& name) const
{
    return m_styles.value(name);
}

QList<OpenDocument::StylePtr> OpenDocument::Styles() const
{
    QList<StylePtr> out;
    out.reserve(m_styleOrder.size());
    for (const QString& name : m_styleOrder)
        out.append(m_styles.value(name));
    return out;
}

void OpenDocument::RebuildTableColumnStyleIndex()
{
    m_columnStyleIndex.clear();
    for (const QString& name : m_styleOrder) {
        const StylePtr& style = m_styles[name];
        if (style && style->Family == StyleFamily::TableColumn && style->TableColumnProperties && style->Name)
            m_columnStyleIndex[*style->TableColumnProperties] = *style->Name;
    }
    m_columnStyleIndexCount = m_styleOrder.size();
}

QString OpenDocument::NextAutoColumnStyleName() const
{
    for (qsizetype n = m_styleOrder.size();; ++n) {
        QString name = QStringLiteral("auto_col_") + QString::number(n);
        if (!m_styles.contains(name))
            return name;
    }
}

OpenDocument::StylePtr OpenDocument::GetOrAddTableColumnStyle(const TableColumnProperties& properties)
{
    if (m_columnStyleIndexCount != m_styleOrder.size())
        RebuildTableColumnStyleIndex();
    const auto it = m_columnStyleIndex.find(properties);
    if (it != m_columnStyleIndex.end()) {
        const StylePtr style = m_styles.value(it->second);
        if (style && style->Family == StyleFamily::TableColumn && style->TableColumnProperties
            && *style->TableColumnProperties == properties)
            return style;
    }
    auto style = std::make_shared<OpenDocumentStyle>(NextAutoColumnStyleName(), StyleFamily::TableColumn);
    style->TableColumnProperties = properties;
    AddStyle(*style->Name, style);
    m_columnStyleIndex[properties] = *style->Name;
    m_columnStyleIndexCount = m_styleOrder.size();
    return style;
}

QString OpenDocument::AddImageResource(const QByteArray& bytes, const QString& fileName)
{
    if (fileName.isNull())
        throw ArgumentNullError(QStringLiteral("filename"));
    const std::size_t hash = qHash(bytes);
    for (auto it = m_imagesByHash.constFind(hash); it != m_imagesByHash.cend() && it.key() == hash; ++it)
        if (m_images[it.value()].second == bytes)
            return m_images[it.value()].first;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? fileName : fileName.mid(dot + 1);
    QString path = QStringLiteral("media/image") + QString::number(m_images.size()) + u'.' + extension;
    m_imagesByHash.insert(hash, m_images.size());
    m_images.emplace_back(path, bytes);
    return path;
}

} // namespace vanrik::opendocument
