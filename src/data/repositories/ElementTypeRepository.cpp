#include "data/repositories/ElementTypeRepository.h"

#include "data/repositories/ShowStoredOnRefusal.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QRegularExpression>
#include <exception>

namespace vanrik {

namespace {

bool isPlacementProperty(const QString& name)
{
    return name == QLatin1String(PlanElementType::CanPlaceProperty) ||
           name == QLatin1String(PlanElementType::CanPlaceAsOpacityProperty);
}

template <typename T>
bool nameOrAbbreviationIs(const T& type, const NText& text)
{
    return ordinalEquals(type.Name(), text) || ordinalEquals(type.Abbreviation(), text);
}

} // namespace

ElementTypeRepository::ElementTypeRepository(std::shared_ptr<IElementTypeDatabaseService> databaseService)
    : m_sensortypesLock(std::make_shared<std::recursive_mutex>()),
      m_sensortypes(std::make_shared<PausibleObservableCollection<SensortypePtr>>()),
      m_sensortypesView(std::make_unique<ConcurrentReadOnlyObservableCollection<SensortypePtr>>(m_sensortypes,
                                                                                                m_sensortypesLock)),
      m_actortypesLock(std::make_shared<std::recursive_mutex>()),
      m_actortypes(std::make_shared<PausibleObservableCollection<ActortypePtr>>()),
      m_actortypesView(
          std::make_unique<ConcurrentReadOnlyObservableCollection<ActortypePtr>>(m_actortypes, m_actortypesLock)),
      m_categoriesLock(std::make_shared<std::recursive_mutex>()),
      m_categories(std::make_shared<ObservableCollection<CategoryPtr>>()),
      m_categoriesView(
          std::make_unique<ConcurrentReadOnlyObservableCollection<CategoryPtr>>(m_categories, m_categoriesLock)),
      m_databaseService(std::move(databaseService))
{
    if (!m_databaseService)
        throw ArgumentNullError(QStringLiteral("databaseService"));
}

ElementTypeRepository::~ElementTypeRepository()
{
    *m_alive = false;
}

// ---- write-through -------------------------------------------------------------------------------------

void ElementTypeRepository::SubscribeSensortype(const SensortypePtr& type)
{
    std::weak_ptr<Sensortype> weak = type;
    m_typeSubscriptions.emplace_back(type->PropertyChanged.connect([this, weak](const QString& name) {
        if (auto t = weak.lock())
            OnSensortypeChanged(t, name);
    }));
}

void ElementTypeRepository::SubscribeActortype(const ActortypePtr& type)
{
    std::weak_ptr<Actortype> weak = type;
    m_typeSubscriptions.emplace_back(type->PropertyChanged.connect([this, weak](const QString& name) {
        if (auto t = weak.lock())
            OnActortypeChanged(t, name);
    }));
}

void ElementTypeRepository::SubscribeCategory(const CategoryPtr& category)
{
    std::weak_ptr<ActorCategory> weak = category;
    m_categorySubscriptions[category.get()] = category->PropertyChanged.connect([this, weak](const QString& name) {
        auto c = weak.lock();
        if (!c)
            return;
        if (name != QLatin1String(ActorCategory::NameProperty) && name != QLatin1String(ActorCategory::SortIndexProperty) &&
            name != QLatin1String(ActorCategory::HiddenProperty))
            return;
        fireAndForget(OnCategoryChanged(c, name));
    });
}

void ElementTypeRepository::OnSensortypeChanged(const SensortypePtr& type, const QString& propertyName)
{
    // Placement is a view state, never stored; the change is still announced. A type kept only in memory (a
    // read-only project's catalogue types) has no row to update.
    if (!isPlacementProperty(propertyName) && type->PlanElementTypeId() && !*m_showingStored)
        fireAndForget(WriteType(type, [service = m_databaseService, type] { return service->Update(type); }));
    ElementTypeChanged.emit(ElementTypeChangedEventArgs{type, propertyName});
}

void ElementTypeRepository::OnActortypeChanged(const ActortypePtr& type, const QString& propertyName)
{
    if (isPlacementProperty(propertyName))
        return;
    if (type->PlanElementTypeId() && !*m_showingStored)
        fireAndForget(WriteType(type, [service = m_databaseService, type] { return service->Update(type); }));
    ElementTypeChanged.emit(ElementTypeChangedEventArgs{type, propertyName});
}

QCoro::Task<void> ElementTypeRepository::WriteType(std::shared_ptr<PlanElementType> type,
                                                   std::function<QCoro::Task<void>()> write)
{
    // A refused write leaves on screen what the file holds; the refusal passes on to the user.
    const auto service = m_databaseService;
    const auto alive = m_alive;
    return showStoredOnRefusal(std::move(write), m_showingStored, [this, service, alive, type] {
        if (*alive)
            service->ShowStored(*type, CategoriesById());
    });
}

IElementTypeDatabaseService::CategoryMap ElementTypeRepository::CategoriesById() const
{
    IElementTypeDatabaseService::CategoryMap byId;
    for (const auto& category : m_categories->items()) {
        if (category && category->ActorCategoryId())
            byId.insert(*category->ActorCategoryId(), category);
    }
    return byId;
}

QCoro::Task<void> ElementTypeRepository::OnCategoryChanged(CategoryPtr category, QString propertyName)
{
    if (*m_showingStored) {
        // Setting back what the file holds: announced, not written again.
        ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(category, CategoryChangeType::PropertyUpdate, propertyName));
        co_return;
    }
    if (category->ActorCategoryId()) {
        const auto service = m_databaseService;
        // The write may end after the project closed and this repository is gone.
        const auto alive = m_alive;
        auto write = showStoredOnRefusal([service, category] { return service->UpdateActuatorCategory(category); },
                                         m_showingStored, [service, category] { service->ShowStored(*category); });
        co_await std::move(write);
        if (!*alive)
            co_return;
    }
    ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(category, CategoryChangeType::PropertyUpdate, propertyName));
}

// ---- loading -------------------------------------------------------------------------------------------

template <typename T>
void ElementTypeRepository::AppendBatch(PausibleObservableCollection<std::shared_ptr<T>>& list,
                                        std::recursive_mutex& lock, const QList<std::shared_ptr<T>>& items)
{
    try {
        std::lock_guard guard(lock);
        for (const auto& item : items) {
            list.setIsPaused(true);
            list.Add(item);
        }
    } catch (...) {
        list.setIsPaused(false);
        throw;
    }
    // Outside the lock: one reset for the whole batch.
    list.setIsPaused(false);
}

QCoro::Task<void> ElementTypeRepository::RestoreTypes()
{
    if (m_defaultConfigLoaded)
        co_return;

    const auto categories = co_await m_databaseService->GetAllActorCategories();
    IElementTypeDatabaseService::CategoryMap byId;
    for (const auto& category : categories) {
        m_categories->Add(category);
        SubscribeCategory(category);
        if (const auto id = category->ActorCategoryId())
            byId.insert(*id, category);
    }

    const auto actortypes = co_await m_databaseService->GetAllActortypes(byId);
    for (const auto& type : actortypes)
        SubscribeActortype(type);
    AppendBatch(*m_actortypes, *m_actortypesLock, actortypes);

    const auto sensortypes = co_await m_databaseService->GetAllSensortypes();
    for (const auto& type : sensortypes)
        SubscribeSensortype(type);
    AppendBatch(*m_sensortypes, *m_sensortypesLock, sensortypes);
}

// ---- look-ups ------------------------------------------------------------------------------------------

std::shared_ptr<PlanElementType> ElementTypeRepository::GetTypeByIdentifier(const Guid& identifier) const
{
    {
        std::lock_guard guard(*m_actortypesLock);
        for (const auto& type : *m_actortypes)
            if (type->Identifier() == identifier)
                return type;
    }
    std::lock_guard guard(*m_sensortypesLock);
    for (const auto& type : *m_sensortypes)
        if (type->Identifier() == identifier)
            return type;
    return nullptr;
}

std::shared_ptr<PlanElementType> ElementTypeRepository::GetTypeByName(const NText& name, bool searchSensors,
                                                                      bool searchActuators) const
{
    if (searchActuators) {
        std::lock_guard guard(*m_actortypesLock);
        for (const auto& type : *m_actortypes)
            if (nameOrAbbreviationIs(*type, name))
                return type;
    }
    if (searchSensors) {
        std::lock_guard guard(*m_sensortypesLock);
        for (const auto& type : *m_sensortypes)
            if (nameOrAbbreviationIs(*type, name))
                return type;
    }
    return nullptr;
}

std::unordered_set<IElementTypeRepository::ActortypePtr>
ElementTypeRepository::GetAutomaticConnections(const SensortypePtr& sensortype) const
{
    std::unordered_set<ActortypePtr> result;
    if (!sensortype || sensortype->Global())
        return result;
    std::lock_guard guard(*m_actortypesLock);
    for (const auto& type : *m_actortypes)
        if (type->Global())
            result.insert(type);
    return result;
}

std::unordered_set<IElementTypeRepository::SensortypePtr>
ElementTypeRepository::GetAutomaticConnections(const ActortypePtr& actortype) const
{
    std::unordered_set<SensortypePtr> result;
    if (!actortype || !actortype->Global())
        return result;
    std::lock_guard guard(*m_sensortypesLock);
    for (const auto& type : *m_sensortypes)
        if (!type->Global())
            result.insert(type);
    return result;
}

int ElementTypeRepository::GetNextActorCategorySortIndex() const
{
    std::lock_guard guard(*m_categoriesLock);
    if (m_categories->Count() == 0)
        return 0;
    int largest = m_categories->at(0)->SortIndex();
    for (const auto& category : *m_categories)
        largest = std::max(largest, category->SortIndex());
    return largest + 1;
}

// ---- inserting types -----------------------------------------------------------------------------------

QCoro::Task<void> ElementTypeRepository::InsertSensorType(SensortypePtr s)
{
    if (!s)
        throw ArgumentNullError(QStringLiteral("s"));
    if (!s->SensorTypeId()) {
        co_await m_databaseService->InsertSensortype(s, false);
        SubscribeSensortype(s);
    }
    std::lock_guard guard(*m_sensortypesLock);
    m_sensortypes->Add(s);
}

QCoro::Task<void> ElementTypeRepository::InsertActorType(ActortypePtr a, NText categoryName)
{
    if (!a)
        throw ArgumentNullError(QStringLiteral("a"));
    if (!isNullOrEmpty(categoryName))
        a->setActorCategory((co_await FindOrCreateCategory(categoryName, false)).category);
    if (!a->ActorTypeId()) {
        co_await m_databaseService->InsertActortype(a, false);
        SubscribeActortype(a);
    }
    std::lock_guard guard(*m_actortypesLock);
    m_actortypes->Add(a);
}

QCoro::Task<void> ElementTypeRepository::InsertSensorTypes(std::vector<SensortypePtr> types)
{
    co_await InsertCatalogue(std::move(types), {});
}

QCoro::Task<void> ElementTypeRepository::InsertActorTypes(std::vector<std::pair<ActortypePtr, NText>> actuators)
{
    co_await InsertCatalogue({}, std::move(actuators));
}

bool ElementTypeRepository::HasStoredSensortypes() const
{
    return m_databaseService->HasSensortypes();
}

bool ElementTypeRepository::HasStoredActortypes() const
{
    return m_databaseService->HasActortypes();
}

QCoro::Task<void> ElementTypeRepository::InsertCatalogue(std::vector<SensortypePtr> sensors,
                                                         std::vector<std::pair<ActortypePtr, NText>> actuators)
{
    for (const auto& s : sensors)
        if (!s)
            throw ArgumentNullError(QStringLiteral("s"));
    for (const auto& pair : actuators)
        if (!pair.first)
            throw ArgumentNullError(QStringLiteral("a"));
    const QList<SensortypePtr> sensorBatch(sensors.begin(), sensors.end());
    QList<ActortypePtr> actuatorBatch;
    for (const auto& pair : actuators)
        actuatorBatch.append(pair.first);

    if (m_databaseService->IsReadOnly()) {
        // A read-only open changes nothing in the file: the types live in memory only, categories included.
        for (const auto& s : sensors)
            if (!s->SensorTypeId())
                SubscribeSensortype(s);
        for (const auto& [a, categoryName] : actuators) {
            if (!isNullOrEmpty(categoryName))
                a->setActorCategory(FindOrAddCategoryInMemory(categoryName));
            if (!a->ActorTypeId())
                SubscribeActortype(a);
        }
        if (!sensorBatch.isEmpty())
            AppendBatch(*m_sensortypes, *m_sensortypesLock, sensorBatch);
        if (!actuatorBatch.isEmpty())
            AppendBatch(*m_actortypes, *m_actortypesLock, actuatorBatch);
        co_return;
    }

    std::vector<SensortypePtr> sensorsWritten;
    std::vector<ActortypePtr> actuatorsWritten;
    std::vector<CategoryPtr> createdCategories;
    // A rolled-back batch leaves no row ids behind: the next insert would be given the same ids.
    auto forget = [&] {
        for (const auto& s : sensorsWritten) {
            s->setSensorTypeId(std::nullopt);
            s->setPlanElementTypeId(std::nullopt);
        }
        for (const auto& a : actuatorsWritten) {
            a->setActorTypeId(std::nullopt);
            a->setPlanElementTypeId(std::nullopt);
        }
        for (const auto& c : createdCategories)
            ForgetCategory(c);
    };

    IDatabase& db = m_databaseService->Database();
    co_await db.StartTransaction(true);
    std::exception_ptr failure;
    try {
        for (const auto& s : sensors) {
            if (!s->SensorTypeId()) {
                sensorsWritten.push_back(s);
                co_await m_databaseService->InsertSensortype(s, true);
            }
        }
        for (const auto& [a, categoryName] : actuators) {
            if (!isNullOrEmpty(categoryName)) {
                const auto found = co_await FindOrCreateCategory(categoryName, true);
                if (found.created)
                    createdCategories.push_back(found.category);
                a->setActorCategory(found.category);
            }
            if (!a->ActorTypeId()) {
                actuatorsWritten.push_back(a);
                co_await m_databaseService->InsertActortype(a, true);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        db.RollbackTransaction();
        forget();
        std::rethrow_exception(failure);
    }
    try {
        db.CommitTransaction();
    } catch (...) {
        forget();
        throw;
    }

    for (const auto& s : sensorsWritten)
        SubscribeSensortype(s);
    for (const auto& a : actuatorsWritten)
        SubscribeActortype(a);
    if (!sensorBatch.isEmpty())
        AppendBatch(*m_sensortypes, *m_sensortypesLock, sensorBatch);
    if (!actuatorBatch.isEmpty())
        AppendBatch(*m_actortypes, *m_actortypesLock, actuatorBatch);
}

// ---- duplicating ---------------------------------------------------------------------------------------

QString ElementTypeRepository::GenerateDuplicateName(const NText& name, bool searchSensors, bool searchActuators) const
{
    static const QRegularExpression containsDuplicatePostfix(QStringLiteral("\\s\\(\\d+\\)$"),
                                                             QRegularExpression::UseUnicodePropertiesOption);
    QString base = name.value_or(QString());
    const auto match = containsDuplicatePostfix.match(base);
    if (match.hasMatch())
        base.remove(match.capturedStart(), match.capturedLength());
    for (qint64 n = 1;; ++n) {
        QString candidate = base + QStringLiteral(" (") + QString::number(n) + u')';
        if (!GetTypeByName(candidate, searchSensors, searchActuators))
            return candidate;
    }
}

QCoro::Task<void> ElementTypeRepository::Duplicate(std::shared_ptr<PlanElementType> type)
{
    std::shared_ptr<PlanElementType> copy;
    SensortypePtr sensorCopy;
    ActortypePtr actorCopy;
    if (const auto sensor = std::dynamic_pointer_cast<Sensortype>(type)) {
        sensorCopy = std::make_shared<Sensortype>();
        sensorCopy->setDetectorTyp(sensor->DetectorTyp());
        sensorCopy->setIsWaterRelated(sensor->IsWaterRelated());
        copy = sensorCopy;
    } else if (const auto actor = std::dynamic_pointer_cast<Actortype>(type)) {
        actorCopy = std::make_shared<Actortype>();
        actorCopy->setActorCategory(actor->ActorCategory());
        copy = actorCopy;
    } else {
        co_return;
    }
    copy->setAddedToProject(type->AddedToProject());
    copy->setHidden(type->Hidden());
    copy->setIconPath(type->IconPath());
    copy->setIcon(type->Icon());
    copy->setIconMetaData(type->IconMetaData());
    copy->setGlobal(type->Global());
    copy->setDefaultAlarmState(type->DefaultAlarmState());
    copy->setInfoText(type->InfoText());
    copy->setAbbreviation(type->Abbreviation());
    copy->setName(type->Name());
    copy->setDefaultConnectedByWiringType(type->DefaultConnectedByWiringType());
    copy->setName(GenerateDuplicateName(type->Name(), bool(sensorCopy), bool(actorCopy)));

    if (sensorCopy)
        co_await InsertSensorType(sensorCopy);
    else
        co_await InsertActorType(actorCopy, std::nullopt);
}

// ---- categories ----------------------------------------------------------------------------------------

QCoro::Task<ElementTypeRepository::CategoryInsert> ElementTypeRepository::FindOrCreateCategory(NText name,
                                                                                                 bool callerHoldsTransaction)
{
    CategoryInsert result;
    {
        std::lock_guard guard(*m_categoriesLock);
        for (const auto& category : *m_categories) {
            if (ordinalEquals(category->Name(), name)) {
                result.category = category;
                break;
            }
        }
        if (!result.category) {
            result.category = std::make_shared<ActorCategory>(name, GetNextActorCategorySortIndex());
            result.created = true;
            m_categories->Add(result.category);
        }
    }
    if (result.created) {
        std::exception_ptr failure;
        try {
            co_await m_databaseService->InsertActorCategory(result.category, callerHoldsTransaction);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Never keep a category that has no row.
            m_categories->Remove(result.category);
            std::rethrow_exception(failure);
        }
        SubscribeCategory(result.category);
        ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(result.category, CategoryChangeType::Added));
    }
    std::lock_guard guard(*m_categoriesLock);
    for (const auto& category : *m_categories)
        if (ordinalEquals(category->Name(), name))
            co_return CategoryInsert{category, result.created};
    throw InvalidOperationError(QStringLiteral("Sequence contains no matching element"));
}

QCoro::Task<IElementTypeRepository::CategoryPtr> ElementTypeRepository::FindOrCreateCategoryInternal(
    NText name, bool callerHoldsTransaction)
{
    co_return (co_await FindOrCreateCategory(std::move(name), callerHoldsTransaction)).category;
}

IElementTypeRepository::CategoryPtr ElementTypeRepository::FindOrAddCategoryInMemory(const NText& name)
{
    CategoryPtr created;
    {
        std::lock_guard guard(*m_categoriesLock);
        for (const auto& category : *m_categories)
            if (ordinalEquals(category->Name(), name))
                return category;
        created = std::make_shared<ActorCategory>(name, GetNextActorCategorySortIndex());
        m_categories->Add(created);
    }
    SubscribeCategory(created);
    ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(created, CategoryChangeType::Added));
    return created;
}

void ElementTypeRepository::ForgetCategory(const CategoryPtr& category)
{
    m_categorySubscriptions.erase(category.get());
    category->setActorCategoryId(std::nullopt);
    if (m_categories->Remove(category))
        ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(category, CategoryChangeType::Deleted));
}

QCoro::Task<IElementTypeRepository::CategoryPtr> ElementTypeRepository::InsertCategory(NText name)
{
    auto category = std::make_shared<ActorCategory>(std::move(name), GetNextActorCategorySortIndex());
    co_await m_databaseService->InsertActorCategory(category, false);
    m_categories->Add(category);
    SubscribeCategory(category);
    ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(category, CategoryChangeType::Added));
    co_return category;
}

QCoro::Task<void> ElementTypeRepository::DeleteCategory(CategoryPtr category)
{
    if (!category)
        throw ArgumentNullError(QStringLiteral("category"));
    // The row goes first: when its delete fails, the category stays as it was, write-through included.
    co_await m_databaseService->DeleteActorCategory(category);
    m_categorySubscriptions.erase(category.get());
    m_categories->Remove(category);
    ActuatorCategoriesChanged.emit(CategoryChangedEventArgs(category, CategoryChangeType::Deleted));
}

} // namespace vanrik
