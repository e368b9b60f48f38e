#pragma once

#include "app/navigation/Page.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QFormLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vanrik {

class FlagControl;
class IProjectInfo;
class Project;
class ProjectPropertiesViewModel;

// The basic properties of the open project. Texts reach the project (and so the file) when their field loses
// the focus, switches on every change; nothing is saved or cancelled separately.
class ProjectProperties : public Page
{
    Q_OBJECT
public:
    explicit ProjectProperties(QWidget* parent = nullptr);
    ~ProjectProperties() override;

    ProjectPropertiesViewModel* ViewModel() const { return m_vm.get(); }
    // The field or switch of a project property (by its name).
    QWidget* Field(const QString& property) const { return m_fields.value(property); }
    QWidget* QuilletNote() const { return m_quilletNote; }
    QWidget* RegionElement() const { return m_regionElement; }
    QLabel* RegionText() const { return m_regionText; }
    FlagControl* Flag() const { return m_flag; }
    QWidget* Root() const { return m_root; }

private:
    void addText(QFormLayout* form, const char* property, const QString& label, bool multiLine,
                 std::function<NText()> read, std::function<void(NText)> write);
    void addSwitch(QVBoxLayout* box, const char* property, const QString& label, std::function<bool()> read,
                   std::function<void(bool)> write);
    void refreshField(const QString& property);
    void refreshQuillet();
    void refreshRegion();
    void onLoaded();
    void onUnloaded();

    std::shared_ptr<ProjectPropertiesViewModel> m_vm;
    std::shared_ptr<IProjectInfo> m_info;
    std::shared_ptr<Project> m_project;
    QHash<QString, QWidget*> m_fields;
    QHash<QString, std::function<void()>> m_refresh;
    QWidget* m_root = nullptr;
    QWidget* m_quilletNote = nullptr;
    QWidget* m_regionElement = nullptr;
    QLabel* m_regionText = nullptr;
    FlagControl* m_flag = nullptr;
    ScopedConnection m_projectChanged;
    ScopedConnection m_infoChanged;
};

} // namespace vanrik
