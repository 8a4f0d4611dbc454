/*
 * Lays out a small script held in memory, draws the marks of one page and checks which texts
 * appear and where their boxes lie. A test fills in paragraphs and page starts, then draws: the
 * margins come from the settings, the areas from the margins, and the marks from those areas and
 * from what the fake script answers about the page break. Script and settings stay shared with the
 * drawing context, so a change between two draws shows in the second. Further tests call the cue
 * text, the geometry functions and the page label lookup directly.
 */
#include "QMSPPageMarks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMElementNames.h"
#include "DrawnPageMarks.h"
#include "QMLockedPageMgr.h"
#include "QMMoreContinued.h"
#include "QMParagraphSpec.h"
#include "QMSPPageGeometry.h"

namespace {

constexpr int32_t kHeading = static_cast<int32_t>(QMElementCode::SceneHeading);
constexpr int32_t kAction = static_cast<int32_t>(QMElementCode::Action);
constexpr int32_t kCharacter = static_cast<int32_t>(QMElementCode::Character);
constexpr int32_t kDialogue = static_cast<int32_t>(QMElementCode::Dialogue);
constexpr int32_t kParenthetical = static_cast<int32_t>(QMElementCode::Parenthetical);

struct Paragraph {
    int32_t start;
    int32_t type;
    std::string text;
    bool newPage = false;
    int32_t spacing = 0;  // 16.16, 0 single
};

// A paginated script: paragraphs by their starts, pages by theirs.
class FakeScript : public QMPageMarkSource {
public:
    std::vector<Paragraph> paragraphs;
    std::vector<int32_t> pages;
    std::string sceneNumber;

    FakeScript() {
        // 108 and 540 are the left and right edges that the scene marks are placed by; a cue
        // starts further in, at 252, and so do the marks of a split speech.
        heading = QMParagraphSpec::QMParagraphSpecWithValues({}, 0, 108, 540, 0, 0, 0, false, kQMAlignLeft);
        cue = QMParagraphSpec::QMParagraphSpecWithValues({}, 0, 252, 540, 0, 0, 0, false, kQMAlignLeft);
    }
    // Takes the last paragraph that starts at or before the offset, so the paragraphs must be in
    // order of their starts and there must be at least one. An offset before the first start still
    // answers the first paragraph.
    const Paragraph& At(int32_t offset) const {
        size_t i = 0;
        while (i + 1 < paragraphs.size() && paragraphs[i + 1].start <= offset) ++i;
        return paragraphs[i];
    }
    bool IsPagePresent(int32_t page) const override { return page >= 0 && page < static_cast<int32_t>(pages.size()); }
    // Valid for pages that IsPagePresent accepts, which on the last page rules out page + 1.
    int32_t GetPageStart(int32_t page) const override { return pages[static_cast<size_t>(page)]; }
    // With pages at 0 and 250, offset 249 is on page 0 and 250 on page 1; an offset past the text
    // stays on the last page.
    int32_t GetPageIndexAt(int32_t offset) const override {
        int32_t page = 0;
        while (page + 1 < static_cast<int32_t>(pages.size()) && pages[static_cast<size_t>(page) + 1] <= offset) ++page;
        return page;
    }
    int32_t GetTypeCodeAt(int32_t offset) const override { return At(offset).type; }
    bool StartsNewPage(int32_t offset) const override { return At(offset).newPage; }
    // A later heading overwrites an earlier one, so the nearest heading at or before the offset
    // remains, or -1 if there is none.
    int32_t FindSceneHeadingAt(int32_t offset) const override {
        int32_t found = -1;
        for (const Paragraph& p : paragraphs)
            if (p.start <= offset && p.type == kHeading) found = p.start;
        return found;
    }
    std::string GetSceneNumberText(int32_t) const override { return sceneNumber; }
    // Does not stop at a scene heading: the nearest cue at or before the offset is answered even
    // from an earlier scene, so telling whether the offset is still in a speech is left to the
    // caller.
    std::string FindPreviousCharacter(int32_t offset) const override {
        std::string name;
        for (const Paragraph& p : paragraphs)
            if (p.start <= offset && p.type == kCharacter) name = p.text;
        return name;
    }
    const QMParagraphSpec& GetElementParagraph(int32_t type) const override {
        return type == kCharacter ? cue : heading;
    }
    int32_t GetLineSpacingAt(int32_t offset) const override { return At(offset).spacing; }
    QMFontSpec GetElementFont(int32_t) const override { return QMMoreContinued().GetFontSpec(); }
    QMFontSpec GetMarkFontSpec(const std::string&, QMFollowTextColor) const override {
        return QMMoreContinued().GetFontSpec();
    }
    void FillBackground(QMGraphics&, const QMRect&) const override {}

    QMParagraphSpec heading;
    QMParagraphSpec cue;
};

constexpr QMRect kLetter(0, 0, 612, 792);

struct PageMarks : ::testing::Test {
    FakeScript script;
    QMMoreContinued settings;
    // Built from script and settings, so it must stay declared after them: members are initialised
    // in the order of declaration.
    QMPageMarkContext context{script, settings, {}, 12};

    void SetUp() override {
        settings.SetDocumentDefaults();
        // Turned on after the defaults are set, so the tests have both scene marks whatever the
        // defaults say.
        settings.SetSceneTopOfNext(true);
        settings.SetSceneBottomOfPage(true);
    }
    // Draws page n with the reserved lines of the default geometry; the
    // last text line of the page ends at 720.
    std::vector<DrawnText> Draw(int32_t page) {
        QMPageValues data;
        const QMPageMargins margins = ComputePageMargins(data, settings, {0, 0, 12});
        // 708 becomes the top of the area under the text, which reaches down to the footer at 792
        // - 36 = 756. A mark 12 high can therefore sit no lower than 744.
        return DrawnPageMarks(context, page, kLetter, GetPageAreas(margins, data, kLetter, 708));
    }
    // Compares the whole text, so "CONTINUED:" does not match "CONTINUED: (2)". The pointer leads
    // into the vector passed in, which has to live as long as the pointer is used.
    const DrawnText* Find(const std::vector<DrawnText>& drawn,
                                         const std::string& text) {
        for (const auto& d : drawn)
            if (d.text == text) return &d;
        return nullptr;
    }
};

}  // namespace

TEST(ContinuedCue, ACueAlreadyMarkedGetsNoSecondMark) {
    const std::string mark = "(CONT'D)";
    // A mark already there is recognised in lower case, before a trailing space and with the curly
    // apostrophe 0x92 of Windows-1252. That literal is split after \x92 because the D is a hex
    // digit too and would be read as part of the escape. An empty cue still gets the space and the
    // mark.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"JANE", "JANE (CONT'D)"},
        {"JANE (V.O.)", "JANE (V.O.) (CONT'D)"},
        {"JANE (CONT'D)", "JANE (CONT'D)"},
        {"jane (cont'd) ", "jane (cont'd) "},
        {"JANE (CONT\x92" "D)", "JANE (CONT\x92" "D)"},
        {"", " (CONT'D)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContinuedCueText(c.name, mark), c.shown) << c.name;
}

TEST_F(PageMarks, ASplitSpeechShowsMoreUnderItAndTheCueAtTheTopOfTheNextPage) {
    script.paragraphs = {{0, kHeading, "INT. HOUSE - DAY"},
                         {20, kAction, "..."},
                         {100, kCharacter, "JANE (V.O.)"},
                         {112, kParenthetical, "(softly)"},
                         {120, kDialogue, "..."}};
    // The break at 250 falls inside the dialogue that starts at 120, so the speech is split, and
    // the nearest cue before it is the one at 100.
    script.pages = {0, 250};

    const auto first = Draw(0);
    const auto* more = Find(first, "(MORE)");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->box.x, 252);
    EXPECT_EQ(more->box.y, 708);
    const auto* continued = Find(first, "(CONTINUED)");
    ASSERT_NE(continued, nullptr);
    EXPECT_EQ(continued->box.x + continued->box.width, 540);  // right-aligned in the heading's indents
    EXPECT_EQ(Find(first, "CONTINUED:"), nullptr);             // never on the first page

    const auto second = Draw(1);
    const auto* cue = Find(second, "JANE (V.O.) (CONT'D)");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->box.x, 252);
    EXPECT_EQ(cue->box.y, 72 - 12);  // the reserved line above the body
    ASSERT_NE(Find(second, "CONTINUED:"), nullptr);
    EXPECT_EQ(Find(second, "CONTINUED:")->box.x, 108);
    EXPECT_EQ(Find(second, "(MORE)"), nullptr);  // the last page has no next page
}

TEST_F(PageMarks, MoreUnderWidelySpacedDialogueKeepsTheLinesDistanceWithinItsArea) {
    script.paragraphs = {{0, kCharacter, "JANE"}, {10, kDialogue, "...", false, 0x20000}};
    script.pages = {0, 250};
    // The drawn texts are kept in a local because the pointer found leads into them; -1 stands for
    // no mark.
    auto moreAt = [&] {
        const std::vector<DrawnText> drawn = Draw(0);
        const DrawnText* more = Find(drawn, "(MORE)");
        return more ? more->box.y : -1;
    };
    EXPECT_EQ(moreAt(), 708 + 12);  // one more line of the 12-point element below
    // Eight lines in 16.16 would move the mark by 7 * 12 = 84 to 792, past the footer at 756, so
    // it is held at 744. The 0x20000 above is two lines, which adds one line of 12.
    script.paragraphs[1].spacing = 0x80000;
    EXPECT_EQ(moreAt(), 756 - 12);  // held inside the line above the footer
    script.paragraphs[1].spacing = 0;
    EXPECT_EQ(moreAt(), 708);
}

TEST_F(PageMarks, ABreakOutsideASpeechGetsNoDialogueMarks) {
    script.paragraphs = {{0, kHeading, "INT. HOUSE - DAY"}, {20, kAction, "..."}, {100, kCharacter, "JANE"},
                         {112, kDialogue, "..."}, {200, kAction, "..."}};
    // The page starts exactly at the action paragraph, so although dialogue ends the first page,
    // the speech is over at the break and neither of its marks is due.
    script.pages = {0, 200};
    EXPECT_EQ(Find(Draw(0), "(MORE)"), nullptr);
    EXPECT_EQ(Find(Draw(1), "JANE (CONT'D)"), nullptr);
}

TEST_F(PageMarks, ASceneOverThreePagesIsNumberedOnItsThirdWithNumberedContinueds) {
    script.paragraphs = {{0, kHeading, "INT. HOUSE - DAY"}, {20, kAction, "..."}};
    script.pages = {0, 100, 200};
    // The number counts the continuation pages of the scene: its second page is the first of them
    // and shows none, its third shows (2).
    settings.SetNumberedContinued(true);
    EXPECT_NE(Find(Draw(1), "CONTINUED:"), nullptr);
    EXPECT_NE(Find(Draw(2), "CONTINUED: (2)"), nullptr);
    settings.SetNumberedContinued(false);
    EXPECT_NE(Find(Draw(2), "CONTINUED:"), nullptr);

    // The scene number ends at the right location.
    script.sceneNumber = "12";
    context.numbers = {false, true, 0, 560};
    const auto drawn = Draw(1);
    const auto* number = Find(drawn, "12");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->box.x, 560 - 14 - 5);
}

TEST_F(PageMarks, NoSceneMarksAroundAPageThatStartsAHeadingOrANewPageElement) {
    script.paragraphs = {{0, kHeading, "INT. HOUSE - DAY"}, {20, kAction, "..."}, {100, kHeading, "EXT. ROAD"},
                         {120, kAction, "...", true}};
    // The break at 100 starts a new scene, so nothing continues across it. The one at 120 lies
    // within EXT. ROAD, but the paragraph there asks for a new page, and that alone suppresses the
    // marks on both sides.
    script.pages = {0, 100, 120};
    auto shows = [&](int32_t page, const std::string& text) { return Find(Draw(page), text) != nullptr; };
    EXPECT_FALSE(shows(1, "CONTINUED:"));
    EXPECT_FALSE(shows(0, "(CONTINUED)"));
    EXPECT_FALSE(shows(2, "CONTINUED:"));
    EXPECT_FALSE(shows(1, "(CONTINUED)"));
}

TEST(PageGeometry, EffectiveMarginsMakeRoomForHeaderFooterAndMarkLines) {
    QMPageValues data;
    QMMoreContinued marks;
    // With no mark turned on, no line is reserved and the plain margins show.
    for (int32_t i = 0; i < QMMoreContinued::kMarkCount; ++i) marks.SetOptionFlag(i, false);
    QMPageMargins m = ComputePageMargins(data, marks, {24, 24, 12});
    EXPECT_EQ(m.effectiveTop, 72);
    EXPECT_EQ(m.effectiveBottom, 72);
    // The margin gives way to the header distance of 36. The header height of 24 passed in takes
    // no room while the header is not shown, or the result would be 60.
    data.topMargin = 20;
    EXPECT_EQ(ComputePageMargins(data, marks, {24, 24, 12}).effectiveTop, 36);  // the header distance

    data.topMargin = 72;
    data.headerShown = true;
    marks.SetSceneTopOfNext(true);
    m = ComputePageMargins(data, marks, {24, 0, 12});
    EXPECT_EQ(m.topReserveB, 12);
    EXPECT_EQ(m.effectiveTop, 72);  // 36 + 24 + 12 does not pass the margin
    // A header of 30 needs 36 + 30 + 12 = 78, which passes the margin of 72 and pushes the text
    // down.
    m = ComputePageMargins(data, marks, {30, 0, 12});
    EXPECT_EQ(m.effectiveTop, 78);

    // The page starts at y 1000, so the areas must add its origin: the header is at 1000 + 36, the
    // scene mark 30 below it, and that mark ends at 1078, the effective top.
    const QMPageAreas areas = GetPageAreas(m, data, QMRect(0, 1000, 612, 792), 1700);
    EXPECT_EQ(areas.header.y, 1036);
    EXPECT_EQ(areas.sceneContinued.y, 1066);
    EXPECT_EQ(areas.sceneContinued.height, 12);
    EXPECT_EQ(areas.footer.y, 1000 + 792 - 36);
    EXPECT_EQ(areas.bottomContinued.y, 1700);
    EXPECT_EQ(areas.bottomContinued.height, 1756 - 1700);
}

TEST(PageGeometry, LineSpacingMovesAMarkDownButNotOutOfItsArea) {
    const QMRect area(0, 100, 600, 40);
    // The mark moves by the spacing beyond one line: 0.5 * 12 = 6 here. Four lines would move it
    // 36 to 136, but the area ends at 140 and the mark is 12 high, so it stops at 128.
    EXPECT_EQ(OffsetForLineSpacing(area, QMRect(0, 100, 600, 12), 12, 0x18000).y, 106);  // 1.5 lines
    EXPECT_EQ(OffsetForLineSpacing(area, QMRect(0, 100, 600, 12), 12, 0x40000).y, 128);  // held at the bottom
}

TEST(PageGeometry, PageLabelsFindTheirPages) {
    // Without locked pages the label is a plain number and the offset lookup plays no part: it
    // answers 0, yet "12" gives 11. A label past the page count or with other characters in it
    // gives -1.
    auto plain = [](const std::string& label, int32_t pages) {
        return GetPageIndexForLabel(label, pages, 0, nullptr, [](int32_t) { return 0; });
    };
    EXPECT_EQ(plain("12", 12), 11);
    EXPECT_EQ(plain("12", 11), -1);
    EXPECT_EQ(plain("12A", 20), -1);
    EXPECT_EQ(plain("x", 20), -1);
    // The third argument is taken off as well: 5 - 1 - 3 = 1.
    EXPECT_EQ(GetPageIndexForLabel("5", 20, 3, nullptr, [](int32_t) { return 0; }), 1);

    class Pages : public QMLockedPageText {
    public:
        int32_t GetPageCount() const override { return 3; }
        int32_t GetPageStart(int32_t page) const override { return page * 100; }
        int32_t GetPageIndexAt(int32_t offset) const override { return offset / 100; }
        int32_t GetTextLength() const override { return 300; }
        int32_t GetFirstPageNumber() const override { return 1; }
        void InvalidateAll() override {}
    } pages;
    QMLockedPageMgr locked;
    locked.SetText(&pages);
    // Locks three pages that start at 0, 100 and 200, so labels 1 to 3 exist and "4" finds no
    // page.
    locked.LockPages();
    auto byLock = [&](const std::string& label) {
        return GetPageIndexForLabel(label, 3, 0, &locked, [](int32_t offset) { return offset / 100; });
    };
    EXPECT_EQ(byLock("3"), 2);
    EXPECT_EQ(byLock("4"), -1);
}
