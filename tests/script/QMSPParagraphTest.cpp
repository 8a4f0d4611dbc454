/*
 * Checks how a script is walked paragraph by paragraph. An iterator starts on the paragraph that
 * holds an offset and goes on to the end of the scene; where it steps onto a dual dialogue block,
 * it goes through the left column and then the right one before the text after the block. The
 * fakes supply the columns from plain strings and count how often the block is stored. Handles to
 * single paragraphs are checked for their element and for the caret.
 */
#include "QMSPParagraph.h"

#include <gtest/gtest.h>

#include <ostream>

#include "QMDualDialogueBlock.h"
#include "QMElementDefaults.h"
#include "ScriptTestSupport.h"

namespace {

// A column over a plain-string text.
struct FakeColumn : QMDualDialogueColumn {
    explicit FakeColumn(FakeScriptBase b) : base(std::move(b)) {}
    int32_t GetTextLength() override { return base.GetTextLength(); }
    std::string GetText(QMGenericRange<int> range) override { return base.GetText(range); }
    QMGenericRange<int> GetParagraphRange(int32_t offset) override { return base.GetParagraphRange(offset); }
    QMStyleSheetID GetStyleSheetID(int32_t offset) override { return base.GetStyleSheetID(offset); }
    FakeScriptBase base;
};

// Two speeches side by side; counts how often the block was stored back.
struct FakeBlock : QMDualDialogueBlock {
    FakeBlock(FakeScriptBase l, FakeScriptBase r) : left(std::move(l)), right(std::move(r)) {}
    QMDualDialogueColumn& GetLeftText() override { return left; }
    QMDualDialogueColumn& GetRightText() override { return right; }
    void Store() override { ++stores; }
    FakeColumn left, right;
    int32_t stores = 0;
};

// Takes one style number per paragraph, in order; 99 is used below for a style that belongs to no
// element.
FakeScriptBase Column(const std::string& text, const std::vector<int32_t>& styles) {
    FakeScriptBase column(text);
    column.SetParagraphStyles(styles);
    return column;
}

struct Walked {
    std::string text;
    int32_t typeCode;
    int32_t columns;
    friend bool operator==(const Walked&, const Walked&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Walked& w) {
        return out << '"' << w.text << "\" " << w.typeCode << "/" << w.columns;
    }
};

// A default-made iterator is the end, so the loop stops where the scene does. The start may lie
// inside a paragraph, which is then given whole.
std::vector<Walked> Walk(QMScript& script, int32_t from) {
    std::vector<Walked> walked;
    for (QMSPParagraphIterator i(script, from); i != QMSPParagraphIterator(); ++i)
        walked.push_back({i->GetText(), i->GetTypeCode(), i->GetColumnCount()});
    return walked;
}

class SPParagraphTest : public testing::Test {
protected:
    // Built before the tests run, because paragraphs whose style belongs to no element fall back
    // on the default element.
    SPParagraphTest() { QMBuildDefaultElement(); }
};

}  // namespace

TEST_F(SPParagraphTest, AWalkStaysInItsSceneAndStopsBeforeTheNextHeading) {
    ScriptFixture f("Before\rINT. A\rBOB\rHi.\rINT. B\rx", {4, 3, 5, 7, 3, 4});
    EXPECT_EQ(Walk(*f.script, f.Find("BOB") + 1),
              (std::vector<Walked>{{"BOB\r", 5, 1}, {"Hi.\r", 7, 1}}));
    // Text before the first heading is walked like a scene of its own and ends where INT. A
    // starts.
    EXPECT_EQ(Walk(*f.script, 0), (std::vector<Walked>{{"Before\r", 4, 1}}));
    EXPECT_EQ(Walk(*f.script, f.Find("x")), (std::vector<Walked>{{"x", 4, 1}}));

    // On the scene's last paragraph, one step reaches the end.
    QMSPParagraphIterator last(*f.script, f.Find("Hi."));
    EXPECT_NE(last, QMSPParagraphIterator());
    EXPECT_EQ(++last, QMSPParagraphIterator());
}

TEST_F(SPParagraphTest, ADualDialogueBlockIsWalkedLeftColumnFirst) {
    // The block's paragraph holds one placeholder character here.
    ScriptFixture f("INT. A\rBOB\r*\rAfter\rINT. B\r", {3, 5, 2, 4, 3});
    auto block = std::make_shared<FakeBlock>(Column("MARY\rYes.", {5, 7}), Column("JOE\rNo.", {99, 7}));
    // The block is found by the offset at which its placeholder paragraph starts.
    f.base->dualDialogues[f.Find("*")] = block;
    const int32_t none = QMDefaultElement().GetTypeCode();
    EXPECT_EQ(Walk(*f.script, 0), (std::vector<Walked>{{"INT. A\r", 3, 1},
                                                       {"BOB\r", 5, 1},
                                                       {"MARY\r", 5, 2},
                                                       {"Yes.", 7, 2},
                                                       {"JOE\r", none, 2},  // its style is no element's
                                                       {"No.", 7, 2},
                                                       {"After\r", 4, 1}}));
    // Every handle stored the block back as it went.
    EXPECT_GT(block->stores, 0);

    // An iterator placed on the block holds a plain paragraph.
    QMSPParagraphIterator at(*f.script, f.Find("*"));
    EXPECT_EQ(at->GetColumnCount(), 1);
    EXPECT_EQ(at->GetText(), "*\r");
}

TEST_F(SPParagraphTest, AColumnParagraphOfNoElementGivesTheDefaultElement) {
    ScriptFixture f("INT. A\r*\r", {3, 2, 3});
    f.base->dualDialogues[f.Find("*")] = std::make_shared<FakeBlock>(Column("X", {99}), Column("", {}));
    QMSPParagraph heading(0, f.Text());
    // The step from the heading enters the block's left column. Its style 99 is no element's, and
    // a column paragraph does not claim the caret of the main text.
    std::unique_ptr<QMSPParagraph> column = heading.Next();
    ASSERT_EQ(column->GetColumnCount(), 2);
    EXPECT_EQ(column->GetElement().GetName(), QMDefaultElement().GetName());
    EXPECT_FALSE(column->ContainsInsertionPoint());
}

TEST_F(SPParagraphTest, ContainsInsertionPointCountsBothEnds) {
    ScriptFixture f("INT. A\rwalks\r", {3, 4, 4});
    const QMSPParagraph walks(f.Find("walks"), f.Text());
    // The paragraph covers [7,13), so 13 is already the start of the next one and still counts.
    // Offset 6 is the heading's own return and does not.
    for (int32_t caret : {7, 10, 13}) {
        f.base->fSelection = {caret, caret};
        EXPECT_TRUE(walks.ContainsInsertionPoint()) << caret;
    }
    f.base->fSelection = {6, 6};
    EXPECT_FALSE(walks.ContainsInsertionPoint());
}
