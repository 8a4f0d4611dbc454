// "UserDocumentData" and "UserParagraphData": elements the program does
// not read come back from an open and a save as the same trees, as an
// independent parser sees them; a paragraph's keep their offsets in step
// with its text.

#include <gtest/gtest.h>

#include "QMParagraphRun.h"
#include "QMParagraphUserData.h"
#include "QMRTDocument.h"
#include "QMSPParagraphDataMgr.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// The lines of the tree that belong to user data elements.
std::string UserDataLines(const std::string& tree) {
    std::string lines;
    bool inside = false;
    size_t at = 0;
    while (at < tree.size()) {
        const size_t end = tree.find('\n', at);
        const std::string line = tree.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.rfind("1 ", 0) == 0) inside = line.rfind("1 UserDocumentData", 0) == 0;
        if (inside) lines += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST(QMXMLUserDataTest, UserDataSurvivesOpenAndSaveAsEqualTrees) {
    XMLEngine engine;
    TextDocument document;
    const auto fixture = qmtest::Fixture("xml/user-data.qmx");
    ReadXML(qmtest::ReadFile(fixture), document);
    EXPECT_EQ(document.GetUserData()->size(), 2u);
    const ScratchFile saved(WriteXML(document));
    const std::string expected = UserDataLines(IndependentTree(fixture));
    ASSERT_NE(expected.find("Rosa & crew"), std::string::npos) << expected;
    EXPECT_EQ(UserDataLines(IndependentTree(saved.Path())), expected);

    // Saved again after a second open, still the same.
    TextDocument again;
    ReadXML(qmtest::ReadFile(saved.Path()), again);
    const ScratchFile twice(WriteXML(again));
    EXPECT_EQ(UserDataLines(IndependentTree(twice.Path())), expected);
}

TEST(QMXMLUserDataTest, AFileWithoutUserDataOpensWithNone) {
    XMLEngine engine;
    TextDocument document;
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/tab-text.qmx")), document);
    EXPECT_TRUE(document.GetUserData()->empty());
}

// The "Offset" values of the user data items of the paragraph's record,
// in document order.
std::vector<std::string> HeldOffsets(QMSPDocument& document, int32_t paragraph) {
    std::vector<std::string> offsets;
    QMSPParagraphRun* record = document.GetSPText().GetParagraphDataMgr().FindRun(paragraph);
    if (!record) return offsets;
    for (const auto& keeper : record->GetAttached()) {
        auto* item = dynamic_cast<QMParagraphUserData*>(keeper.get());
        if (!item) continue;
        QMXML& xml = item->GetXML();
        const QMXML::Node root = xml.GetCursor();
        do
            if (!xml.GetAttribute("Offset").empty()) offsets.push_back(xml.GetAttribute("Offset"));
        while (xml.GoToNext());
        xml.SetCursor(root);
    }
    return offsets;
}

class QMXMLParagraphUserDataTest : public testing::Test {
protected:
    std::unique_ptr<QMSPDocument> ReadScript(const std::string& bytes) {
        auto document = std::make_unique<QMSPDocument>();
        GiveLetterPage(*document->GetText());
        GiveStandardElements(*document);
        ReadXML(bytes, *document);
        return document;
    }
    static std::string ParagraphDataLines(const std::filesystem::path& file) {
        return SubtreeLines(IndependentTree(file), {"UserParagraphData"});
    }

    XMLEngine engine;
};

TEST_F(QMXMLParagraphUserDataTest, ParagraphUserDataSurvivesOpenAndSaveAsEqualTrees) {
    const auto fixture = qmtest::Fixture("xml/paragraph-user-data.qmx");
    const auto document = ReadScript(qmtest::ReadFile(fixture));
    // Nothing inside the user data, nor another element, is script text.
    EXPECT_EQ(Chars(*document->GetText()), "OMITTED[] AGAIN\rHe waits.");
    // In memory the offsets count the marker's two characters.
    EXPECT_EQ(HeldOffsets(*document, 0), (std::vector<std::string>{"2", "11"}));
    EXPECT_EQ(HeldOffsets(*document, 16), (std::vector<std::string>{"3"}));

    const ScratchFile saved(WriteXML(*document));
    const std::string expected = ParagraphDataLines(fixture);
    ASSERT_NE(expected.find("after the marker & a space"), std::string::npos) << expected;
    ASSERT_NE(expected.find("UserParagraphData [('Owner', 'second')]"), std::string::npos) << expected;
    EXPECT_EQ(ParagraphDataLines(saved.Path()), expected);
    EXPECT_EQ(HeldOffsets(*document, 0), (std::vector<std::string>{"2", "11"}));

    const auto again = ReadScript(qmtest::ReadFile(saved.Path()));
    const ScratchFile twice(WriteXML(*again));
    EXPECT_EQ(ParagraphDataLines(twice.Path()), expected);
}

TEST_F(QMXMLParagraphUserDataTest, OffsetsFollowAnEditOfTheParagraphIntoTheSavedFile) {
    const auto document = ReadScript(qmtest::ReadFile(qmtest::Fixture("xml/paragraph-user-data.qmx")));
    document->GetText()->InsertText("Now ", QMRangeSpec(16, 16), QMKeepFormat::kYes, QMRedraw::kNo);
    const ScratchFile saved(WriteXML(*document));
    EXPECT_NE(ParagraphDataLines(saved.Path()).find("Beat [('Offset', '7'), ('Seconds', '1.5')]"), std::string::npos)
        << ParagraphDataLines(saved.Path());
}

// A plain text's paragraphs keep theirs too (a text document's, a title
// page's): written after the runs, before the tab stops, with offsets that
// count the paragraph as if its fields were absent.
TEST_F(QMXMLParagraphUserDataTest, PlainTextParagraphsKeepTheirUserDataBeforeTheirTabStops) {
    const auto fixture = qmtest::Fixture("xml/text-paragraph-user-data.qmx");
    Held<QMRTDocument> document;
    ReadXML(qmtest::ReadFile(fixture), *document);
    const std::string chars = Chars(document->GetRichText());
    EXPECT_EQ(chars.find("not the text's"), std::string::npos) << chars;
    EXPECT_EQ(chars.rfind("Notes, page ", 0), 0u) << chars;

    const ScratchFile saved(WriteXML(*document));
    const std::string expected = ParagraphDataLines(fixture);
    ASSERT_NE(expected.find("Mark [('Offset', '14')] 'after it'"), std::string::npos) << expected;
    EXPECT_EQ(ParagraphDataLines(saved.Path()), expected);
    const std::string tree = IndependentTree(saved.Path());
    EXPECT_LT(tree.find("3 UserParagraphData [('Owner', 'marks')]"), tree.find("3 Tabstops")) << tree;

    Held<QMRTDocument> again;
    ReadXML(qmtest::ReadFile(saved.Path()), *again);
    const ScratchFile twice(WriteXML(*again));
    EXPECT_EQ(ParagraphDataLines(twice.Path()), expected);
}

TEST_F(QMXMLParagraphUserDataTest, ATitlePagesParagraphsKeepTheirUserData) {
    const std::string file =
        "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content><Paragraph Type=\"Action\">"
        "<Text>He waits.</Text></Paragraph></Content><TitlePage><Content><Paragraph Alignment=\"Center\">"
        "<Text>THE LAST DINER</Text><UserParagraphData Owner=\"cover\"><Art Offset=\"4\"/></UserParagraphData>"
        "</Paragraph></Content></TitlePage></Quillmate>";
    const auto document = ReadScript(file);
    const std::string saved = WriteXML(*document);
    EXPECT_NE(saved.find("<UserParagraphData Owner=\"cover\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Art Offset=\"4\"/>"), std::string::npos) << saved;
}

}  // namespace
