#include "data/checker/ProjectErrorBase.h"

#include "data/checker/IProjectCheckerRules.h"

#include <QHash>

namespace vanrik {

std::atomic<int> ProjectErrorBase::s_undisposed{0};
std::atomic<int> ProjectErrorBase::s_made{0};

ProjectErrorBase::ProjectErrorBase(std::shared_ptr<IProjectCheckerRules> rule, QString message)
    : m_rule(std::move(rule)), m_errorMessage(std::move(message))
{
    ++s_undisposed;
    ++s_made;
}

ProjectErrorBase::~ProjectErrorBase()
{
    if (!m_disposed)
        --s_undisposed;
}

int ProjectErrorBase::RuleId() const
{
    return m_rule ? m_rule->RuleId() : 0;
}

void ProjectErrorBase::SetSelectedElement(std::shared_ptr<ISelectable> value)
{
    if (m_selectedElement == value)
        return;
    m_selectedElement = std::move(value);
    OnPropertyChanged(SelectedElementProperty);
    OnPropertyChanged(IsElementSelectedProperty);
}

bool ProjectErrorBase::IsElementSelected() const
{
    const auto element = Element();
    return element && element == m_selectedElement;
}

int ProjectErrorBase::CompareTo(const IProjectError* other) const
{
    if (!other)
        return 1;
    return QString::compare(ErrorMessage() + Name(), other->ErrorMessage() + other->Name(), Qt::CaseSensitive);
}

bool ProjectErrorBase::Equals(const IProjectError* other) const
{
    if (!other)
        return false;
    return PreviewElement() == other->PreviewElement() && ErrorMessage() == other->ErrorMessage()
           && FloorNamesZoneNamesConcat() == other->FloorNamesZoneNamesConcat() && Element() == other->Element()
           && RuleId() == other->RuleId() && FullName() == other->FullName() && Name() == other->Name();
}

std::size_t ProjectErrorBase::GetHashCode() const
{
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    const QString name = Name();
    mix(qHash(name));
    mix(std::hash<const void*>()(PreviewElement().get()));
    mix(qHash(ErrorMessage()));
    const NText where = FloorNamesZoneNamesConcat();
    mix(where ? qHash(*where) : 0);
    mix(std::hash<const void*>()(Element().get()));
    mix(std::hash<int>()(RuleId()));
    mix(qHash(FullName()));
    mix(qHash(name));
    return seed;
}

void ProjectErrorBase::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    --s_undisposed;
    m_targetConnection.disconnect();
}

} // namespace vanrik
