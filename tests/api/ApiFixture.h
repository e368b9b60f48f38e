#pragma once

#include "api/VanrikApi.h"
#include "common/RecordingWebLauncher.h"
#include "common/TestSupport.h"
#include "data/service/IFocusService.h"
#include "data/viewmodel/export/ExportPageFixture.h"

#include <typeinfo>

namespace vanrik::test {

class RecordingFocus final : public IFocusService
{
public:
    std::vector<std::shared_ptr<ISelectable>> focused;
    void Initialize(VisualModel*) override {}
    QCoro::Task<void> FocusAndSelectElement(std::shared_ptr<ISelectable> item) override
    {
        focused.push_back(std::move(item));
        co_return;
    }
    void FocusOnLocation(const PlanLocation&, bool) override {}
    void FocusFloor(const std::shared_ptr<Floor>&) override {}
    QVector2D PlanCoordinateToDisplayOffset(const QVector2D& p) const override { return p; }
    QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable>, NText, CommentPtr) override { co_return; }
    void OnClearVisibleFocusRequested() override {}
};

// The local web API over a real project (the export page fixture's), with recording focus and launcher.
struct ApiFixture : ExportPageFixture
{
    std::shared_ptr<RecordingFocus> focus = std::make_shared<RecordingFocus>();
    std::shared_ptr<RecordingWebLauncher> launcher = std::make_shared<RecordingWebLauncher>();

    api::ApiServices services()
    {
        api::ApiServices s;
        s.types = p.model.types;
        s.elements = p.model.elements;
        s.zones = p.model.zones;
        s.floors = p.model.floors;
        s.tags = p.model.tags;
        s.project = p.model.project;
        s.settings = std::shared_ptr<IAppSettings>(&p.settings, [](IAppSettings*) {});
        s.policies = policies;
        s.focus = focus;
        s.launcher = launcher;
        s.registry = registry;
        return s;
    }

    static api::RequestContext request(const QString& path, const QString& method = QStringLiteral("GET"))
    {
        return api::RequestContext(QUrl(QStringLiteral("vanrik-webclient://app") + path), method);
    }

    static QString text(const api::ApiResponse& response)
    {
        if (!response.Content)
            return QStringLiteral("<none>");
        if (const auto* s = std::get_if<api::StringContent>(&*response.Content))
            return s->Text;
        const QByteArray& bytes = std::get<api::ByteArrayContent>(*response.Content).Bytes;
        if (response.ContentType.value_or(QString()).startsWith(u"application/json"))
            return QString::fromUtf8(bytes);
        return QString::fromLatin1(bytes.toBase64());
    }
};

} // namespace vanrik::test
