#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentImage.h"
#include "opendocument/OpenDocumentTextBox.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A drawing frame, placed in a grid cell or among a sheet's shapes.
class OpenDocumentFrame : public OpenDocumentWritable
{
public:
    std::optional<int> ZIndex;
    NText DrawingId;
    NText StyleName;
    NText TextStyleName;
    NText Name;
    std::optional<Measurement> X;
    std::optional<Measurement> Y;
    std::optional<Measurement> Width;
    std::optional<Measurement> Height;
    NText RelWidth;
    NText RelHeight;
    std::optional<OpenDocumentImage> Image;
    std::optional<OpenDocumentTextBox> TextBox;

    QString OpenDocumentElementName() const override { return QStringLiteral("frame"); }
    QString NamespaceName() const override { return QStringLiteral("draw"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentFrame::ZIndex>(u"draw", u"z-index"),
            Attribute<&OpenDocumentFrame::DrawingId>(u"draw", u"id"),
            Attribute<&OpenDocumentFrame::StyleName>(u"draw", u"style-name"),
            Attribute<&OpenDocumentFrame::TextStyleName>(u"draw", u"text-style-name"),
            Attribute<&OpenDocumentFrame::Name>(u"draw", u"name"),
            Attribute<&OpenDocumentFrame::X>(u"svg", u"x"),
            Attribute<&OpenDocumentFrame::Y>(u"svg", u"y"),
            Attribute<&OpenDocumentFrame::Width>(u"svg", u"width"),
            Attribute<&OpenDocumentFrame::Height>(u"svg", u"height"),
            Attribute<&OpenDocumentFrame::RelWidth>(u"style", u"rel-width"),
            Attribute<&OpenDocumentFrame::RelHeight>(u"style", u"rel-height"),
            Child<&OpenDocumentFrame::Image>(),
            Child<&OpenDocumentFrame::TextBox>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
