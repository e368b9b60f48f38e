#include "utility/RandomString.h"

namespace vanrik {

namespace {
QString draw(QStringView alphabet, int length, QRandomGenerator* random)
{
    QRandomGenerator* generator = random ? random : QRandomGenerator::global();
    QString result;
    result.reserve(qMax(length, 0));
    for (int i = 0; i < length; ++i)
        result.append(alphabet[qsizetype(generator->bounded(quint32(alphabet.size())))]);
    return result;
}
} // namespace

QString RandomString::Get(int length, QRandomGenerator* random)
{
    return draw(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length, random);
}

QString RandomString::GetHex(int length, QRandomGenerator* random)
{
    return draw(u"abcdef0123456789", length, random);
}

} // namespace vanrik
