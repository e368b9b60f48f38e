#pragma once

#include "utility/ViewModelBase.h"

#include <QString>
#include <memory>

namespace vanrik {

class VanrikSystemVM;

// The values of the sidebar's new-system form.
class TempSystem : public ViewModelBase
{
public:
    static constexpr const char* NameProperty = "Name";
    static constexpr const char* CategoryProperty = "Category";
    static constexpr const char* IsSubSystemProperty = "IsSubSystem";
    static constexpr const char* SuperSystemProperty = "SuperSystem";

    const QString& Name() const noexcept { return m_name; }
    void setName(const QString& value) { Set(m_name, value, NameProperty); }
    // The name of an actuator category.
    const QString& Category() const noexcept { return m_category; }
    void setCategory(const QString& value) { Set(m_category, value, CategoryProperty); }
    bool IsSubSystem() const noexcept { return m_isSubSystem; }
    void setIsSubSystem(bool value) { Set(m_isSubSystem, value, IsSubSystemProperty); }
    const std::shared_ptr<VanrikSystemVM>& SuperSystem() const noexcept { return m_superSystem; }
    void setSuperSystem(std::shared_ptr<VanrikSystemVM> value) { Set(m_superSystem, std::move(value), SuperSystemProperty); }

private:
    QString m_name;
    QString m_category;
    bool m_isSubSystem = false;
    std::shared_ptr<VanrikSystemVM> m_superSystem;
};

} // namespace vanrik
