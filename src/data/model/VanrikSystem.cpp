#include "data/model/VanrikSystem.h"

#include "data/model/PrimaryImageLoader.h"
#include "utility/Errors.h"

namespace vanrik {

VanrikSystem::VanrikSystem(QString onSiteKey) : m_onSiteKey(std::move(onSiteKey))
{
    setType(QString::fromLatin1(SystemType));
}

QString VanrikSystem::EditedName() const
{
    return m_editedName ? *m_editedName : NameWithoutFirstSuperSystem();
}

QString VanrikSystem::NameWithoutFirstSuperSystem() const
{
    const QString& name = Name();
    const auto at = name.indexOf(kSeparator);
    return at < 0 ? name : name.mid(at + 1);
}

QString VanrikSystem::NameOfSuperSystem() const
{
    const QString& name = Name();
    const auto at = name.indexOf(kSeparator);
    return at < 0 ? QStringLiteral("") : name.left(at);
}

QString VanrikSystem::BeautifulName() const
{
    QString name = Name();
    if (name.isNull())
        return QStringLiteral("");
    return name.replace(kSeparator, QStringLiteral(u" » "));
}

void VanrikSystem::ChangeSuper(const VanrikSystem& newSuper)
{
    if (isNullOrWhiteSpace(newSuper.Name().isNull() ? NText() : NText(newSuper.Name())))
        return;
    if (Name().isNull() || !IsSubSystem())
        return;
    const QString oldPrefix = NameOfSuperSystem() + kSeparator;
    QString renamed = Name();
    renamed.replace(oldPrefix, newSuper.Name() + kSeparator);
    setName(renamed);
}

QCoro::Task<void> VanrikSystem::LoadPrimaryImage(IAttachmentRepository* attachRepo)
{
    if (m_primaryImageLoaded)
        co_return;
    if (!attachRepo)
        throw ArgumentNullError(QStringLiteral("attachRepo"));
    auto image = co_await PrimaryImageLoader::Load(*attachRepo, m_systemId, AttachmentType::System);
    if (image)
        setPrimaryImage(std::move(*image));
    m_primaryImageLoaded = true;
}

void VanrikSystem::CopyValuesFrom(const ElementTag& source)
{
    ElementTag::CopyValuesFrom(source);
    if (const auto* system = dynamic_cast<const VanrikSystem*>(&source)) {
        m_systemId = system->m_systemId;
        m_onSiteKey = system->m_onSiteKey;
        m_editedName = system->m_editedName;
        m_editingParentName = system->m_editingParentName;
        m_editedTagNameIsValid = system->m_editedTagNameIsValid;
        m_primaryImage = system->m_primaryImage;
        m_primaryImageLoaded = system->m_primaryImageLoaded;
    }
}

void VanrikSystem::onNameChanged()
{
    OnPropertyChanged(OrderableNameProperty);
    OnPropertyChanged(IsSubSystemProperty);
    OnPropertyChanged(NameWithoutFirstSuperSystemProperty);
    OnPropertyChanged(NameOfSuperSystemProperty);
    OnPropertyChanged(BeautifulNameProperty);
}

} // namespace vanrik
