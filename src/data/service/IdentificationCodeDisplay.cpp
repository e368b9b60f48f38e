#include "data/service/IdentificationCodeDisplay.h"

#include "utility/EncodingPredictor.h"

#include <algorithm>
#include <array>

namespace vanrik {

namespace {

constexpr std::array<QStringView, 12> kPayloadPrefixes{
    u"BEGIN:", u"MECARD:", u"MATMSG:",  u"WIFI:",   u"otpauth:", u"bitcoin:",
    u"ethereum:", u"tel:",  u"mailto:", u"sms:", u"SMSTO:", u"geo:",
};

bool refused(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
        return true;
    default:
        return false;
    }
}

} // namespace

NText IdentificationCodeDisplay::GetDisplayable(const NText& code)
{
    if (isNullOrWhiteSpace(code))
        return std::nullopt;
    const QString trimmed = code->trimmed();
    if (std::any_of(kPayloadPrefixes.begin(), kPayloadPrefixes.end(),
                    [&](QStringView prefix) { return trimmed.startsWith(prefix, Qt::CaseInsensitive); }))
        return std::nullopt;
    if (!EncodingPredictor::IsLegalUnicode(trimmed))
        return std::nullopt;
    // Unit by unit: the halves of a valid pair are surrogates, not refused here.
    if (std::any_of(trimmed.cbegin(), trimmed.cend(), refused))
        return std::nullopt;
    return trimmed;
}

} // namespace vanrik
