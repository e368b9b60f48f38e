#include "data/json/ExportDocumentContracts.h"

#include "data/json/ActorCategoryContract.h"
#include "data/json/ActortypeContract.h"
#include "data/json/JsonCollections.h"
#include "data/json/SensortypeContract.h"
#include "data/json/VanrikSystemContract.h"

namespace vanrik {

namespace {

struct ExportDocumentKeys
{
    // documents
    JsonKey zones{u"Zones"};
    JsonKey systems{u"Systems"};
    JsonKey actuatorTypes{u"Actuator_Types"};
    JsonKey sensorTypes{u"Sensor_Types"};
    JsonKey actuators{u"Actuators"};
    JsonKey sensors{u"Sensors"};
    JsonKey actuatorCategories{u"Actuator_Categories"};
    JsonKey floors{u"Floors"};
    JsonKey version{u"Version"};
    // floors
    JsonKey floorId{u"FloorId"};
    JsonKey shortName{u"ShortName"};
    JsonKey sortIndex{u"SortIndex"};
    // zones
    JsonKey zoneId{u"ZoneId"};
    JsonKey orderableName{u"OrderableName"};
    JsonKey name{u"Name"};
    JsonKey farbe{u"Farbe"};
    JsonKey colorOpaque{u"ColorOpaque"};
    JsonKey geschoss{u"Geschoss"};
    JsonKey beschreibung{u"Beschreibung"};
    JsonKey zusatzbeschreibung{u"Zusatzbeschreibung"};
    // plan elements
    JsonKey typeIdentifier{u"TypeIdentifier"};
    JsonKey exportId{u"ExportId"};
    JsonKey vanrikSystemId{u"VanrikSystemId"};
    JsonKey anlage{u"Anlage"};
    JsonKey auslosebereich{u"Auslösebereich"};
    JsonKey typbezeichnung{u"Typbezeichnung"};
    JsonKey alarmzustand{u"Alarmzustand"};
    JsonKey ubertragungsweg{u"Übertragungsweg"};
    JsonKey location{u"Location"};
    JsonKey specialVerificationProperties{u"SpecialVerificationProperties"};
    JsonKey aufschaltung{u"Aufschaltung"};
    JsonKey aufschaltungsdetails{u"Aufschaltungsdetails"};
    JsonKey children{u"Children"};
    JsonKey melderart{u"Melderart"};
    JsonKey relatedElements{u"RelatedElements"};
    JsonKey number{u"Number"};
    JsonKey isChild{u"IsChild"};
    JsonKey isFavorite{u"IsFavorite"};
    JsonKey alarmStateAbbreviation{u"AlarmStateAbbreviation"};
    JsonKey floorList{u"FloorList"};
    JsonKey asp{u"ASP"};
    JsonKey orderableAsp{u"OrderableASP"};
    JsonKey koppelpunkt{u"Koppelpunkt"};
    JsonKey orderableKoppelpunkt{u"OrderableKoppelpunkt"};
    JsonKey steuergruppe{u"Steuergruppe"};
    JsonKey orderableSteuergruppe{u"OrderableSteuergruppe"};
    JsonKey zoneList{u"ZoneList"};
    JsonKey kopplerPositionInRoom{u"KopplerPositionInRoom"};
    JsonKey locationKoppler{u"LocationKoppler"};
    JsonKey orderableFullName{u"OrderableFullName"};
    JsonKey locationInRoom{u"LocationInRoom"};
    JsonKey orderableZoneString{u"OrderableZoneString"};
    JsonKey orderableTypeNameAndName{u"OrderableTypeNameAndName"};
    JsonKey alarmStateColors{u"AlarmStateColors"};
};

const ExportDocumentKeys& exportDocumentKeys()
{
    static const ExportDocumentKeys k;
    return k;
}

// A list as an array of its items, a missing list as null.
template <typename T, typename WriteItem>
void writeList(JsonWriter& w, const std::optional<std::vector<T>>& list, WriteItem&& writeItem)
{
    if (list)
        JsonCollections::writeArray(w, *list, writeItem);
    else
        w.writeNull();
}

template <typename T>
void writeRecords(JsonWriter& w, const std::optional<std::vector<T>>& list)
{
    writeList(w, list, [](JsonWriter& w, const T& item) { ExportDocumentContracts::Write(w, item); });
}

template <typename T, typename WriteObject>
void writeObjects(JsonWriter& w, const std::optional<std::vector<std::shared_ptr<T>>>& list, WriteObject&& writeObject)
{
    writeList(w, list, [&writeObject](JsonWriter& w, const std::shared_ptr<T>& item) {
        if (item)
            writeObject(w, *item);
        else
            w.writeNull();
    });
}

void writeGuids(JsonWriter& w, const std::optional<std::vector<Guid>>& list)
{
    writeList(w, list, [](JsonWriter& w, const Guid& g) { w.writeGuid(g); });
}

void writeIds(JsonWriter& w, const std::optional<std::vector<std::optional<qint64>>>& list)
{
    writeList(w, list, [](JsonWriter& w, const std::optional<qint64>& id) { w.writeOptional(id); });
}

template <typename Document>
void writeCommonLists(JsonWriter& w, const Document& d)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writePropertyName(k.zones);
    writeRecords(w, d.Zones);
    w.writePropertyName(k.systems);
    writeObjects(w, d.Systems, [](JsonWriter& w, const VanrikSystem& s) { VanrikSystemContract::Write(w, s); });
    w.writePropertyName(k.actuatorTypes);
    writeObjects(w, d.ActuatorTypes, [](JsonWriter& w, const Actortype& t) { ActortypeContract::write(w, t); });
    w.writePropertyName(k.sensorTypes);
    writeObjects(w, d.SensorTypes, [](JsonWriter& w, const Sensortype& t) { SensortypeContract::write(w, t); });
    w.writePropertyName(k.actuators);
    writeRecords(w, d.Actuators);
    w.writePropertyName(k.sensors);
    writeRecords(w, d.Sensors);
}

void writeZoneMembers(JsonWriter& w, const ZoneDTO& v)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writePropertyName(k.name);
    w.writeString(v.Name);
    w.writePropertyName(k.farbe);
    w.writeString(v.Color);
    w.writePropertyName(k.colorOpaque);
    w.writeString(v.ColorOpaque);
    w.writePropertyName(k.geschoss);
    w.writeString(v.Floors);
    w.writePropertyName(k.beschreibung);
    w.writeString(v.Description);
    w.writePropertyName(k.zusatzbeschreibung);
    w.writeString(v.AdditionalDescription);
}

void writeElementMembers(JsonWriter& w, const PlanElementDTO& v)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writePropertyName(k.name);
    w.writeString(v.Name);
    w.writePropertyName(k.typeIdentifier);
    w.writeGuid(v.TypeIdentifier);
    if (v.ExportId) {
        w.writePropertyName(k.exportId);
        w.writeGuid(*v.ExportId);
    }
    if (v.VanrikSystemId) {
        w.writePropertyName(k.vanrikSystemId);
        w.writeNumber(*v.VanrikSystemId);
    }
    w.writePropertyName(k.geschoss);
    w.writeString(v.Floors);
    w.writePropertyName(k.anlage);
    w.writeString(v.VanrikSystem);
    w.writePropertyName(k.auslosebereich);
    w.writeString(v.Zones);
    w.writePropertyName(k.typbezeichnung);
    w.writeString(v.TypeName);
    w.writePropertyName(k.alarmzustand);
    w.writeString(v.AlarmState);
    w.writePropertyName(k.ubertragungsweg);
    w.writeString(v.ConnectedByWiringTyp);
    w.writePropertyName(k.location);
    w.writeString(v.Location);
    w.writePropertyName(k.specialVerificationProperties);
    w.writeString(v.SpecialVerificationProperties);
    w.writePropertyName(k.aufschaltung);
    w.writeString(v.ConnectedBy);
    w.writePropertyName(k.aufschaltungsdetails);
    w.writeString(v.ConnectionDetails);
    w.writePropertyName(k.children);
    writeGuids(w, v.Children);
    if (v.DetectorType) {
        w.writePropertyName(k.melderart);
        w.writeString(v.DetectorType);
    }
    if (v.RelatedElements) {
        w.writePropertyName(k.relatedElements);
        writeGuids(w, v.RelatedElements);
    }
}

} // namespace

void ExportDocumentContracts::Write(JsonWriter& w, const JsonExportDocument& d)
{
    w.writeStartObject();
    writeCommonLists(w, d);
    w.writePropertyName(exportDocumentKeys().version);
    w.writeString(d.Version);
    w.writeEndObject();
}

void ExportDocumentContracts::Write(JsonWriter& w, const JsonExportDocumentPrivate& d)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writeStartObject();
    writeCommonLists(w, d);
    w.writePropertyName(k.actuatorCategories);
    writeObjects(w, d.ActuatorCategories, [](JsonWriter& w, const ActorCategory& c) { ActorCategoryContract::write(w, c); });
    w.writePropertyName(k.floors);
    writeRecords(w, d.Floors);
    w.writePropertyName(k.version);
    w.writeString(d.Version);
    w.writeEndObject();
}

QByteArray ExportDocumentContracts::ToUtf8(const JsonExportDocument& d)
{
    JsonWriter w;
    Write(w, d);
    return w.toByteArray();
}

QByteArray ExportDocumentContracts::ToUtf8(const JsonExportDocumentPrivate& d)
{
    JsonWriter w;
    Write(w, d);
    return w.toByteArray();
}

void ExportDocumentContracts::Write(JsonWriter& w, const ZoneDTO& v)
{
    w.writeStartObject();
    writeZoneMembers(w, v);
    w.writeEndObject();
}

void ExportDocumentContracts::Write(JsonWriter& w, const ZonePrivateDTO& v)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writeStartObject();
    w.writePropertyName(k.zoneId);
    w.writeOptional(v.ZoneId);
    w.writePropertyName(k.orderableName);
    w.writeString(v.OrderableName);
    writeZoneMembers(w, v);
    w.writeEndObject();
}

void ExportDocumentContracts::Write(JsonWriter& w, const FloorDTO& v)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writeStartObject();
    w.writePropertyName(k.floorId);
    w.writeOptional(v.FloorId);
    w.writePropertyName(k.shortName);
    w.writeString(v.ShortName);
    w.writePropertyName(k.sortIndex);
    w.writeNumber(v.SortIndex);
    w.writeEndObject();
}

void ExportDocumentContracts::Write(JsonWriter& w, const PlanElementDTO& v)
{
    w.writeStartObject();
    writeElementMembers(w, v);
    w.writeEndObject();
}

void ExportDocumentContracts::Write(JsonWriter& w, const PlaneElementPrivateDTO& v)
{
    const ExportDocumentKeys& k = exportDocumentKeys();
    w.writeStartObject();
    w.writePropertyName(k.number);
    w.writeString(v.Number);
    w.writePropertyName(k.isChild);
    w.writeBool(v.IsChild);
    w.writePropertyName(k.isFavorite);
    w.writeBool(v.IsFavorite);
    w.writePropertyName(k.alarmStateAbbreviation);
    w.writeString(v.AlarmStateAbbreviation);
    w.writePropertyName(k.floorList);
    writeIds(w, v.FloorList);
    w.writePropertyName(k.asp);
    w.writeString(v.KopplerISP);
    w.writePropertyName(k.orderableAsp);
    w.writeString(v.OrderableKopplerISP);
    w.writePropertyName(k.koppelpunkt);
    w.writeString(v.Koppelpunkt);
    w.writePropertyName(k.orderableKoppelpunkt);
    w.writeString(v.OrderableKoppelpunkt);
    w.writePropertyName(k.steuergruppe);
    w.writeString(v.KopplerSteuergruppe);
    w.writePropertyName(k.orderableSteuergruppe);
    w.writeString(v.OrderableKopplerSteuergruppe);
    w.writePropertyName(k.zoneList);
    writeIds(w, v.ZoneList);
    w.writePropertyName(k.kopplerPositionInRoom);
    w.writeString(v.KopplerPositionInRoom);
    w.writePropertyName(k.locationKoppler);
    w.writeString(v.LocationKoppler);
    w.writePropertyName(k.orderableFullName);
    w.writeString(v.OrderableFullName);
    w.writePropertyName(k.locationInRoom);
    w.writeString(v.LocationInRoom);
    w.writePropertyName(k.orderableZoneString);
    w.writeString(v.OrderableZoneString);
    w.writePropertyName(k.orderableTypeNameAndName);
    w.writeString(v.OrderableTypeNameAndName);
    w.writePropertyName(k.alarmStateColors);
    writeList(w, v.AlarmStateColors, [](JsonWriter& w, const QString& t) { w.writeString(t); });
    writeElementMembers(w, v);
    w.writeEndObject();
}

} // namespace vanrik
