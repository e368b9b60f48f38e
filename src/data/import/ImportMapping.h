#pragma once

#include "data/import/ImportValueResolver.h"
#include "data/import/PlanElementProperty.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vanrik {

// One choice of target for one column of an imported list, with the result of its last check.
class ImportMapping : public ViewModelBase
{
public:
    static constexpr const char* PropertyProperty = "Property";
    static constexpr const char* IgnoreProperty = "Ignore";
    static constexpr const char* ValidProperty = "Valid";
    static constexpr const char* ColumnHeaderProperty = "ColumnHeader";
    static constexpr const char* ErrorMessageProperty = "ErrorMessage";
    static constexpr const char* ErrorTitleProperty = "ErrorTitle";
    static constexpr const char* ValueAliasesProperty = "ValueAliases";
    static constexpr const char* AliasesProperty = "Aliases";

    ImportMapping(QString name, std::optional<PlanElementProperty> property, QStringList aliases, bool ignore,
                  QString columnHeader);

    const QString& Name() const noexcept { return m_name; }
    std::optional<PlanElementProperty> Property() const noexcept { return m_property; }
    void setProperty(std::optional<PlanElementProperty> value) { Set(m_property, value, PropertyProperty); }
    const QStringList& Aliases() const noexcept { return m_aliases; }
    void setAliases(const QStringList& value) { Set(m_aliases, value, AliasesProperty); }
    const std::optional<ImportAliasTable>& ValueAliases() const noexcept { return m_valueAliases; }
    void setValueAliases(std::optional<ImportAliasTable> value);
    bool Ignore() const noexcept { return m_ignore; }
    void setIgnore(bool value) { Set(m_ignore, value, IgnoreProperty); }
    bool Valid() const noexcept { return m_valid; }
    void setValid(bool value) { Set(m_valid, value, ValidProperty); }
    const QString& ColumnHeader() const noexcept { return m_columnHeader; }
    void setColumnHeader(const QString& value) { Set(m_columnHeader, value, ColumnHeaderProperty); }
    const NText& ErrorMessage() const noexcept { return m_errorMessage; }
    void setErrorMessage(const NText& value) { Set(m_errorMessage, value, ErrorMessageProperty); }
    const NText& ErrorTitle() const noexcept { return m_errorTitle; }
    void setErrorTitle(const NText& value) { Set(m_errorTitle, value, ErrorTitleProperty); }

private:
    QString m_name;
    std::optional<PlanElementProperty> m_property;
    QStringList m_aliases;
    std::optional<ImportAliasTable> m_valueAliases;
    bool m_ignore = false;
    bool m_valid = true;
    QString m_columnHeader;
    NText m_errorMessage;
    NText m_errorTitle;
};

} // namespace vanrik
