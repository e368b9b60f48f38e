#include "data/json/JsonKey.h"

#include "data/json/JsonWriter.h"

namespace vanrik {

JsonKey::JsonKey(QStringView name) : m_name(name.toString())
{
    m_encoded.push_back('"');
    m_encoded += JsonWriter::escape(name);
    m_encoded += "\":";
}

} // namespace vanrik
