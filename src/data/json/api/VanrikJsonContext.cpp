#include "data/json/api/VanrikJsonContext.h"

#include "data/json/JsonCollections.h"

namespace vanrik::api {

namespace {

struct ProjectKeys
{
    JsonKey creatorName{u"creatorName"};
    JsonKey creatorCompanyName{u"creatorCompanyName"};
    JsonKey creatorCompanyAddress{u"creatorCompanyAddress"};
    JsonKey clientAddress{u"clientAddress"};
    JsonKey clientName{u"clientName"};
    JsonKey objectName{u"objectName"};
    JsonKey objectAddress{u"objectAddress"};
    JsonKey operatorAddress{u"operatorAddress"};
    JsonKey operatorName{u"operatorName"};
    JsonKey userVersion{u"userVersion"};
    JsonKey companyLogo{u"companyLogo"};
    JsonKey region{u"region"};
};

struct NoteKeys
{
    JsonKey publishDate{u"PublishDate"};
    JsonKey title{u"Title"};
    JsonKey rawContent{u"RawContent"};
    JsonKey source{u"Source"};
};

const ProjectKeys& projectKeys()
{
    static const ProjectKeys k;
    return k;
}

const NoteKeys& noteKeys()
{
    static const NoteKeys k;
    return k;
}

constexpr QStringView kProjectType = u"ProjectInfoResponse";
constexpr QStringView kNoteType = u"ReleaseNoteVM";

} // namespace

void VanrikJsonContext::Write(JsonWriter& w, const ProjectInfoResponse& v)
{
    const ProjectKeys& k = projectKeys();
    const std::pair<const JsonKey*, const QString*> members[] = {
        {&k.creatorName, &v.CreatorName},       {&k.creatorCompanyName, &v.CreatorCompanyName},
        {&k.creatorCompanyAddress, &v.CreatorCompanyAddress}, {&k.clientAddress, &v.ClientAddress},
        {&k.clientName, &v.ClientName},         {&k.objectName, &v.ObjectName},
        {&k.objectAddress, &v.ObjectAddress},   {&k.operatorAddress, &v.OperatorAddress},
        {&k.operatorName, &v.OperatorName},     {&k.userVersion, &v.UserVersion},
        {&k.companyLogo, &v.CompanyLogo},       {&k.region, &v.Region},
    };
    w.writeStartObject();
    for (const auto& [key, text] : members) {
        w.writePropertyName(*key);
        w.writeString(*text);
    }
    w.writeEndObject();
}

std::optional<ProjectInfoResponse> VanrikJsonContext::ReadProjectInfoResponse(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    ProjectInfoResponse v;
    struct Slot
    {
        QStringView key;
        QStringView parameter;
        QString* member;
        bool seen;
    };
    Slot fields[] = {
        {u"creatorName", u"CreatorName", &v.CreatorName, false},
        {u"creatorCompanyName", u"CreatorCompanyName", &v.CreatorCompanyName, false},
        {u"creatorCompanyAddress", u"CreatorCompanyAddress", &v.CreatorCompanyAddress, false},
        {u"clientAddress", u"ClientAddress", &v.ClientAddress, false},
        {u"clientName", u"ClientName", &v.ClientName, false},
        {u"objectName", u"ObjectName", &v.ObjectName, false},
        {u"objectAddress", u"ObjectAddress", &v.ObjectAddress, false},
        {u"operatorAddress", u"OperatorAddress", &v.OperatorAddress, false},
        {u"operatorName", u"OperatorName", &v.OperatorName, false},
        {u"userVersion", u"UserVersion", &v.UserVersion, false},
        {u"companyLogo", u"CompanyLogo", &v.CompanyLogo, false},
        {u"region", u"Region", &v.Region, false},
    };
    for (const auto& m : e.membersOf(kProjectType))
        for (Slot& s : fields)
            if (m.is(s.key)) {
                *s.member = m.nonNullParameter(kProjectType, s.parameter).getString();
                s.seen = true;
                break;
            }
    QStringList missing;
    for (const Slot& s : fields)
        if (!s.seen)
            missing << s.key.toString();
    if (!missing.isEmpty())
        e.failMissingKeys(kProjectType, missing);
    return v;
}

QByteArray VanrikJsonContext::ToUtf8(const ProjectInfoResponse& v)
{
    JsonWriter w;
    Write(w, v);
    return w.toByteArray();
}

void VanrikJsonContext::Write(JsonWriter& w, const std::optional<ReleaseNoteVM>& v)
{
    if (!v) {
        w.writeNull();
        return;
    }
    const NoteKeys& k = noteKeys();
    w.writeStartObject();
    w.writePropertyName(k.publishDate);
    w.writeDateTimeOffset(v->PublishDate);
    w.writePropertyName(k.title);
    w.writeString(v->Title);
    w.writePropertyName(k.rawContent);
    w.writeString(v->RawContent);
    w.writePropertyName(k.source);
    w.writeString(v->Source);
    w.writeEndObject();
}

std::optional<ReleaseNoteVM> VanrikJsonContext::ReadReleaseNoteVM(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    ReleaseNoteVM v;
    bool date = false, title = false, content = false, source = false;
    for (const auto& m : e.membersOf(kNoteType)) {
        if (m.is(u"PublishDate")) {
            v.PublishDate = m.value().getDateTimeOffset();
            date = true;
        } else if (m.is(u"Title")) {
            v.Title = m.value().getNText();
            title = true;
        } else if (m.is(u"RawContent")) {
            v.RawContent = m.value().getNText();
            content = true;
        } else if (m.is(u"Source")) {
            v.Source = m.value().getNText();
            source = true;
        }
    }
    e.requireKeys(kNoteType, {{u"PublishDate", date}, {u"Title", title}, {u"RawContent", content}, {u"Source", source}});
    return v;
}

void VanrikJsonContext::Write(JsonWriter& w, const std::vector<std::optional<ReleaseNoteVM>>& notes)
{
    JsonCollections::writeArray(w, notes, [](JsonWriter& w, const std::optional<ReleaseNoteVM>& n) { Write(w, n); });
}

std::vector<std::optional<ReleaseNoteVM>> VanrikJsonContext::ReadReleaseNotes(const JsonElement& e)
{
    return JsonCollections::readArray<std::optional<ReleaseNoteVM>>(e, ReadReleaseNoteVM);
}

QByteArray VanrikJsonContext::ToUtf8(const std::vector<std::optional<ReleaseNoteVM>>& notes)
{
    JsonWriter w;
    Write(w, notes);
    return w.toByteArray();
}

} // namespace vanrik::api
