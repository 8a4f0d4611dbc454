// "TitlePage": the title page's text with its fields, its header and its
// zoom read from a hand-written file and written back; a file without one
// opens with an empty title page.

#include <gtest/gtest.h>

#include "QMEmbeddedHeaderObject.h"
#include "QMMultiPageText.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

class QMXMLTitlePageTest : public testing::Test {
protected:
    QMXMLTitlePageTest() { GiveStandardElements(script); }
    XMLEngine engine;
    QMSPDocument script;
};

void ExpectTitlePage(QMSPDocument& document) {
    QMMultiPageText& title = *document.GetTitlePage();
    EXPECT_EQ(Chars(title), "THE LAST DINER\rDraft []");
    QMEmbeddedHeaderObject field("", 0);
    EXPECT_EQ(title.FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 21);
    EXPECT_EQ(field.GetFieldText(), "Page #");
    EXPECT_EQ(title.GetParagraphFormat(QMRangeSpec(0, 1)).GetAlignment(), kQMAlignCenter);
    EXPECT_EQ(title.GetZoom(), 125);
    QMHeaderMgr& headers = title.GetPageData().headerMgr;
    EXPECT_TRUE(headers.IsHeaderOnFirstPage());
    EXPECT_EQ(Chars(headers.GetHeaderText()), "Page []");
    EXPECT_EQ(Chars(*document.GetText()), "He waits.");
}

TEST_F(QMXMLTitlePageTest, AHandWrittenTitlePageIsReadAndReadsBackAfterASave) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/title-page.qmx")), script);
    ExpectTitlePage(script);
    QMSPDocument back;
    GiveStandardElements(back);
    ReadXML(WriteXML(script), back);
    ExpectTitlePage(back);
}

TEST_F(QMXMLTitlePageTest, AFileWithoutATitlePageOpensWithAnEmptyOne) {
    script.GetTitlePage()->InsertText("OLD TITLE", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    ReadXML("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"></Quillmate>", script);
    EXPECT_EQ(Chars(*script.GetTitlePage()), "");
}

}  // namespace
