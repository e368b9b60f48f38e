#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/ElementTag.h"
#include "data/model/ISelectable.h"
#include "data/model/VanrikImage.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace vanrik {

class IAttachmentRepository;

// A system: a tag of type "SYSTEM" grouping the actuators of one installation. A sub-system's name
// is its super system's name, a backslash and its own name (one level deep).
class VanrikSystem : public ElementTag, public ISelectable
{
public:
    static constexpr QChar kSeparator = u'\\';
    static constexpr const char* CategoryProperty = "Category";
    static constexpr const char* EditedNameProperty = "EditedName";
    static constexpr const char* EditingParentNameProperty = "EditingParentName";
    static constexpr const char* EditedTagNameIsValidProperty = "EditedTagNameIsValid";
    static constexpr const char* OrderableNameProperty = "OrderableName";
    static constexpr const char* IsSubSystemProperty = "IsSubSystem";
    static constexpr const char* NameWithoutFirstSuperSystemProperty = "NameWithoutFirstSuperSystem";
    static constexpr const char* NameOfSuperSystemProperty = "NameOfSuperSystem";
    static constexpr const char* BeautifulNameProperty = "BeautifulName";
    static constexpr const char* PrimaryImageProperty = "PrimaryImage";
    static constexpr const char* OnSiteKeyProperty = "OnSiteKey";

    explicit VanrikSystem(QString onSiteKey);

    qint64 SystemId() const noexcept { return m_systemId; }
    void setSystemId(qint64 value) noexcept { m_systemId = value; }

    // Unique in the project; setting it announces nothing (the tag repository does when it re-keys).
    const QString& OnSiteKey() const noexcept { return m_onSiteKey; }
    void setOnSiteKey(const QString& value) { m_onSiteKey = value; }

    std::optional<qint64> CategoryId() const { return m_category ? m_category->ActorCategoryId() : std::nullopt; }
    const std::shared_ptr<ActorCategory>& Category() const noexcept { return m_category; }
    void setCategory(std::shared_ptr<ActorCategory> value) { Set(m_category, std::move(value), CategoryProperty); }

    // The name being edited: the assigned value, or NameWithoutFirstSuperSystem until one is assigned.
    QString EditedName() const;
    void setEditedName(const NText& value) { Set(m_editedName, value, EditedNameProperty); }
    const NText& EditingParentName() const noexcept { return m_editingParentName; }
    void setEditingParentName(const NText& value) { Set(m_editingParentName, value, EditingParentNameProperty); }
    bool EditedTagNameIsValid() const noexcept { return m_editedTagNameIsValid; }
    void setEditedTagNameIsValid(bool value) { Set(m_editedTagNameIsValid, value, EditedTagNameIsValidProperty); }

    bool IsSubSystem() const { return Name().contains(kSeparator); }
    // The text after the first backslash; the name itself when it has none.
    QString NameWithoutFirstSuperSystem() const;
    // The text before the first backslash; "" when the name has none.
    QString NameOfSuperSystem() const;
    // The name with every backslash shown as " » ".
    QString BeautifulName() const;

    const VanrikImagePtr& PrimaryImage() const noexcept { return m_primaryImage; }
    void setPrimaryImage(VanrikImagePtr value) { Set(m_primaryImage, std::move(value), PrimaryImageProperty); }

    // Loads the image of the first primary attachment of the system (owner: SystemId) that is not
    // deleted, once.
    QCoro::Task<void> LoadPrimaryImage(IAttachmentRepository* attachRepo);

    // Moves this sub-system under another super system; a system that is no sub-system stays.
    void ChangeSuper(const VanrikSystem& newSuper);

    void CopyValuesFrom(const ElementTag& source) override;

    // ISelectable: systems lie on no floor.
    QString Name() const override { return ElementTag::Name(); }
    QString OrderableName() const override { return ElementTag::Name(); }
    QList<std::shared_ptr<Floor>> GetFloors() const override { return {}; }
    bool IsOnFloor(const Floor*) const override { return false; }

protected:
    void onNameChanged() override;

private:
    qint64 m_systemId = 0;
    QString m_onSiteKey;
    std::shared_ptr<ActorCategory> m_category;
    NText m_editedName;
    NText m_editingParentName;
    bool m_editedTagNameIsValid = true;
    VanrikImagePtr m_primaryImage;
    bool m_primaryImageLoaded = false;
};

} // namespace vanrik
