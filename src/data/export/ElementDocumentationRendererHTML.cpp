#include "data/export/ElementDocumentationRendererHTML.h"

#include "data/config/ConfigActorType.h"
#include "data/config/ConfigSensorType.h"
#include "data/config/VanrikConfig.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/VanrikImageExtensions.h"
#include "data/service/IElementConfigurationService.h"
#include "utility/Errors.h"
#include "utility/ImageResourceLocator.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <algorithm>

namespace vanrik {

namespace {

const QString kNewLine = QStringLiteral("\r\n");

QString escaped(const NText& text) { return text.value_or(QString()).toHtmlEscaped(); }

void appendLine(QString& builder, const QString& line)
{
    builder += line;
    builder += kNewLine;
}

void appendTableStart(QString& builder, const QString& heading, const QString& headerRow)
{
    appendLine(builder, QStringLiteral("<!-- wp:spacer {\"height\":\"50px\"} -->"));
    appendLine(builder, QStringLiteral("<div style=\"height:50px\" aria-hidden=\"true\" class=\"wp-block-spacer\"></div>"));
    appendLine(builder, QStringLiteral("<!-- /wp:spacer -->"));
    appendLine(builder, QStringLiteral("<!-- wp:heading -->"));
    appendLine(builder, QStringLiteral("<h2>") + heading + QStringLiteral("</h2>"));
    appendLine(builder, QStringLiteral("<!-- /wp:heading -->"));
    appendLine(builder, QStringLiteral("<!-- wp:table {\"align\":\"wide\",\"className\":\"is-style-regular\"} -->"));
    builder += QStringLiteral("<figure class=\"wp-block-table alignwide is-style-regular\"><table><thead>");
    builder += headerRow;
}

void appendTableEnd(QString& builder)
{
    appendLine(builder, QStringLiteral("</tbody></table></figure>"));
    appendLine(builder, QStringLiteral("<!-- /wp:table -->"));
}

// Visible entries by name as the interface language orders them; equal names keep the catalogue's order.
template <typename Entry>
std::vector<const Entry*> visibleByName(const std::vector<Entry>& entries)
{
    std::vector<const Entry*> visible;
    for (const Entry& e : entries)
        if (!e.Hidden)
            visible.push_back(&e);
    QCollator collator{QLocale()};
    std::stable_sort(visible.begin(), visible.end(), [&collator](const Entry* a, const Entry* b) {
        return collator.compare(a->Name.value_or(QString()), b->Name.value_or(QString())) < 0;
    });
    return visible;
}

QString centered(const QString& content)
{
    return QStringLiteral("<td class=\"has-text-align-center\" data-align=\"center\">") + content + QStringLiteral("</td>");
}

} // namespace

ElementDocumentationRendererHTML::ElementDocumentationRendererHTML(
    std::shared_ptr<IElementConfigurationService> configuration, ImageLoader images)
    : m_configuration(std::move(configuration)), m_images(images ? std::move(images) : ImageLoader(&LoadImageResource))
{
    if (!m_configuration)
        throw ArgumentNullError(QStringLiteral("configuration"));
}

VanrikImagePtr ElementDocumentationRendererHTML::LoadImageResource(const NText& iconPath)
{
    const NText path = ImageResourceLocator::FilePath(iconPath);
    if (!path)
        return nullptr;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<VanrikImage>(file.readAll());
}

QCoro::Task<QString> ElementDocumentationRendererHTML::RenderElementeHTML()
{
    auto load = m_configuration->LoadDefaultConfiguration(std::nullopt, false, std::nullopt);
    const auto config = co_await std::move(load);
    if (!config || !config->Sensortypes || !config->Actortypes)
        throw InvalidOperationError(QStringLiteral("Config not initialized correctly"));

    QString html;
    appendTableStart(html, QStringLiteral("Quellen (Sensoren)"),
                     QStringLiteral("<tr><th>Symbol</th><th>Name (Abkürzung)</th><th>Meldertyp</th><th>Löst "
                                    "Standard&shy;auslöse&shy;schema aus</th><th>Info</th></tr></thead><tbody>"));
    for (const ConfigSensorType* entry : visibleByName(*config->Sensortypes))
        RenderElementHTML(html, *entry);
    appendTableEnd(html);
    appendTableStart(html, QStringLiteral("Senken (Aktoren)"),
                     QStringLiteral("<tr><th>Symbol</th><th>Name (Abkürzung)</th><th>Teil des Standard&shy;auslöse&shy;"
                                    "schemas</th><th>Standard Alarmzustand</th><th>Info</th></tr></thead><tbody>"));
    for (const ConfigActorType* entry : visibleByName(*config->Actortypes))
        RenderElementHTML(html, *entry);
    appendTableEnd(html);
    co_return html;
}

bool ElementDocumentationRendererHTML::beginRow(QString& builder, const NText& iconPath, const NText& name,
                                                const NText& abbreviation) const
{
    if (!iconPath || iconPath->isEmpty())
        return false;
    const VanrikImagePtr image = m_images(iconPath);
    if (!image)
        throw InvalidOperationError(QStringLiteral("IconPath invalid"));
    QString row = QStringLiteral("<tr>");
    if (const VanrikImagePtr small = VanrikImageExtensions::GetResized(image, 45, 0))
        row += centered(QStringLiteral("<img src=\"") + small->GetAsDataUrl() + QStringLiteral("\" width=\"30\" height=\"30\">"));
    // A missing abbreviation stands for the name, as it does everywhere else.
    const QString shortName = abbreviation && !abbreviation->isEmpty() ? *abbreviation : name.value_or(QString());
    if (name.value_or(QString()) == shortName)
        row += QStringLiteral("<td>") + escaped(name) + QStringLiteral("</td>");
    else
        row += QStringLiteral("<td>") + escaped(name) + QStringLiteral(" (") + shortName.toHtmlEscaped() + QStringLiteral(")</td>");
    builder += row;
    return true;
}

void ElementDocumentationRendererHTML::RenderElementHTML(QString& builder, const ConfigSensorType& entry) const
{
    if (!beginRow(builder, entry.IconPath, entry.Name, entry.Abbreviation))
        return;
    builder += QStringLiteral("<td><p title=\"") + DetectorTypesExtensions::Descriptions().value(entry.DetectorTyp).toHtmlEscaped()
               + QStringLiteral("\">") + DetectorTypesExtensions::ShortLabels().value(entry.DetectorTyp).toHtmlEscaped()
               + QStringLiteral("</p></td>");
    // A global sensor type is not part of the default trigger scheme.
    builder += centered(entry.Global ? QString() : QStringLiteral("X"));
    builder += QStringLiteral("<td>") + escaped(entry.InfoText) + QStringLiteral("</td></tr>");
}

void ElementDocumentationRendererHTML::RenderElementHTML(QString& builder, const ConfigActorType& entry) const
{
    if (!beginRow(builder, entry.IconPath, entry.Name, entry.Abbreviation))
        return;
    builder += centered(entry.Global ? QStringLiteral("X") : QString());
    builder += QStringLiteral("<td>") + escaped(entry.DefaultAlarmState) + QStringLiteral("</td>");
    builder += QStringLiteral("<td>") + escaped(entry.InfoText) + QStringLiteral("</td></tr>");
}

} // namespace vanrik
