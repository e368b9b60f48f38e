#pragma once

#include "utility/NText.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QString>
#include <QtGlobal>

namespace vanrik {

class PlanElement;

// A named group of plan elements: a text tag ("TEXT") or a system ("SYSTEM", see VanrikSystem).
// Elements is kept in step with the elements' own tag lists by PlanElement::addTag/removeTag; it
// refers to the elements without owning them.
class ElementTag : public ViewModelBase
{
public:
    static constexpr const char* NameProperty = "Name";
    static constexpr const char* TextType = "TEXT";
    static constexpr const char* SystemType = "SYSTEM";

    ElementTag() = default;
    explicit ElementTag(QString name) : m_name(std::move(name)) {}
    ~ElementTag() override = default;

    const QString& Name() const noexcept { return m_name; }
    void setName(const QString& value);

    ObservableCollection<PlanElement*>& Elements() noexcept { return m_elements; }
    const ObservableCollection<PlanElement*>& Elements() const noexcept { return m_elements; }

    const QString& Type() const noexcept { return m_type; }
    void setType(const QString& value) { m_type = value; }

    qint64 TagId() const noexcept { return m_tagId; }
    void setTagId(qint64 value) noexcept { m_tagId = value; }

    // Takes every value of source, the id included, without announcing anything; the elements, and a system's
    // category, are links and stay as they are. What copies of the model are made of.
    virtual void CopyValuesFrom(const ElementTag& source);

protected:
    // Called after Name changed and was announced.
    virtual void onNameChanged() {}

private:
    QString m_name;
    ObservableCollection<PlanElement*> m_elements;
    QString m_type = QString::fromLatin1(TextType);
    qint64 m_tagId = 0;
};

} // namespace vanrik
