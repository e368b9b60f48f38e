#pragma once

#include "data/import/ImportMapping.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <memory>
#include <vector>

namespace vanrik {

// One column of an imported list: its header, a sample value and the choice of its target.
class ImportColumnCardModel : public ViewModelBase
{
public:
    static constexpr const char* ColumnHeaderProperty = "ColumnHeader";
    static constexpr const char* SampleValueProperty = "SampleValue";
    static constexpr const char* SelectedIndexProperty = "SelectedIndex";
    static constexpr const char* SelectedMappingProperty = "SelectedMapping";
    static constexpr const char* DuplicateColumnsProperty = "DuplicateColumns";
    static constexpr const char* HasDuplicatePropertyProperty = "HasDuplicateProperty";
    static constexpr const char* IsValidProperty = "IsValid";
    static constexpr const char* ErrorMessageProperty = "ErrorMessage";
    static constexpr const char* ErrorTitleProperty = "ErrorTitle";

    ImportColumnCardModel(std::vector<std::shared_ptr<ImportMapping>> mappings, int selectedIndex);

    QString ColumnHeader() const;
    const std::vector<std::shared_ptr<ImportMapping>>& Mappings() const noexcept { return m_mappings; }
    const QString& SampleValue() const noexcept { return m_sampleValue; }
    void setSampleValue(const QString& value) { Set(m_sampleValue, value, SampleValueProperty); }
    int SelectedIndex() const noexcept { return m_selectedIndex; }
    // A negative index is ignored while there are choices (a choice list clears its selection that way).
    void setSelectedIndex(int value);
    std::shared_ptr<ImportMapping> SelectedMapping() const;
    const NText& DuplicateColumns() const noexcept { return m_duplicateColumns; }
    void setDuplicateColumns(const NText& value) { m_duplicateColumns = value; }
    bool HasDuplicateProperty() const noexcept { return m_duplicateColumns.has_value(); }
    bool IsValid() const;
    QString ErrorMessage() const;
    QString ErrorTitle() const;

    void NotifyValidationChanged();

private:
    std::vector<std::shared_ptr<ImportMapping>> m_mappings;
    QString m_sampleValue;
    int m_selectedIndex = 0;
    NText m_duplicateColumns;
};

} // namespace vanrik
