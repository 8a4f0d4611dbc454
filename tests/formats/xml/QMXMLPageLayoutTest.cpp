// "PageLayout": a hand-written file's margins, colours, paper and script
// options read into a script; the defaults of a file without the element;
// margins that leave no room on the paper refused.

#include <gtest/gtest.h>

#include "QMMultiPageText.h"
#include "QMSPText.h"
#include "QMXMLPageLayoutNode.h"
#include "QMUnitConversions.h"
#include "QMSPTextData.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

QMMultiPageText& Pages(QMSPDocument& document) { return *dynamic_cast<QMMultiPageText*>(document.GetText()); }

const std::string kLayoutHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">";

class QMXMLPageLayoutTest : public testing::Test {
protected:
    QMXMLPageLayoutTest() { GiveStandardElements(script); }
    XMLEngine engine;
    QMSPDocument script;
};

TEST_F(QMXMLPageLayoutTest, AHandWrittenLayoutIsReadMalformedColoursGiveTheirDefaults) {
    Pages(script).SetLeadingLevel(-1);
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/page-layout.qmx")), script);
    const QMMultiPageData& data = Pages(script).GetPageData();
    EXPECT_EQ(data.topMargin, 90);
    EXPECT_EQ(data.bottomMargin, -5);
    EXPECT_EQ(data.headerOffset, 0);
    EXPECT_EQ(data.footerOffset, 30);
    QMTxText& text = *script.GetText();
    EXPECT_FALSE(text.IsSmartQuotesOn());
    EXPECT_EQ(text.GetBackgroundColor(), QMColor(0xFFFF, 0xFFFF, 0xFFFF));  // too short: white
    EXPECT_EQ(text.GetTextColor(), QMColor(0x1234, 0, 0xABCD));
    EXPECT_EQ(text.GetOverrideTextColor(), QMColor(0x8080, 0x8080, 0x8080));  // too long: grey
    EXPECT_EQ(Pages(script).GetPageSize().name, "A4");  // 8.259 x 11.691 read as 8.26 x 11.69
    EXPECT_EQ(Pages(script).GetLeadingLevel(), 1);      // "normal" is no word of ours: Normal
    EXPECT_FALSE(script.GetSPText().GetBreakDialogueAndActionAtSentences());
    EXPECT_EQ(Chars(text), "He waits.");
}

TEST_F(QMXMLPageLayoutTest, AFileWithoutTheElementTakesEveryDefault) {
    QMMultiPageData& data = Pages(script).GetPageData();
    data.topMargin = 10;
    data.footerOffset = 5;
    script.GetText()->SetSmartQuotes(QMSwitch::kOff);
    script.GetText()->SetTextColor(QMColor(1, 2, 3));
    script.GetSPText().SetBreakDialogueAndActionAtSentences(false);
    ReadXML(kLayoutHead + "</Quillmate>", script);
    EXPECT_EQ(data.topMargin, 72);
    EXPECT_EQ(data.bottomMargin, 72);
    EXPECT_EQ(data.headerOffset, 36);
    EXPECT_EQ(data.footerOffset, 36);
    EXPECT_TRUE(script.GetText()->IsSmartQuotesOn());
    EXPECT_EQ(script.GetText()->GetTextColor(), QMColor(0, 0, 0));
    EXPECT_TRUE(script.GetSPText().GetBreakDialogueAndActionAtSentences());
}

TEST_F(QMXMLPageLayoutTest, WrittenValuesReadBackAndTheScriptPartIsFixed) {
    QMMultiPageData& data = Pages(script).GetPageData();
    data.topMargin = 100;
    data.headerOffset = 20;
    Pages(script).SetPageSize(8.26, 11.69);
    script.GetText()->SetBackgroundColor(QMColor(0xFFFF, 0xEEEE, 0xDDDD));
    Pages(script).SetLeadingLevel(2);
    const std::string bytes = WriteXML(script);
    const ScratchFile file(bytes);
    const std::string tree = IndependentTree(file.Path());
    EXPECT_NE(tree.find("('Height', '11.69'), ('Width', '8.26')"), std::string::npos) << tree;
    EXPECT_NE(tree.find("AutoCastList [('AddParentheses', 'Yes'), ('AutomaticallyGenerate', 'Yes'), "
                        "('CastListElement', 'Cast List')]"),
              std::string::npos)
        << tree;
    QMSPDocument back;
    GiveStandardElements(back);
    ReadXML(bytes, back);
    EXPECT_EQ(Pages(back).GetPageData().topMargin, 100);
    EXPECT_EQ(Pages(back).GetPageData().headerOffset, 20);
    EXPECT_EQ(Pages(back).GetPageSize().name, "A4");
    EXPECT_EQ(back.GetText()->GetBackgroundColor(), QMColor(0xFFFF, 0xEEEE, 0xDDDD));
    EXPECT_NE(bytes.find("DocumentLeading=\"Loose\""), std::string::npos);
    EXPECT_EQ(Pages(back).GetLeadingLevel(), 2);
}

// A paper of no size is no known paper: the default one is taken, and
// margins taller than the page fall back to the default margins.
TEST_F(QMXMLPageLayoutTest, NoPaperAndMarginsWithoutRoomFallBack) {
    ReadXML(kLayoutHead + "<PageLayout TopMargin=\"500\" BottomMargin=\"400\"><PageSize Width=\"0\" Height=\"-3\"/>"
                    "</PageLayout></Quillmate>",
            script);
    EXPECT_GT(Pages(script).GetPageSize().width, 0);
    EXPECT_GT(Pages(script).GetPageSize().height, 0);
    EXPECT_EQ(Pages(script).GetPageData().topMargin, 72);
    EXPECT_EQ(Pages(script).GetPageData().bottomMargin, 72);
}

// A script keeps the paper its file names, named or not, so that its pages
// break where they broke when it was saved; its title page takes the same
// paper, and a save writes the same size back.
TEST(QMXMLPaperSizes, AScriptKeepsItsFilesPaperAndItsTitlePageTakesIt) {
    XMLEngine engine;
    std::string content;
    for (int i = 0; i < 120; ++i) content += "<Paragraph Type=\"Action\"><Text>He waits by the door.</Text></Paragraph>";
    const auto fileOn = [&](const std::string& width, const std::string& height) {
        return kLayoutHead + "<Content>" + content + "</Content><PageLayout><PageSize Width=\"" + width +
               "\" Height=\"" + height + "\"/></PageLayout><TitlePage><Paragraph><Text>THE KEEPER</Text></Paragraph>"
               "</TitlePage></Quillmate>";
    };
    const auto pagesOf = [](QMSPDocument& document) { return Pages(document).GetPageCount(QMLayout::kUpdate); };
    const auto letter = NewLetterScript();
    ReadXML(fileOn("8.50", "11.00"), *letter);
    ASSERT_EQ(Pages(*letter).GetPageSize().name, "US Letter");
    const int32_t letterPages = pagesOf(*letter);
    struct {
        const char* width;
        const char* height;
        const char* name;
        bool fewerPages;
    } const papers[] = {
        {"8.50", "14.00", "US Legal", true},
        {"5.83", "8.27", "A5", false},
        {"7.00", "9.50", "Custom", false},
        {"11.00", "17.00", "Custom", true},
    };
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name + std::string(" ") + paper.width + " x " + paper.height);
        const auto script = NewLetterScript();
        ReadXML(fileOn(paper.width, paper.height), *script);
        const QMPageSize& size = Pages(*script).GetPageSize();
        EXPECT_EQ(size.name, paper.name);
        EXPECT_DOUBLE_EQ(size.width, std::stod(paper.width));
        EXPECT_DOUBLE_EQ(size.height, std::stod(paper.height));
        EXPECT_EQ(script->GetTitlePage()->GetPageSize(), size);
        EXPECT_EQ(Pages(*script).GetPageRect().height, InchesToPoints(std::stod(paper.height)));
        if (paper.fewerPages) EXPECT_LT(pagesOf(*script), letterPages);
        else EXPECT_GT(pagesOf(*script), letterPages);
        const std::string saved = WriteXML(*script);
        EXPECT_NE(saved.find("<PageSize Height=\"" + std::string(paper.height) + "\" Width=\"" + paper.width + "\"/>"),
                  std::string::npos)
            << saved.substr(saved.find("<PageSize"), 60);
    }
}

// The element of automatic cast lists: one the list has is kept and
// written back; a standard element's name stands for the Cast List
// element; a name the list does not have changes nothing.
TEST_F(QMXMLPageLayoutTest, TheCastListElementIsReadWhenTheListHasIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Shot", "Shot"}, {"Action", "Cast List"}, {"Nobody", "Earlier"}, {"", "Earlier"}};
    for (const auto& [name, held] : cases) {
        SCOPED_TRACE(name);
        script.GetSPText().GetTextData().SetCastListElementName("Earlier");
        ReadXML(kLayoutHead + "<PageLayout><AutoCastList CastListElement=\"" + name + "\"/></PageLayout></Quillmate>",
                script);
        EXPECT_EQ(script.GetSPText().GetTextData().GetCastListElementName(), held);
        const ScratchFile file(WriteXML(script));
        EXPECT_NE(IndependentTree(file.Path()).find(std::string("('CastListElement', '") + held + "')"),
                  std::string::npos);
    }
}

TEST(QMXMLPageInches, SizesAreRoundedToTwoDecimals) {
    EXPECT_DOUBLE_EQ(ParsePageInches("8.499"), 8.5);
    EXPECT_DOUBLE_EQ(ParsePageInches("11.004"), 11.0);
    EXPECT_DOUBLE_EQ(ParsePageInches("wide"), 0.0);
}

}  // namespace
