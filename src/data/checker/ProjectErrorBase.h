#pragma once

#include "data/checker/IProjectError.h"
#include "utility/Signal.h"

#include <atomic>

namespace vanrik {

// What the four kinds of finding share: rule, message, level and the selection the list writes into them.
class ProjectErrorBase : public IProjectError
{
public:
    ProjectErrorBase(std::shared_ptr<IProjectCheckerRules> rule, QString message);
    ~ProjectErrorBase() override;

    const std::shared_ptr<IProjectCheckerRules>& Rule() const override { return m_rule; }
    int RuleId() const override;
    IssueLevel Level() const override { return m_level; }
    // A rule lowers the level right after construction.
    void SetLevel(IssueLevel level) { m_level = level; }
    QString ErrorMessage() const override { return m_errorMessage; }
    std::shared_ptr<ISelectable> SelectedElement() const override { return m_selectedElement; }
    void SetSelectedElement(std::shared_ptr<ISelectable> value) override;
    bool IsElementSelected() const override;

    int CompareTo(const IProjectError* other) const override;
    bool Equals(const IProjectError* other) const override;
    std::size_t GetHashCode() const override;
    void Dispose() override;
    bool IsDisposed() const override { return m_disposed; }

    // Findings made and not yet disposed, in the whole process (diagnostics and tests).
    static int Undisposed() { return s_undisposed.load(); }
    // Findings made so far in the whole process (diagnostics and tests).
    static int Made() { return s_made.load(); }

protected:
    // The subscription to the target's changes; Dispose ends it.
    ScopedConnection m_targetConnection;

private:
    std::shared_ptr<IProjectCheckerRules> m_rule;
    std::shared_ptr<ISelectable> m_selectedElement;
    QString m_errorMessage;
    IssueLevel m_level = IssueLevel::Error;
    bool m_disposed = false;
    static std::atomic<int> s_undisposed;
    static std::atomic<int> s_made;
};

} // namespace vanrik
