/*
 * Checks how a header manager behaves from the moment it is made: the texts it starts with, the
 * pages they show on, the height a page gives them and the bytes they are saved as. The tests edit
 * the header and footer through the text references the manager hands out and then ask the manager
 * again, so its answers have to follow those edits. A field in these texts is an embedded object
 * that takes two characters. FindEmbeddedRef has to tie a local QMEmbeddedHeaderObject to that
 * object before the test reads the field's text, value or embed.
 */
#include "QMHeaderMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMHeaderDisplayObject.h"
#include "QMMultiPageText.h"
#include "QMParagraphDesc.h"
#include "QMParagraphSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TextTestSupport.h"
#include "TxEmbed.h"
#include "TxMemory.h"
#include "TxTestGraphics.h"

// The header and footer as a writer meets them in a new document, their
// record, and the heights pages reserve for them.

namespace {

class QMHeaderMgrTest : public testing::Test {
protected:
    // kKeep leaves the field's two characters in the string as "[]", so a new header reads "[]."
    // and string positions match text positions.
    static std::string Chars(QMTxText& text) {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    // Members are built in this order and destroyed in reverse, so the platform is there before
    // the engine starts and until after it stops.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMHeaderMgrTest, NewHeaderIsThePageNumberAndAFullStopRightAlignedAt522) {
    QMHeaderMgr headers;
    QMTxText& header = headers.GetHeaderText();
    EXPECT_EQ(Chars(header), "[].");
    QMEmbeddedHeaderObject field("", 0);
    // The object starts empty; the search from position 0 fills it in and returns where the field
    // lies. It is an ASSERT because the two checks below mean nothing without a field.
    ASSERT_EQ(header.FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 0);
    EXPECT_EQ(field.GetFieldText(), "Page #");
    EXPECT_EQ(field.GetValue(), QMHeaderField::kPage);
    const QMParagraphDesc format = header.GetParagraphFormat(QMProgramRangeSpecs::Document());
    EXPECT_EQ(format.GetAlignment(), kQMAlignRight);
    // The right indent is a position measured from the left edge, not a distance from the right
    // one: 612 points of paper less the same 90 as on the left gives 522.
    EXPECT_EQ(format.GetRightIndent(), 522);
    EXPECT_EQ(format.GetLeftIndent(), 90);
    EXPECT_EQ(format.GetFirstIndent(), 0);
    EXPECT_EQ(header.GetCharFormat(QMProgramRangeSpecs::Document()).GetSize(), 12);

    EXPECT_EQ(Chars(headers.GetFooterText()), " ");
    EXPECT_FALSE(headers.IsFooterShown());
}

TEST_F(QMHeaderMgrTest, NewHeaderShowsOnEveryPageButTheFirst) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    EXPECT_FALSE(text.ShowsHeaderOn(0));
    EXPECT_TRUE(text.ShowsHeaderOn(1));
    EXPECT_FALSE(text.ShowsFooterOn(0));
    EXPECT_FALSE(text.ShowsFooterOn(1));
}

TEST_F(QMHeaderMgrTest, StartingPageFourNumbersTheFirstPageFive) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    text.GetPageData().headerMgr.SetPageNumberOffset(4);
    QMHeaderDisplayObject page(QMHeaderField::kPage, text);
    // A page shows its 0-based index plus the offset plus one: 0 + 4 + 1 = 5, and index 2 gives 7.
    EXPECT_EQ(page.GetText(0), "5");
    EXPECT_EQ(page.GetText(2), "7");
    EXPECT_EQ(QMHeaderDisplayObject(QMHeaderField::kScene, text).GetText(0), "");
}

TEST_F(QMHeaderMgrTest, DateFieldIsTodayInTheLocalesShortForm) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
    // itself is later tested only for null, which keeps a variable that was unset apart from one
    // that was empty.
    const std::string restore = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    const std::string shown = QMShortDateToday();
    saved ? setenv("LC_ALL", restore.c_str(), 1) : unsetenv("LC_ALL");

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the remainder: a tm_year of
    // 105 prints as 05.
    std::snprintf(expected, sizeof expected, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
    EXPECT_EQ(shown, expected);
}

TEST_F(QMHeaderMgrTest, HeightCountsEachFieldAsTwoCharacters) {
    const QMRect page(0, 0, 612, 792);
    QMHeaderMgr headers;
    // A field far wider than the line would take a line of its own.
    QMEmbeddedHeaderObject field("", 0);
    ASSERT_EQ(headers.GetHeaderText().FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), 0);
    {
        // The lock is confined to this block, so the embed is released before the header is
        // measured.
        TxBlockLock lock(field.GetBoundEmbed());
        static_cast<TxEmbedRef*>(lock.Data())->width = 2000;
    }
    const int32_t height = headers.GetHeaderHeight(page);

    QMHeaderMgr plain;
    QMTxText& text = plain.GetHeaderText();
    text.DeleteRangeRaw(QMProgramRangeSpecs::Document());
    // "XX." puts two plain characters where the field was, so equal heights show that the field's
    // width of 2000 played no part in the measuring.
    text.InsertTextRaw("XX.", QMRangeSpec::QMRangeSpecAtOffset(0));
    // Without this check, two heights of 0 would pass as equal.
    EXPECT_GT(height, 0);
    EXPECT_EQ(height, plain.GetHeaderHeight(page));
    // The measured text keeps its field.
    EXPECT_EQ(Chars(headers.GetHeaderText()), "[].");
}

TEST_F(QMHeaderMgrTest, HeightIsMeasuredAgainForAnotherPageAndZeroWhenHidden) {
    QMHeaderMgr headers;
    QMTxText& header = headers.GetHeaderText();
    // Two words of 60 letters can break at the space between them, so the number of lines depends
    // on the page's width.
    header.InsertTextRaw(std::string(60, 'W') + " " + std::string(60, 'W'),
                         QMRangeSpec::QMRangeSpecAtOffset(header.GetTextLength()));
    const int32_t wide = headers.GetHeaderHeight(QMRect(0, 0, 2000, 792));
    // The same manager is asked again with nothing but the page width changed, so a height kept
    // from the first call must not be returned here.
    const int32_t narrow = headers.GetHeaderHeight(QMRect(0, 0, 612, 792));
    EXPECT_LT(wide, narrow);
    headers.SetHeaderShown(QMShown::kHidden, QMOnFirstPage::kNo);
    // This rectangle has just given a height above 0, so hiding the header has to override a
    // measured height as well.
    EXPECT_EQ(headers.GetHeaderHeight(QMRect(0, 0, 612, 792)), 0);
}

// A header given a second line, or a larger face, is measured again: the
// pages reserve what it takes now.
TEST_F(QMHeaderMgrTest, HeightIsMeasuredAgainWhenTheTextChanges) {
    const QMRect page(0, 0, 612, 792);
    QMHeaderMgr headers;
    QMTxText& header = headers.GetHeaderText();
    const int32_t one = headers.GetHeaderHeight(page);
    ASSERT_GT(one, 0);
    header.InsertTextRaw("\rSECOND DRAFT", QMRangeSpec::QMRangeSpecAtOffset(header.GetTextLength()));
    const int32_t two = headers.GetHeaderHeight(page);
    EXPECT_EQ(two, 2 * one);
    header.SetCharFormat(QMFontDesc::QMFontDescWithSize(24), QMProgramRangeSpecs::Document(), QMPrepareUndo::kNo);
    const int32_t larger = headers.GetHeaderHeight(page);
    // With one line of height h, two is 2h and the bound is 3h. Doubling the size from 12 to 24
    // should bring the text near 4h, while a height left over from before would stay at 2h.
    EXPECT_GT(larger, two + two / 2);
    EXPECT_EQ(headers.GetHeaderHeight(page), larger);
}

TEST_F(QMHeaderMgrTest, RecordIsBothTextsThenTheFlagsAndStartingPage) {
    QMHeaderMgr headers;
    headers.SetFooterShown(QMShown::kShown, QMOnFirstPage::kNo);
    headers.SetPageNumberOffset(-2);
    // Inserted before the single space a new footer holds, which is why the footer reads back as
    // "FOOT " below.
    headers.GetFooterText().InsertTextRaw("FOOT", QMRangeSpec::QMRangeSpecAtOffset(0));
    const std::string bytes = texttest::BytesOf(headers);
    const std::string texts = texttest::Written([&](QMOStream& out) {
        out.WriteObject(headers.GetHeaderText()).WriteObject(headers.GetFooterText());
    });
    // Four two-byte flags: header shown, footer shown, header on first page, footer on first page.
    // The offset -2 follows as a big-endian 32-bit two's complement number. The explicit lengths
    // are needed because the strings contain zero bytes.
    const std::string flags = std::string("\x00\x01\x00\x01\x00\x00\x00\x00", 8)  // header, footer, first pages
                              + std::string("\xFF\xFF\xFF\xFE", 4);              // starting page
    EXPECT_EQ(bytes, texts + flags);

    // A new manager hides its footer and holds no "FOOT", so those checks can pass only through
    // what was read.
    QMHeaderMgr read;
    texttest::ReadFrom(bytes, read);
    EXPECT_EQ(Chars(read.GetFooterText()), "FOOT ");
    EXPECT_EQ(Chars(read.GetHeaderText()), "[].");
    EXPECT_TRUE(read.IsFooterShown());
    EXPECT_FALSE(read.IsFooterOnFirstPage());
    EXPECT_EQ(read.GetPageNumberOffset(), -2);
}

TEST_F(QMHeaderMgrTest, TwoNewRecordsWriteTheSameBytes) {
    // Held at once, so the second is not built in the first one's memory.
    QMHeaderMgr first;
    QMHeaderMgr second;
    const std::string a = texttest::BytesOf(first);
    const std::string b = texttest::BytesOf(second);
    // A pointer or an uninitialised byte in the record could differ between two managers that
    // exist at the same time.
    EXPECT_EQ(a, b);
}

}  // namespace

// Letters typed next to a field are text of their own: the field keeps its
// two characters and its "Page #".
TEST_F(QMHeaderMgrTest, LettersTypedBesideAFieldStayPlainText) {
    struct Case {
        const char* name;
        std::string before;  // the header's text before the field
        int32_t caret;       // where the letters are typed
        const char* shown;
        // Three letters are typed, so a field at or after the caret moves by three (0 to 3, 3 to
        // 6), and one before the caret stays at 0.
        int32_t fieldAt;
    };
    const Case cases[] = {{"before a field that starts the line", "", 0, "Pg [].", 3},
                          {"before a field after text", "At ", 3, "At Pg [].", 6},
                          {"after the field", "", 2, "[]Pg .", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMHeaderMgr headers;
        QMTxText& header = headers.GetHeaderText();
        if (!c.before.empty()) header.InsertTextRaw(c.before, QMRangeSpec::QMRangeSpecAtOffset(0));
        header.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(c.caret), QMRedraw::kNo);
        header.TypeText("P");
        // Typed in a second call without setting the selection again, so the caret must have moved
        // past the "P".
        header.TypeText("g ");
        EXPECT_EQ(Chars(header), c.shown);
        QMEmbeddedHeaderObject field("", 0);
        EXPECT_EQ(header.FindEmbeddedRef(field, 0, QMEmbeddedRefKind::kHeaderField), c.fieldAt);
        EXPECT_EQ(field.GetFieldText(), "Page #");
        EXPECT_EQ(header.GetTextLength(), static_cast<int32_t>(std::string(c.shown).size()));
    }
}
