#pragma once

#include "app/navigation/IDisposablePage.h"
#include "app/navigation/Page.h"
#include "app/navigation/PageRegistry.h"
#include "app/windows/AuxWindow.h"
#include "platform/IStateSaverFactory.h"

#include <QString>
#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace vanrik::test {

// The view-state store in memory: every saver made shares one map of prefix_name values.
class MemoryStateSaverFactory : public IStateSaverFactory
{
public:
    std::shared_ptr<std::map<QString, TypedIniValue>> values = std::make_shared<std::map<QString, TypedIniValue>>();

    class Saver : public IStateSaver
    {
    public:
        Saver(std::shared_ptr<std::map<QString, TypedIniValue>> values, QString prefix)
            : m_values(std::move(values)), m_prefix(std::move(prefix))
        {
        }
        void SaveValue(const QString& name, const std::optional<TypedIniValue>& value) override
        {
            if (value)
                (*m_values)[key(name)] = *value;
            else
                m_values->erase(key(name));
        }
        std::optional<TypedIniValue> LoadValue(const QString& name) override
        {
            const auto it = m_values->find(key(name));
            return it == m_values->end() ? std::nullopt : std::optional<TypedIniValue>(it->second);
        }
        void RemoveProperty(const QString& name) override { m_values->erase(key(name)); }

    private:
        QString key(const QString& name) const { return m_prefix + u'_' + name; }
        std::shared_ptr<std::map<QString, TypedIniValue>> m_values;
        QString m_prefix;
    };

    std::shared_ptr<IStateSaver> Create(const QString& prefix) override { return std::make_shared<Saver>(values, prefix); }

    void setInt(const QString& key, int value) { (*values)[key] = TypedIniValue::fromDWord(std::uint32_t(value)); }
    void setText(const QString& key, const QString& value) { (*values)[key] = TypedIniValue::string(value); }
    std::optional<int> intOf(const QString& key) const
    {
        const auto it = values->find(key);
        return it == values->end() ? std::nullopt : std::optional<int>(int(it->second.dword));
    }
};

// A page that keeps the parameter of its last navigation and counts its disposals.
class KindPage : public Page, public IDisposablePage
{
    Q_OBJECT
public:
    std::any parameter;
    int navigations = 0;
    int disposals = 0;

    void Dispose() override { ++disposals; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override
    {
        parameter = e.Parameter;
        ++navigations;
    }
};

template <int N>
struct KindTag
{
};

// Registers test pages for the test's lifetime and puts back what was registered before.
class ScopedPages
{
public:
    ScopedPages() = default;
    ScopedPages(const ScopedPages&) = delete;
    ~ScopedPages()
    {
        for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it) {
            if (it->second)
                PageRegistry::Register(*it->second);
            else
                PageRegistry::Unregister(it->first);
        }
    }
    void add(const PageType& type)
    {
        m_previous.emplace_back(type.Name, PageRegistry::Find(type.Name));
        PageRegistry::Register(type);
    }
    // No page under the name while the test runs.
    void remove(const QString& name)
    {
        m_previous.emplace_back(name, PageRegistry::Find(name));
        PageRegistry::Unregister(name);
    }
    // A KindPage under the page name; each N is a page type of its own.
    template <int N>
    PageType kind(const QString& name)
    {
        PageType type{std::type_index(typeid(KindTag<N>)), name, [] { return static_cast<Page*>(new KindPage()); }};
        add(type);
        return type;
    }

private:
    std::vector<std::pair<QString, std::optional<PageType>>> m_previous;
};

inline AuxWindowEnvironment testEnvironment(std::shared_ptr<MemoryStateSaverFactory> store,
                                            QList<QRect> displays = {QRect(0, 0, 3840, 2160)}, double scale = 1.0)
{
    AuxWindowEnvironment environment;
    environment.StateSavers = std::move(store);
    environment.Displays = [displays] { return displays; };
    environment.Scale = [scale] { return scale; };
    return environment;
}

} // namespace vanrik::test
