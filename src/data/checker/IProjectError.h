#pragma once

#include "data/checker/IssueLevel.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <cstddef>
#include <memory>

namespace vanrik {

class IProjectCheckerRules;
class ISelectable;

// One finding of the project check. Findings live on the user-interface thread; two findings are equal when
// they say the same thing about the same target, whatever their class.
class IProjectError : public ViewModelBase
{
public:
    static constexpr const char* NameProperty = "Name";
    static constexpr const char* FullNameProperty = "FullName";
    static constexpr const char* SelectedElementProperty = "SelectedElement";
    static constexpr const char* IsElementSelectedProperty = "IsElementSelected";

    ~IProjectError() override = default;

    virtual const std::shared_ptr<IProjectCheckerRules>& Rule() const = 0;
    virtual int RuleId() const = 0;
    virtual IssueLevel Level() const = 0;
    virtual QString ErrorMessage() const = 0;
    // The object the finding is about, or none.
    virtual std::shared_ptr<ISelectable> Element() const = 0;
    // What the list shows as the finding's picture.
    virtual std::shared_ptr<ISelectable> PreviewElement() const = 0;
    virtual QString Name() const = 0;
    virtual QString FullName() const = 0;
    // Where the target lies; none where that does not apply.
    virtual NText FloorNamesZoneNamesConcat() const = 0;
    virtual std::shared_ptr<ISelectable> SelectedElement() const = 0;
    virtual void SetSelectedElement(std::shared_ptr<ISelectable> value) = 0;
    virtual bool IsElementSelected() const = 0;

    // Order by message and name, code unit by code unit; a missing other sorts first.
    virtual int CompareTo(const IProjectError* other) const = 0;
    virtual bool Equals(const IProjectError* other) const = 0;
    virtual std::size_t GetHashCode() const = 0;
    // Stops following the target.
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// Findings compared by value, for sets and merges of shared findings.
struct ProjectErrorHash
{
    std::size_t operator()(const std::shared_ptr<IProjectError>& e) const { return e ? e->GetHashCode() : 0; }
};

struct ProjectErrorEqual
{
    bool operator()(const std::shared_ptr<IProjectError>& a, const std::shared_ptr<IProjectError>& b) const
    {
        if (!a || !b)
            return a == b;
        return a->Equals(b.get());
    }
};

} // namespace vanrik
