// "HeaderAndFooter": the flags, the starting page and the two texts with
// their fields read from a hand-written file and written back; a file
// without the element empties both texts.

#include <gtest/gtest.h>

#include "QMEmbeddedHeaderObject.h"
#include "QMMultiPageText.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// The result refers into the document's own page data, so a setter called through it changes the
// document, and it is valid no longer than the document. The document's text must be a
// QMMultiPageText, because the cast's result is used at once.
QMHeaderMgr& Headers(QMSPDocument& document) {
    return dynamic_cast<QMMultiPageText*>(document.GetText())->GetPageData().headerMgr;
}

// Each header field of the text as "<offset>:<field text>".
std::vector<std::string> Fields(QMTxText& text) {
    std::vector<std::string> fields;
    // The search starts at the offset given and answers where it found a field, so the step past
    // that offset keeps it from finding the same field again. In "Draft []." the field is found at
    // 6 and the next search starts at 7.
    for (int32_t at = 0;; ++at) {
        QMEmbeddedHeaderObject field("", 0);
        at = text.FindEmbeddedRef(field, at, QMEmbeddedRefKind::kHeaderField);
        // A negative offset means no further field; it is the loop's one way out.
        if (at < 0) return fields;
        fields.push_back(std::to_string(at) + ":" + field.GetFieldText());
    }
}


class QMXMLHeaderFooterTest : public ScriptSectionTest {};

TEST_F(QMXMLHeaderFooterTest, AHandWrittenHeaderAndFooterAreReadWithTheirFields) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/header-footer.qmx")), script);
    QMHeaderMgr& headers = Headers(script);
    EXPECT_FALSE(headers.IsHeaderShown());
    EXPECT_TRUE(headers.IsHeaderOnFirstPage());
    EXPECT_TRUE(headers.IsFooterShown());
    EXPECT_TRUE(headers.IsFooterOnFirstPage());  // "true" keeps the new footer's value
    EXPECT_EQ(headers.GetPageNumberOffset(), 4);
    // "Draft " fills offsets 0 to 5, so the field stands at 6.
    EXPECT_EQ(Fields(headers.GetHeaderText()), (std::vector<std::string>{"6:Page #"}));
    EXPECT_EQ(Chars(headers.GetHeaderText()), "Draft [].");  // "[]": the field's object marks
    // "Last Revised" is the collated revisions; "Page" is no field.
    EXPECT_EQ(Fields(headers.GetFooterText()), (std::vector<std::string>{"4:Collated Revisions"}));
    EXPECT_EQ(Chars(headers.GetFooterText()), "Rev [] end");
    EXPECT_EQ(Chars(*script.GetText()), "He waits.");
}

TEST_F(QMXMLHeaderFooterTest, FieldsAreWrittenUnderTheirTypesAndReadBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/header-footer.qmx")), script);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    // The leading 4 is the element's depth, with the root at 0.
    EXPECT_NE(tree.find("4 DynamicLabel [('Type', 'Page #')]"), std::string::npos) << tree;
    // The field's text is "Collated Revisions" in memory, so the writer has to turn it back into
    // the file's own name for the type.
    EXPECT_NE(tree.find("4 DynamicLabel [('Type', 'Last Revised')]"), std::string::npos) << tree;
    EXPECT_NE(tree.find("('StartingPage', '5')"), std::string::npos) << tree;
    // Reading into a new document shows that the values come from the bytes and are not left over
    // in script.
    const auto back = Read(bytes);
    EXPECT_EQ(Fields(Headers(*back).GetHeaderText()), (std::vector<std::string>{"6:Page #"}));
    EXPECT_EQ(Fields(Headers(*back).GetFooterText()), (std::vector<std::string>{"4:Collated Revisions"}));
    EXPECT_EQ(Headers(*back).GetPageNumberOffset(), 4);
    EXPECT_FALSE(Headers(*back).IsHeaderShown());
}

// The file holds the first page's number; the header manager one less.
TEST_F(QMXMLHeaderFooterTest, StartingPagesAreKeptOneLessAndWrittenBack) {
    // Without the attribute, with a negative number or with text that is no number, the offset is
    // 0 and the file gets "1". Zero is a valid page: it is stored as -1 and written as "0" again.
    const struct {
        const char* attribute;
        int32_t stored;
        const char* written;
    } cases[] = {{" StartingPage=\"1\"", 0, "1"}, {"", 0, "1"}, {" StartingPage=\"0\"", -1, "0"},
                 {" StartingPage=\"-7\"", 0, "1"}, {" StartingPage=\"x\"", 0, "1"}};
    for (const auto& c : cases) {
        const auto read = Read(kScriptFileHead + "<HeaderAndFooter" + c.attribute + "/></Quillmate>");
        EXPECT_EQ(Headers(*read).GetPageNumberOffset(), c.stored) << c.attribute;
        const ScratchFile file(WriteXML(*read));
        // The closing quote belongs to the search, so "1" does not match a page such as 10.
        EXPECT_NE(IndependentTree(file.Path()).find(std::string("('StartingPage', '") + c.written + "')"),
                  std::string::npos)
            << c.attribute;
    }
}

TEST_F(QMXMLHeaderFooterTest, AFileWithoutTheElementHasEmptyTextsAndKeepsTheFlags) {
    // 3 differs from the 0 that a missing StartingPage gives, so a reset would show.
    Headers(script).SetPageNumberOffset(3);
    Headers(script).SetFooterShown(QMShown::kShown, QMOnFirstPage::kNo);
    ReadXML(kScriptFileHead + "</Quillmate>", script);
    EXPECT_EQ(Headers(script).GetHeaderText().GetTextLength(), 0);
    EXPECT_EQ(Headers(script).GetFooterText().GetTextLength(), 0);
    EXPECT_EQ(Headers(script).GetPageNumberOffset(), 3);
    EXPECT_TRUE(Headers(script).IsFooterShown());
}

}  // namespace
