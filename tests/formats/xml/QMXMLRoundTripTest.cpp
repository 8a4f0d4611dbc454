// A real round trip: a generated 120-page screenplay on script pages with
// the page-break rules, saved to a file and opened into a new script, has
// the same paragraphs, elements, formats and page starts.

#include <gtest/gtest.h>

#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMDeletionMgr.h"
#include "QMFontStyle.h"
#include "QMLockedPageMgr.h"
#include "QMRevisionMgr.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScriptNoteMgr.h"
#include "QMMoreContinued.h"
#include "QMSPPageGeometry.h"
#include "QMSPTxTextBase.h"
#include "QMWindowState.h"
#include "QMXMLStyleRuns.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxInvalidate.h"
#include "TxTextBlock.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// Builds a script from generated paragraphs, saves it to a file, opens it into a second script and
// compares the two. The helpers turn each script's layout, formats, marks and numbers into plain
// lists, so that whole documents can be compared and a difference is readable in the output.
// GivePages must run on both scripts before they get their text, as page starts agree only on
// equal pages. PageStarts lays the text out afresh, and its offsets are what PageLabels asks
// about.
constexpr int32_t kPaperWidth = 612;
// US Letter in points, 72 to the inch: 8.5 x 72 = 612 wide and 11 x 72 = 792 high.
constexpr int32_t kPaperHeight = 792;

// Only for documents whose text is a QMSPTxText: for any other type the cast gives null, and the
// result is dereferenced at once.
QMSPTxText& PagedText(QMSPDocument& document) { return *dynamic_cast<QMSPTxText*>(document.GetText()); }

// The script laid out on repeating pages of a US Letter script page's
// body, with the standard elements defined on that page.
void GivePages(QMSPDocument& document) {
    QMSPTxText& text = PagedText(document);
    const QMPageMargins margins = ComputePageMargins(QMPageValues{}, QMMoreContinued(), {0, 0, 12});
    // The paper height less both effective margins, with the text's own top and bottom reserves
    // added, so the page area is taller than the body by those two reserves.
    const int32_t height = kPaperHeight - margins.effectiveTop - margins.effectiveBottom + text.GetTopReserve() +
                           text.GetBottomReserve();
    const TxDocRef engineDocument = text.GetEngineDocument();
    // The engine's present settings are fetched first and the two flags added to them, so the
    // other settings go back unchanged.
    TxDocInfo info;
    TxGetDocInfo(engineDocument, &info);
    info.flags |= kTxInfoRepeatDown | kTxInfoFixedPageArea;
    TxSetDocInfo(engineDocument, info, true, 0);
    const TxRect page{0, 0, height, kPaperWidth};
    TxSetAreaRects(engineDocument, &page, nullptr);
    GiveStandardElements(document);
}

// The first offset of every page, every block laid out afresh.
std::vector<int32_t> PageStarts(QMSPDocument& document) {
    const TxDocRef engineDocument = PagedText(document).GetEngineDocument();
    // Everything is marked as out of date first, so the result comes from a full layout and not
    // from lines left over from earlier edits or from reading a file.
    TxInvalidateAllText(engineDocument);
    PagedText(document).GetPageCount(QMLayout::kUpdate);
    // Asks for every block to be loaded and updated before any line is read, as the loop below
    // only copies line records. The block count is asked for again on each pass, so a change in it
    // during the update is followed.
    for (int32_t b = 0; b < TxGetTextBlockCount(engineDocument); ++b)
        TxFindTextBlock(engineDocument, TxGetTextBlock(engineDocument, b).start, TxBlockFetch::LoadAndUpdate);
    std::vector<int32_t> starts;
    // No page has the number -1, so the first line always counts as a page start. The variable
    // lives outside the loop because a page can run on from one block into the next.
    int32_t page = -1;
    for (int32_t b = 0; b < TxGetTextBlockCount(engineDocument); ++b) {
        const TxTextBlock block = TxGetTextBlock(engineDocument, b);
        // A page start is the first line-starting piece whose container differs from the last one
        // seen; terminator records are passed over. Line offsets count from their block, so the
        // block's start is added: a line at 120 in a block that starts at 3000 gives 3120.
        for (const TxLineRecord& line : TxCopyLineRecords(block))
            if (line.flags != kTxPieceTerminator && (line.flags & kTxPieceLineStart) && line.container != page) {
                starts.push_back(block.start + line.offset);
                page = line.container;
            }
    }
    return starts;
}

// The character and paragraph format of every paragraph's start.
std::vector<std::string> Formats(QMSPDocument& document) {
    std::vector<std::string> formats;
    QMTxText& text = *document.GetText();
    // The end of the text itself is included, so an empty last paragraph after a final return gets
    // an entry too.
    for (int32_t at = 0; at <= text.GetTextLength();) {
        const QMGenericRange<int> paragraph =
            text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMFontDesc font = text.GetCharFormat(QMRangeSpec(paragraph));
        const QMParagraphDesc par = text.GetParagraphFormat(QMRangeSpec(paragraph));
        formats.push_back(font.GetName() + " " + std::to_string(font.GetSize()) + " " + std::to_string(font.GetStyle()) +
                          " " + std::to_string(par.GetLeftIndent()) + " " + std::to_string(par.GetRightIndent()) +
                          " " + std::to_string(par.GetSpaceBefore()) + " " + std::to_string(par.GetAlignment()));
        // Moves on by at least one offset even when a paragraph is empty and ends where it starts,
        // so the loop cannot stand still.
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    return formats;
}

// Every style run of the text: where it starts and ends and its whole
// character format.
std::vector<std::string> StyleRuns(QMSPDocument& document) {
    // Formats gives one entry for each paragraph; this list also shows changes inside a paragraph,
    // such as a single bold word. Since the run boundaries are part of each entry, the same
    // formats split at other places count as a difference.
    std::vector<std::string> runs;
    QMTxText& text = *document.GetText();
    for (const QMXMLStyleRun& run : QMXMLStyleRuns(text).Within(QMGenericRange<int>(0, text.GetTextLength()))) {
        const QMFontDesc& font = run.font;
        runs.push_back(std::to_string(run.range.GetStart()) + "-" + std::to_string(run.range.GetEnd()) + " " +
                       font.GetName() + " " + std::to_string(font.GetSize()) + " " + std::to_string(font.GetStyle()) +
                       " " + std::to_string(font.GetCustomStyle()) + " " + std::to_string(font.GetAdornmentStyle()) +
                       " " + std::to_string(font.GetTextColor().ToRGB()) + (run.object ? " object" : ""));
    }
    return runs;
}

// The label of every page, as the locked pages give them.
std::vector<std::string> PageLabels(QMSPDocument& document, const std::vector<int32_t>& starts) {
    std::vector<std::string> labels;
    for (const int32_t start : starts)
        labels.push_back(document.GetSPText().GetTextData().GetLockedPageMgr().GetPageLabel(start));
    return labels;
}

// The revision set that marks each paragraph's first character, and the
// number of each scene heading.
std::vector<std::string> MarksAndNumbers(QMSPDocument& document) {
    std::vector<std::string> found;
    QMTxText& text = *document.GetText();
    QMSPText& script = document.GetSPText();
    // Stops before the end of the text, unlike the loop in Formats, because a mark is read from a
    // character and there is none at the end.
    for (int32_t at = 0; at < text.GetTextLength();) {
        const QMGenericRange<int> paragraph =
            text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        // The custom style of a character holds the ID of the revision set that marks it, and 0
        // means unmarked. Only the first character is asked, as a mark may cover just part of a
        // paragraph.
        const int32_t id = text.GetCharFormat(QMRangeSpec(paragraph.GetStart(), paragraph.GetStart() + 1)).GetCustomStyle();
        const QMSPParagraphRun* run = script.GetParagraphDataMgr().FindRun(paragraph.GetStart());
        // Paragraphs with neither a mark nor a number are left out. A heading at offset 0 marked
        // by set 1 and numbered 1 gives "0 set 1 scene 1"; a marked paragraph without a number
        // ends in "scene " with nothing after it. A paragraph may have no run, which counts as no
        // number.
        if (id != 0 || (run && !run->GetNumber().empty()))
            found.push_back(std::to_string(paragraph.GetStart()) + " set " + std::to_string(id) + " scene " +
                            (run ? run->GetNumber() : ""));
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    return found;
}

QMRevisionObject RevisionSet(int32_t id, const char* name, size_t pageColor) {
    QMRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    set.SetPageColor(kQMRevisionPageColors[pageColor]);
    set.SetColor(QMColor(0, 0, 0xFFFF));
    // The two sets get different marks, so sets that changed places on the way through the file
    // would be noticed.
    set.SetMark(id == 1 ? "*" : "**");
    return set;
}

class QMXMLRoundTripTest : public testing::Test {
protected:
    // The rules are registered before the test body lays anything out, and the destructor puts an
    // empty factory back so that they do not stay in force for tests that run later in the same
    // process.
    QMXMLRoundTripTest() { PageBreakRules::Register(); }
    ~QMXMLRoundTripTest() override { QMSetSPTextPaginatorFactory({}); }

    XMLEngine engine;
    qmtest::TempDir folder;
};

TEST_F(QMXMLRoundTripTest, AGenerated120PageScriptComesBackWithTheSameParagraphsFormatsAndPages) {
    Held<QMSPDocument> script;
    GivePages(*script);
    InsertParagraphs(*script->GetText(), script->GetScript().GetElementList(), GenerateScreenplay(120));
    // A bold word in every scene heading's first action, and one indented
    // paragraph, so that formats travel too.
    QMTxText& text = *script->GetText();
    // Both formats are set on offsets 24 to 30. The bold shows up in StyleRuns as a run of its
    // own, the indent of 180 points in the entry that Formats makes for that paragraph.
    text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), QMRangeSpec(24, 30), QMPrepareUndo::kNo);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(180), QMRangeSpec(24, 30));
    // Taken after the formats are set, because bold text and a wider indent can move line and page
    // breaks.
    const std::vector<int32_t> starts = PageStarts(*script);
    // Makes sure the script really fills many pages, as equal page starts would prove little for a
    // short one.
    ASSERT_GE(starts.size(), 110u);
    // A title page, a header of its own, a custom element and where the
    // writer left off travel with it.
    script->GetTitlePage()->InsertText("THE LAST DINER\rby Rosa", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    QMHeaderMgr& headers = PagedText(*script).GetPageData().headerMgr;
    // Inserted in front of whatever the header already holds, which is why the header is compared
    // below with the first script's and not with a fixed text.
    headers.GetHeaderText().InsertText("Blue draft ", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    headers.SetPageNumberOffset(2);
    QMElement montageElement = DefineCourierElement(text, "Montage", 108, 540);
    montageElement.GetParagraphSpec().SetLeftIndent(108);
    script->GetScript().GetElementList().Append(montageElement);
    text.SetZoom(125);
    text.SelectRange(QMRangeSpec(40, 52), QMRedraw::kNo);
    script->SetWindowState(QMWindowState::QMWindowStateWithValues(kQMShowNormal, QMRect(10, 20, 800, 600), true));

    const auto file = folder.Path() / "Generated.qmx";
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(SpecOf(file));
    Held<QMSPDocument> opened;
    // Before the read, so that the text arrives in a script with the same page area and standard
    // elements as the first.
    GivePages(*opened);
    std::string why;
    auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(file), &why);
    ASSERT_NE(xml, nullptr) << why;
    xml->ReadIntoDocument(*opened, "Generated.qmx");

    EXPECT_EQ(Chars(*opened->GetText()), Chars(text));
    EXPECT_EQ(ElementNames(*opened), ElementNames(*script));
    EXPECT_EQ(Formats(*opened), Formats(*script));
    EXPECT_EQ(StyleRuns(*opened), StyleRuns(*script));
    // These pages are laid out anew in the opened script, so they match only if the text, formats
    // and elements all came back the same.
    EXPECT_EQ(PageStarts(*opened), starts);
    EXPECT_EQ(Chars(*opened->GetTitlePage()), "THE LAST DINER\rby Rosa");
    QMHeaderMgr& openedHeaders = PagedText(*opened).GetPageData().headerMgr;
    EXPECT_EQ(Chars(openedHeaders.GetHeaderText()), Chars(headers.GetHeaderText()));
    EXPECT_EQ(openedHeaders.GetPageNumberOffset(), 2);
    const QMElement* montage = opened->GetScript().GetElementList().FindByName("Montage");
    ASSERT_NE(montage, nullptr);
    EXPECT_EQ(montage->GetParagraphSpec().GetLeftIndent(), 108);
    EXPECT_EQ(opened->GetText()->GetZoom(), 125);
    EXPECT_EQ(opened->GetText()->GetSelectionRange(), QMGenericRange<int>(40, 52));
    EXPECT_EQ(opened->GetWindowState().GetRect(), QMRect(10, 20, 800, 600));
    // Reading a file is not an edit, so the opened script must not count as modified.
    EXPECT_FALSE(opened.peer.IsModified());
}

// A production draft: two revision sets marking text, locked pages with
// an A-page, scene numbers with an A-number, a deleted place and a note.
TEST_F(QMXMLRoundTripTest, AProductionDraftComesBackWithTheSamePageLabelsMarksAndNumbers) {
    Held<QMSPDocument> script;
    GivePages(*script);
    InsertParagraphs(*script->GetText(), script->GetScript().GetElementList(), GenerateScreenplay(12));
    QMSPText& text = script->GetSPText();
    QMSPTextData& data = text.GetTextData();
    QMRevisionMgr& revisions = data.GetRevisionMgr();
    // The sets have the IDs 1 and 2 at the indexes 0 and 1. The active set is given by index, so 1
    // means the pink set, while the marking calls below take IDs.
    revisions.GetRevisionSets() = {RevisionSet(1, "Blue Revision", 1), RevisionSet(2, "Pink Revision", 2)};
    revisions.SetActiveSetIndex(1);
    ASSERT_TRUE(text.MarkRangeWithRevision(1, QMRangeSpec(0, 200)));
    ASSERT_TRUE(text.MarkRangeWithRevision(2, QMRangeSpec(3000, 3400)));
    // What is typed from now on is marked with the active set.
    revisions.SetRevisionMode(true);
    script->GetScript().GetDeletionMgr().AddDeletion(2, 5000);
    QMSceneNumberMgr& numbers = data.GetSceneNumberMgr();
    numbers.NumberScenes(QMSceneNumberMgr::kSceneHeading, QMKeepNumbers::kNo, "1", 0);
    QMLockedPageMgr& locked = data.GetLockedPageMgr();
    // Called for its effect, not its result: the pages are laid out so that the lock applies to
    // up-to-date ones.
    PageStarts(*script);
    locked.LockPages();
    // Text added on page 2 pushes its end onto a page of its own: 2A.
    const std::vector<int32_t> lockedStarts = PageStarts(*script);
    std::string added;
    for (int i = 0; i < 30; ++i) added += "More here.\r";
    // Thirty lines of 11 characters add 330 characters. They go in one offset after the start of
    // the second page, inside it, so the page's first character stays where it was. Revision mode
    // is on by now, so this text is typed as part of the active set.
    script->GetText()->InsertText(added, QMRangeSpec(lockedStarts[1] + 1, lockedStarts[1] + 1), QMKeepFormat::kYes,
                                  QMRedraw::kNo);
    const std::vector<int32_t> starts = PageStarts(*script);
    const std::vector<std::string> labels = PageLabels(*script, starts);
    // The comparison of labels is only worth making if the overflow did produce an A-page.
    ASSERT_NE(std::find(labels.begin(), labels.end(), "2A"), labels.end());
    // The heading is looked up after the insertion, which has moved all later text. The space
    // after the 8 keeps headings such as 80 from matching.
    numbers.SetSceneNumberAt("7A", static_cast<int32_t>(Chars(*script->GetText()).find("INT. KITCHEN 8 ")));
    QMScriptNote note;
    note.SetName("Check the date");
    note.SetAnchor(0);
    // The note is tied to the script in two places: the note manager holds it and gives out its
    // ID, and the first paragraph's run lists that ID. Both are checked after opening.
    const int32_t noteID = data.GetScriptNoteMgr().AddNote(note);
    data.GetParagraphDataMgr().FindRun(0)->AddNoteId(noteID);
    const std::vector<std::string> marks = MarksAndNumbers(*script);
    const auto has = [&marks](const char* part) {
        return std::any_of(marks.begin(), marks.end(), [part](const std::string& m) { return m.find(part) != m.npos; });
    };
    // Checks that the draft holds each kind of mark and number before it is saved, since two empty
    // lists would also be equal.
    ASSERT_TRUE(has(" set 1 scene 1") && has(" set 2 ") && has(" scene 7A") && has(" scene 9")) << ::testing::PrintToString(marks);

    const auto file = folder.Path() / "Draft.qmx";
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(SpecOf(file));
    Held<QMSPDocument> opened;
    GivePages(*opened);
    std::string why;
    auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(file), &why);
    ASSERT_NE(xml, nullptr) << why;
    xml->ReadIntoDocument(*opened, "Draft.qmx");

    EXPECT_EQ(PageStarts(*opened), starts);
    // Asked with the first script's page starts, which the line above has shown to be the opened
    // script's as well. That call has also laid out its pages.
    EXPECT_EQ(PageLabels(*opened, starts), labels);
    EXPECT_EQ(MarksAndNumbers(*opened), marks);
    QMSPTextData& back = opened->GetSPText().GetTextData();
    EXPECT_EQ(back.GetRevisionMgr().GetActiveSetIndex(), 1);
    EXPECT_EQ(back.GetRevisionMgr().GetRevisionSets()[1].GetPageColor(), kQMRevisionPageColors[2]);
    EXPECT_EQ(back.GetRevisionMgr().GetRevisionSets()[1].GetMark(), "**");
    // Compared with the first script's runs as they stand now, not with the offset 5000 given at
    // the start, because text was inserted ahead of it afterwards.
    EXPECT_EQ(opened->GetScript().GetDeletionMgr().GetDeletionRuns(), script->GetScript().GetDeletionMgr().GetDeletionRuns());
    EXPECT_EQ(back.GetLockedPageMgr().GetPageRuns(), locked.GetPageRuns());
    // Stops the test unless there is exactly one note, since the next line takes the first.
    ASSERT_EQ(back.GetScriptNoteMgr().GetNoteCount(), 1);
    EXPECT_EQ(back.GetScriptNoteMgr().GetNoteAt(0).GetName(), "Check the date");
    EXPECT_EQ(back.GetParagraphDataMgr().FindRun(0)->GetNoteIds().size(), 1u);
}

}  // namespace
