#include "data/viewmodel/import/ImportColumnCardModel.h"

#include "data/strings/Resources.h"

namespace vanrik {

ImportColumnCardModel::ImportColumnCardModel(std::vector<std::shared_ptr<ImportMapping>> mappings, int selectedIndex)
    : m_mappings(std::move(mappings)), m_selectedIndex(selectedIndex)
{
}

QString ImportColumnCardModel::ColumnHeader() const
{
    return m_mappings.empty() ? QString() : m_mappings.front()->ColumnHeader();
}

void ImportColumnCardModel::setSelectedIndex(int value)
{
    if (value < 0 && !m_mappings.empty())
        return;
    if (m_selectedIndex != value) {
        m_selectedIndex = value;
        OnPropertyChanged(SelectedIndexProperty);
    }
    OnPropertyChanged(SelectedMappingProperty);
    OnPropertyChanged(IsValidProperty);
    OnPropertyChanged(ErrorMessageProperty);
    OnPropertyChanged(ErrorTitleProperty);
}

std::shared_ptr<ImportMapping> ImportColumnCardModel::SelectedMapping() const
{
    if (m_selectedIndex < 0 || std::size_t(m_selectedIndex) >= m_mappings.size())
        return nullptr;
    return m_mappings[std::size_t(m_selectedIndex)];
}

bool ImportColumnCardModel::IsValid() const
{
    if (HasDuplicateProperty())
        return false;
    const auto selected = SelectedMapping();
    return !selected || selected->Valid();
}

QString ImportColumnCardModel::ErrorMessage() const
{
    if (HasDuplicateProperty())
        return Resources::Text(u"ImportViewModel_DuplicatePropertyPrefix") + *m_duplicateColumns;
    const auto selected = SelectedMapping();
    return selected ? selected->ErrorMessage().value_or(QString()) : QString();
}

QString ImportColumnCardModel::ErrorTitle() const
{
    if (HasDuplicateProperty())
        return Resources::Text(u"ImportViewModel_DuplicatePropertyTitle");
    const auto selected = SelectedMapping();
    return selected ? selected->ErrorTitle().value_or(QString()) : QString();
}

void ImportColumnCardModel::NotifyValidationChanged()
{
    OnPropertyChanged(HasDuplicatePropertyProperty);
    OnPropertyChanged(IsValidProperty);
    OnPropertyChanged(ErrorTitleProperty);
    OnPropertyChanged(ErrorMessageProperty);
}

} // namespace vanrik
