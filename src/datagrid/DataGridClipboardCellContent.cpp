#include "datagrid/DataGridClipboardCellContent.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace vanrik {

namespace {

bool isText(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QString>();
}

bool isObject(const QVariant& value)
{
    return value.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

bool sameContent(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (!a.isValid())
        return true;
    if (isText(a)) {
        // Copies of a text share one buffer; an equal text made anew has a buffer of its own.
        const auto* x = static_cast<const QString*>(a.constData());
        const auto* y = static_cast<const QString*>(b.constData());
        return x->constData() == y->constData() && x->size() == y->size();
    }
    if (isObject(a))
        return a.value<QObject*>() == b.value<QObject*>();
    return a == b;
}

std::size_t contentHash(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (isText(value))
        return std::hash<const void*>()(static_cast<const QString*>(value.constData())->constData());
    if (isObject(value))
        return std::hash<const void*>()(value.value<QObject*>());
    return qHash(value.toString());
}

std::size_t addressHash(const void* address)
{
    if (!address)
        return 0;
    const auto bits = quint64(quintptr(address));
    return std::size_t(quint32(bits) ^ quint32(bits >> 32));
}

} // namespace

bool DataGridClipboardCellContent::operator==(const DataGridClipboardCellContent& other) const
{
    return Column == other.Column && Item == other.Item && sameContent(Content, other.Content);
}

std::size_t DataGridClipboardCellContent::Hash() const
{
    return addressHash(Column) ^ contentHash(Content) ^ addressHash(Item.get());
}

} // namespace vanrik
