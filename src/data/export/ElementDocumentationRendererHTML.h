#pragma once

#include "data/model/VanrikImage.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace vanrik {

class ConfigActorType;
class ConfigSensorType;
class IElementConfigurationService;

// The catalogue of element types that new projects receive, as an HTML fragment for the help site's block
// editor: a table of sensor types and one of actuator types with icon, name, the default-trigger mark and the
// info text. The fragment's texts are German whatever the interface language; every inserted text is
// HTML-escaped. Lines end with CRLF.
class ElementDocumentationRendererHTML
{
public:
    // The application image of an icon path; none when there is none. By default read from the "Images" folder.
    using ImageLoader = std::function<VanrikImagePtr(const NText& iconPath)>;

    explicit ElementDocumentationRendererHTML(std::shared_ptr<IElementConfigurationService> configuration,
                                              ImageLoader images = {});

    // Both tables; fails with "Config not initialized correctly" without a catalogue and with "IconPath invalid"
    // for an icon that cannot be read.
    QCoro::Task<QString> RenderElementeHTML();

    // One table row; an entry without icon path gives none.
    void RenderElementHTML(QString& builder, const ConfigSensorType& entry) const;
    void RenderElementHTML(QString& builder, const ConfigActorType& entry) const;

    // The picture of a name in the folder of the program's images.
    static VanrikImagePtr LoadImageResource(const NText& iconPath);

private:
    bool beginRow(QString& builder, const NText& iconPath, const NText& name, const NText& abbreviation) const;

    std::shared_ptr<IElementConfigurationService> m_configuration;
    ImageLoader m_images;
};

} // namespace vanrik
