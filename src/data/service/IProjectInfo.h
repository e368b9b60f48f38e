#pragma once

namespace vanrik {

// What the open project is (one per project scope); set when the project window initialises its
// model.
class IProjectInfo
{
public:
    virtual ~IProjectInfo() = default;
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
    void SetInViewerMode(bool value) { m_inViewerMode = value; }
    bool FileIsReadOnly() const override { return m_fileIsReadOnly; }
    void SetFileIsReadOnly(bool value) { m_fileIsReadOnly = value; }
    bool InQuilletMode() const override { return m_inQuilletMode; }
    void SetInQuilletMode(bool value) { m_inQuilletMode = value; }

private:
    bool m_inViewerMode = false;
    bool m_fileIsReadOnly = false;
    bool m_inQuilletMode = false;
};

} // namespace vanrik
