#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// How the spreadsheet program searches and compares.
class OpenDocumentCalculationSettings : public OpenDocumentWritable
{
public:
    std::optional<opendocument::OpenDocBoolean> CaseSensitive;
    std::optional<opendocument::OpenDocBoolean> SearchCriteriaMustApplyToWholeCell;
    std::optional<opendocument::OpenDocBoolean> UseWildcards;
    std::optional<opendocument::OpenDocBoolean> UseRegularExpressions;
    std::optional<opendocument::OpenDocBoolean> AutomaticFindLabels;

    QString OpenDocumentElementName() const override { return QStringLiteral("calculation-settings"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentCalculationSettings::CaseSensitive>(u"table", u"case-sensitive"),
            Attribute<&OpenDocumentCalculationSettings::SearchCriteriaMustApplyToWholeCell>(
                u"table", u"search-criteria-must-apply-to-whole-cell"),
            Attribute<&OpenDocumentCalculationSettings::UseWildcards>(u"table", u"use-wildcards"),
            Attribute<&OpenDocumentCalculationSettings::UseRegularExpressions>(u"table", u"use-regular-expressions"),
            Attribute<&OpenDocumentCalculationSettings::AutomaticFindLabels>(u"table", u"automatic-find-labels"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
