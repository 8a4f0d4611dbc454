// A stand-alone rich text document in a document file ("DocumentType"
// "Text"): read from a hand-written file whose sections stand in another
// order than the format writes them, and written back in the format's
// order.

#include <gtest/gtest.h>

#include "QMHeaderMgr.h"
#include "QMRTDocument.h"
#include "QMWindowState.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// Reads a text document from XML, checks its text, formats, page data and window, writes it out
// and reads the result into a second document. The engine is declared before the document, so it
// is built first and is still there when the document is destroyed. The order of sections is
// checked on the written file's tree listing, because the read values alone would not show it.
class QMXMLRichTextDocumentTest : public testing::Test {
protected:
    XMLEngine engine;
    Held<QMRTDocument> document;
};

// The root's children in the file, one name a line.
std::string SectionNames(const std::string& tree) {
    // Finds the lines of depth 1 by the newline before them; the root's line comes first, so no
    // child is missed. Skipping three characters passes the newline, the 1 and the space, and the
    // name runs to the next space. Each name is followed by a semicolon.
    std::string names;
    for (size_t at = 0; (at = tree.find("\n1 ", at)) != std::string::npos; ++at) {
        const size_t end = tree.find(' ', at + 3);
        names += tree.substr(at + 3, end - at - 3) + ";";
    }
    return names;
}

TEST_F(QMXMLRichTextDocumentTest, AHandWrittenTextDocumentIsReadAndWrittenBackInTheFormatsOrder) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/rich-text.qmx")), *document);
    QMRTText& text = document->GetRichText();
    EXPECT_EQ(Chars(text), "Rain Notes\rShoot the diner first.");
    // Offsets 0 to 4 are "Rain" and 5 to 10 are "Notes", so the style bit must end with the first
    // word. The mask leaves other style bits out of the check.
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(0, 4)).GetStyle() & 1, 1);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(5, 10)).GetStyle() & 1, 0);
    EXPECT_EQ(text.GetParagraphFormat(QMRangeSpec(0, 1)).GetAlignment(), 1);
    EXPECT_EQ(text.GetPageData().topMargin, 90);
    EXPECT_EQ(text.GetPageData().headerMgr.GetPageNumberOffset(), 2) << "numbering starts at page 3";
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the header and leaves open what follows "page ".
    EXPECT_EQ(Chars(text.GetPageData().headerMgr.GetHeaderText()).rfind("Notes, page ", 0), 0u);
    EXPECT_EQ(text.GetZoom(), 125);
    EXPECT_EQ(document->GetWindowState().GetRect(), QMRect(40, 30, 900, 700));
    EXPECT_EQ(document->GetUserData()->size(), 1u);

    const ScratchFile file(WriteXML(*document));
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("0 Quillmate [('DocumentType', 'Text')"), std::string::npos) << tree;
    EXPECT_EQ(SectionNames(tree),
              "Content;Watermarking;HeaderAndFooter;SpellCheckIgnoreLists;PageLayout;WindowState;TextState;"
              "UserDocumentData;")
        << tree;

    // A second document, so that no value left from the first read can pass for one that came from
    // the written file.
    Held<QMRTDocument> again;
    ReadXML(qmtest::ReadFile(file.Path()), *again);
    EXPECT_EQ(Chars(again->GetRichText()), Chars(text));
    EXPECT_EQ(again->GetRichText().GetCharFormat(QMRangeSpec(0, 4)).GetStyle() & 1, 1);
    EXPECT_EQ(again->GetRichText().GetPageData().topMargin, 90);
    EXPECT_EQ(again->GetRichText().GetZoom(), 125);
}

TEST_F(QMXMLRichTextDocumentTest, AFileWithoutUserDataReadsWithNone) {
    ReadXML("<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\">"
            "<Content><Paragraph><Text>x</Text></Paragraph></Content></Quillmate>",
            *document);
    EXPECT_EQ(Chars(*document->GetText()), "x");
    // Without the section the user data object is still there to be asked; it is just empty.
    EXPECT_TRUE(document->GetUserData()->empty());
}

}  // namespace
