#pragma once

#include "data/json/JsonExportDocument.h"
#include "data/json/JsonExportDocumentPrivate.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace vanrik {

class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class ITagRepository;
class IZoneRepository;

// The project's content as one JSON document. The public form is the ".json" file of the export page; the
// internal form, served to the system's own preview pages, adds sort keys, ids, categories and floors and lists
// child elements as elements of their own.
class JsonExporter
{
public:
    JsonExporter(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IElementTypeRepository> types,
                 std::shared_ptr<ITagRepository> tags, std::shared_ptr<IFloorRepository> floors,
                 std::shared_ptr<IZoneRepository> zones);

    JsonExportDocument CreateDocument() const;
    JsonExportDocumentPrivate CreatePrivateDocument() const;

    // The compact JSON text of the document.
    QString CreateElementsJson(bool internalForm) const;
    // The document as UTF-8 bytes without byte-order mark; the device stays open. Write failures raise IOError.
    void CreateDocumentContent(QIODevice& stream, bool internalForm) const;

private:
    QByteArray bytes(bool internalForm) const;

    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IZoneRepository> m_zones;
};

} // namespace vanrik
