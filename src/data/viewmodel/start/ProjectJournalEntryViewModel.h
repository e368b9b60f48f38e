#pragma once

#include "data/settings/RecentProjectEntry.h"
#include "utility/ViewModelBase.h"

#include <QDateTime>
#include <optional>

namespace vanrik {

class ProjectViewVM;

// One recent project of the start page's list.
class ProjectJournalEntryViewModel : public ViewModelBase
{
public:
    static constexpr const char* SuggestOpenAsLastProjectProperty = "SuggestOpenAsLastProject";
    static constexpr const char* IsSelectedProperty = "IsSelected";
    static constexpr const char* ModifiedDateProperty = "ModifiedDate";
    static constexpr const char* LastChangedGermanStringProperty = "LastChangedGermanString";

    // Reads the file's last write time once; a file that cannot be read shows no date.
    ProjectJournalEntryViewModel(RecentProjectEntry entry, ProjectViewVM* parent);

    const RecentProjectEntry& Entry() const noexcept { return m_entry; }
    const QString& Path() const noexcept { return m_entry.Path; }
    ProjectViewVM* ParentViewModel() const noexcept { return m_parent; }

    bool SuggestOpenAsLastProject() const noexcept { return m_suggest; }
    void SetSuggestOpenAsLastProject(bool value) { Set(m_suggest, value, SuggestOpenAsLastProjectProperty); }
    bool IsSelected() const noexcept { return m_selected; }
    void SetIsSelected(bool value) { Set(m_selected, value, IsSelectedProperty); }
    const std::optional<QDateTime>& ModifiedDate() const noexcept { return m_modified; }
    void SetModifiedDate(std::optional<QDateTime> value);

    // The file name without its extension.
    QString ProjectName() const;
    QString FolderPath() const;
    // "Änderungsdatum: 03.02.26 14:05" in the interface's language; empty without a date.
    QString LastChangedGermanString() const;
    // ".vanrik-quillet" in any letter case.
    bool IsQuilletProject() const;

private:
    RecentProjectEntry m_entry;
    ProjectViewVM* m_parent;
    bool m_suggest = false;
    bool m_selected = false;
    std::optional<QDateTime> m_modified;
};

} // namespace vanrik
