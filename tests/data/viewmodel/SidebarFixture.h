#pragma once

#include "data/service/EditorFixture.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "data/viewmodel/project/SidebarVM.h"
#include "platform/IStateSaverFactory.h"

#include <QLocale>
#include <QTemporaryDir>
#include <map>

namespace vanrik::test {

// The per-user view state in memory, one map of prefix_name values for every saver.
class MemoryViewState : public IStateSaverFactory
{
public:
    std::map<QString, TypedIniValue> values;

    class Saver : public IStateSaver
    {
    public:
        Saver(MemoryViewState& owner, QString prefix) : m_owner(owner), m_prefix(std::move(prefix)) {}
        void SaveValue(const QString& name, const std::optional<TypedIniValue>& value) override
        {
            if (value)
                m_owner.values[key(name)] = *value;
            else
                m_owner.values.erase(key(name));
        }
        std::optional<TypedIniValue> LoadValue(const QString& name) override
        {
            const auto it = m_owner.values.find(key(name));
            return it == m_owner.values.end() ? std::nullopt : std::optional<TypedIniValue>(it->second);
        }
        void RemoveProperty(const QString& name) override { m_owner.values.erase(key(name)); }

    private:
        QString key(const QString& name) const { return m_prefix + u'_' + name; }
        MemoryViewState& m_owner;
        QString m_prefix;
    };

    std::shared_ptr<IStateSaver> Create(const QString& prefix) override { return std::make_shared<Saver>(*this, prefix); }
};

// A project file with the editor's services and a sidebar view model over them.
struct SidebarFixture
{
    QLocale oldLocale = QLocale();
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Sidebar.vanrik"))};
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<MemoryViewState> viewState = std::make_shared<MemoryViewState>();
    std::shared_ptr<SidebarVM> vm = make();
    // The systems a new project brings along; the lists below leave them out.
    QStringList existing = systemNames();

    SidebarFixture() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~SidebarFixture()
    {
        vm.reset();
        QLocale::setDefault(oldLocale);
    }

    SidebarVMServices services()
    {
        SidebarVMServices s;
        s.model = editor.visual;
        s.windows = editor.windows;
        s.tags = editor.model->tags;
        s.types = editor.model->types;
        s.selection = editor.selection;
        s.elements = editor.model->elements;
        s.stateSavers = viewState;
        s.create = editor.create;
        s.messages = boxes;
        s.projectInfo = editor.model->projectInfo;
        s.canvasSettings = editor.canvas;
        s.settings = editor.settings;
        s.flags = editor.model->flags;
        s.focus = editor.focus;
        s.floors = editor.model->floors;
        s.logger = editor.model->logger;
        return s;
    }
    std::shared_ptr<SidebarVM> make() { return std::make_shared<SidebarVM>(services()); }

    std::shared_ptr<ActorCategory> category(const QString& name, int sortIndex)
    {
        auto c = runSync(editor.model->types->InsertCategory(name));
        c->setSortIndex(sortIndex);
        return c;
    }
    std::shared_ptr<Sensortype> sensor(const QString& name, bool global = false)
    {
        auto t = std::make_shared<Sensortype>();
        t->setName(name);
        t->setGlobal(global);
        t->setAddedToProject(true);
        runSync(editor.model->types->InsertSensorType(t));
        return t;
    }
    std::shared_ptr<Actortype> actuator(const QString& name, const std::shared_ptr<ActorCategory>& c = nullptr)
    {
        auto t = std::make_shared<Actortype>();
        t->setName(name);
        t->setActorCategory(c);
        t->setAddedToProject(true);
        runSync(editor.model->types->InsertActorType(t, std::nullopt));
        return t;
    }
    std::shared_ptr<VanrikSystem> system(const QString& name)
    {
        return runSync(editor.model->tags->CreateSystem(name, nullptr));
    }
    QStringList systemNames() const
    {
        QStringList names;
        for (const auto& row : vm->Systems())
            if (!existing.contains(row->TheSystem()->Name()))
                names << row->TheSystem()->Name();
        return names;
    }
    std::shared_ptr<VanrikSystemVM> row(const QString& name) const
    {
        for (const auto& r : vm->Systems())
            if (r->TheSystem()->Name() == name)
                return r;
        return nullptr;
    }
};

} // namespace vanrik::test
