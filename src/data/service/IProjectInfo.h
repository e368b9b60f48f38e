#pragma once

#include "utility/ViewModelBase.h"

namespace vanrik {

// What the open project is (one per project scope); set when the project window initialises its
// model. Announces each flag's change by its name.
class IProjectInfo : public ViewModelBase
{
public:
    static constexpr const char* InViewerModeProperty = "InViewerMode";
    static constexpr const char* FileIsReadOnlyProperty = "FileIsReadOnly";
    static constexpr const char* InQuilletModeProperty = "InQuilletMode";

    ~IProjectInfo() override = default;
    virtual bool InViewerMode() const = 0;
    virtual bool FileIsReadOnly() const = 0;
    // True while the open project is of the Quillet kind.
    virtual bool InQuilletMode() const = 0;
};

// The plain holder of the three flags.
class ProjectInfo : public IProjectInfo
{
public:
    bool InViewerMode() const override { return m_inViewerMode; }
    void SetInViewerMode(bool value) { Set(m_inViewerMode, value, InViewerModeProperty); }
    bool FileIsReadOnly() const override { return m_fileIsReadOnly; }
    void SetFileIsReadOnly(bool value) { Set(m_fileIsReadOnly, value, FileIsReadOnlyProperty); }
    bool InQuilletMode() const override { return m_inQuilletMode; }
    void SetInQuilletMode(bool value) { Set(m_inQuilletMode, value, InQuilletModeProperty); }

private:
    bool m_inViewerMode = false;
    bool m_fileIsReadOnly = false;
    bool m_inQuilletMode = false;
};

} // namespace vanrik
