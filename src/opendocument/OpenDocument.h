#pragma once

#include "opendocument/OpenDocumentMetaData.h"
#include "opendocument/OpenDocumentStyle.h"
#include "opendocument/TableColumnProperties.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <stop_token>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vanrik::opendocument {

// A document's styles and pictures, shared by its kinds.
class OpenDocument
{
public:
    using StylePtr = std::shared_ptr<OpenDocumentStyle>;

    OpenDocumentMetaData MetaData;

    virtual ~OpenDocument() = default;

    // Adds a named style; a name that is already present fails.
    void AddStyle(const QString& name, const StylePtr& style);
    // The style of that name; a name not present fails, and so does an entry without a style.
    StylePtr GetStyleByName(const QString& name) const;
    // The style of that name, or none.
    StylePtr FindStyle(const QString& name) const;
    bool ContainsStyle(const QString& name) const { return m_styles.contains(name); }
    qsizetype StyleCount() const noexcept { return m_styleOrder.size(); }
    // Every style in the order it was added.
    QList<StylePtr> Styles() const;

    // The automatic column style of these properties, made on first use.
    StylePtr GetOrAddTableColumnStyle(const TableColumnProperties& properties);

    // Registers a picture and returns its package path; equal bytes are stored once.
    QString AddImageResource(const QByteArray& bytes, const QString& fileName);
    const std::vector<std::pair<QString, QByteArray>>& Images() const noexcept { return m_images; }

    // A build that may be abandoned (a preview no one waits for any more): its grids fail their next row or cell
    // with OperationCanceledError once a stop is requested, so the half-built document can be dropped at once.
    std::stop_token Stop;
    void ThrowIfStopped() const;

protected:
    OpenDocument() = default;

private:
    void RebuildTableColumnStyleIndex();
    QString NextAutoColumnStyleName() const;

    QList<QString> m_styleOrder;
    QHash<QString, StylePtr> m_styles;
    std::unordered_map<TableColumnProperties, QString> m_columnStyleIndex;
    qsizetype m_columnStyleIndexCount = -1;
    std::vector<std::pair<QString, QByteArray>> m_images;
    QMultiHash<std::size_t, std::size_t> m_imagesByHash;
};

} // namespace vanrik::opendocument
