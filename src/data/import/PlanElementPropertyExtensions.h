#pragma once

#include "data/import/PlanElementProperty.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace vanrik {

class ITagRepository;
class PlanElement;

// Writes one imported cell into one property of an element. Only the system setter has to wait (it may create
// the system), so every setter is awaitable.
using PlanElementPropertySetter = std::function<QCoro::Task<void>(std::shared_ptr<PlanElement>, QString)>;

class PlanElementPropertyExtensions
{
public:
    // A new table of setters for every importable property but the export identifiers and the type; the system
    // setter looks systems up in (and adds them to) the tag repository.
    static std::map<PlanElementProperty, PlanElementPropertySetter> GetPropDictionary(
        std::shared_ptr<ITagRepository> tags);

    // The setter of a property that needs no waiting (every one but the system), called as a plain function;
    // null for the system. It is what the property's entry of GetPropDictionary runs.
    using DirectSetter = void (*)(PlanElement& element, const QString& text);
    static DirectSetter GetDirectSetter(PlanElementProperty property);
};

} // namespace vanrik
