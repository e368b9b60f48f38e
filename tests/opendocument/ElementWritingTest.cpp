#include "OdsTestSupport.h"

#include "opendocument/Column.h"
#include "opendocument/OpenDocumentDocumentContent.h"
#include "opendocument/OpenDocumentFrame.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "opendocument/OpenDocumentStyle.h"
#include "opendocument/OpenDocumentTextBox.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using vanrik::opendocument::test::xmlOf;

namespace {

Measurement mm(int v)
{
    return Measurement(Decimal(v), Unit::MM);
}

// An element whose member table has a value member without a name.
class BrokenElement : public OpenDocumentWritable
{
public:
    NText Value = QStringLiteral("x");
    QString OpenDocumentElementName() const override { return QStringLiteral("broken"); }
    const SerializedMembers& GetSerializers() const override
    {
        static const SerializedMembers kMembers = [] {
            SerializedMember m = Attribute<&BrokenElement::Value>(u"table", u"x");
            m.name = nullptr;
            return SerializedMembers{m};
        }();
        return kMembers;
    }
};

} // namespace

TEST(ElementWritingTest, FrameWritesSetMembersInOrderAndDeclaresItsPrefixes)
{
    OpenDocumentFrame frame;
    frame.Height = mm(20);
    frame.StyleName = QStringLiteral("gr1");
    frame.Width = Measurement(Decimal::Parse(u"2.50"), Unit::CM);
    EXPECT_EQ(xmlOf(frame),
              u"<draw:frame xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" draw:style-name=\"gr1\" "
              "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" svg:width=\"2.50cm\" "
              "svg:height=\"20mm\"/>");
}

TEST(ElementWritingTest, ColumnAlwaysWritesVisibility)
{
    Column column;
    EXPECT_EQ(xmlOf(column), u"<table:table-column xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                             "table:visibility=\"visible\"/>");
}

TEST(ElementWritingTest, ParagraphEscapesAndKeepsBlankRunsAndDropsControls)
{
    OpenDocumentTextBox box;
    OpenDocumentParagraph p;
    p.Text = QStringLiteral("a < b &  c\u0001\uFFFE") + QChar(0xD800) + u'!';
    box.Paragraphs.push_back(p);
    const QString xml = xmlOf(box);
    EXPECT_TRUE(xml.endsWith(u"<text:p xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">a &lt; b &amp;  c!"
                             "</text:p></draw:text-box>"))
        << xml.toStdString();
}

TEST(ElementWritingTest, ContentRootDeclaresElevenNamespacesBeforeVersionAndSkipsEmptyLists)
{
    OpenDocumentDocumentContent root;
    root.AutomaticStyles.emplace();
    const QString xml = xmlOf(root);
    QStringList prefixes;
    qsizetype at = 0;
    while ((at = xml.indexOf(u" xmlns:", at)) >= 0) {
        const qsizetype eq = xml.indexOf(u'=', at);
        prefixes << xml.mid(at + 7, eq - at - 7);
        at = eq;
    }
    EXPECT_EQ(prefixes.join(u' '), u"office style text draw fo xlink dc number svg of table");
    EXPECT_GT(xml.indexOf(u"office:version=\"1.2\""), xml.lastIndexOf(u" xmlns:"));
    EXPECT_TRUE(xml.endsWith(u"office:version=\"1.2\"><office:automatic-styles/></office:document-content>"))
        << xml.toStdString();
}

TEST(ElementWritingTest, StyleWithTextPropertiesOnly)
{
    OpenDocumentStyle style(QStringLiteral("ce4"), StyleFamily::TableCell);
    style.TextProperties.emplace().FontWeight = FontWeight::Bold;
    style.TextProperties->Color = Color(255, 0, 0);
    EXPECT_EQ(xmlOf(style), u"<style:style xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                            "style:name=\"ce4\" style:family=\"table-cell\"><style:text-properties "
                            "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                            "fo:font-weight=\"bold\" fo:color=\"#FF0000\"/></style:style>");
}

TEST(ElementWritingTest, NewGraphicPropertiesWriteNoFillNoStrokeAndZeroWidth)
{
    const QString xml = xmlOf(GraphicProperties());
    EXPECT_TRUE(xml.contains(u"draw:fill=\"none\""));
    EXPECT_TRUE(xml.contains(u"draw:stroke=\"none\""));
    EXPECT_TRUE(xml.contains(u"svg:stroke-width=\"0mm\""));
}

TEST(ElementWritingTest, ColumnPropertiesEqualityByValue)
{
    TableColumnProperties a;
    a.ColumnWidth = mm(50);
    a.BreakBefore = BreakValue::Auto;
    TableColumnProperties b = a;
    b.ColumnWidth = Measurement(Decimal::Parse(u"50.0"), Unit::MM);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    b.ColumnWidth = Measurement(Decimal(50), Unit::CM);
    EXPECT_NE(a, b);
}

TEST(ElementWritingTest, ValueMemberWithoutNameFails)
{
    try {
        xmlOf(BrokenElement());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"OpenDocumentNameAttribute missing");
    }
    EXPECT_THROW(Column().WriteTo(static_cast<OpenDocumentXmlWriter*>(nullptr)), ArgumentNullError);
}
