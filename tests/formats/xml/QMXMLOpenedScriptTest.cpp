// What opening a saved script gives the writer, held fixed: the benchmark
// script (200 pages saved by the program, with dual dialogue, script
// notes, two revision sets, scene numbers and a page-number header) is
// opened as File > Open opens it and laid out on its pages, and every page's
// paragraphs (text, element, character and paragraph formats, style runs,
// scene numbers, notes), every dual-dialogue block (both columns, their
// paragraphs' styles, the block's size) and every line's place on its page
// are compared with what the reader gave when this test was written
// (data/script-200.opened.txt: one digest per page and part, so that a
// difference names the page and what differs there).
//
// QM_WRITE_OPENED_DIGESTS=<file> writes the digests found instead of
// comparing them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "PageBreakRules.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedRef.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLStyleRuns.h"
#include "TxBlockLayout.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxEmbedOps.h"
#include "TxInvalidate.h"
#include "TxLineBreak.h"
#include "TxTextBlock.h"
#include "BenchmarkScriptSupport.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

const char* const kDigests = QM_SOURCE_DATA_DIR "/../tests/formats/xml/data/script-200.opened.txt";

// FNV-1a over the lines of one part of one page.
class Digest {
public:
    void Add(const std::string& line) {
        if (keep) lines.push_back(line);
        for (const char c : line) Mix(uint8_t(c));
        Mix('\n');
        ++fLines;
    }
    std::string Text() const {
        std::ostringstream out;
        out << std::hex << fHash << std::dec << " " << fLines;
        return out.str();
    }
    bool keep = false;
    std::vector<std::string> lines;

private:
    void Mix(uint8_t byte) {
        fHash ^= byte;
        fHash *= 1099511628211ull;
    }
    uint64_t fHash = 14695981039346656037ull;
    int32_t fLines = 0;
};

std::string FontText(const QMFontDesc& font) {
    return font.GetName() + " " + std::to_string(font.GetSize()) + " " + std::to_string(font.GetStyle()) + " " +
           std::to_string(font.GetCustomStyle()) + " " + std::to_string(font.GetAdornmentStyle()) + " " +
           std::to_string(font.GetTextColor().ToRGB()) + " " + std::to_string(font.GetBackgroundColor().ToRGB());
}

std::string ParagraphText(const QMParagraphDesc& par) {
    return std::to_string(par.GetLeftIndent()) + " " + std::to_string(par.GetRightIndent()) + " " +
           std::to_string(par.GetFirstIndent()) + " " + std::to_string(par.GetSpaceBefore()) + " " +
           std::to_string(par.GetSpacing()) + " " + std::to_string(par.GetLeading()) + " " +
           std::to_string(par.GetAlignment()) + " " + std::to_string(par.GetNewPage());
}

// Each paragraph of a column: its characters, element, formats.
std::vector<std::string> ColumnLines(QMTxText& column, const QMElementList& elements) {
    std::vector<std::string> lines;
    const int32_t length = column.GetTextLength();
    for (int32_t at = 0; at <= length;) {
        const QMGenericRange<int> paragraph =
            column.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMRangeSpec range(paragraph);
        const QMElement* element = elements.FindByParagraphStyle(column.GetStyleSheetID(range));
        lines.push_back(column.GetText(range, QMCaseStyles::kIgnore, QMObjectMarks::kKeep) + " | " +
                        (element ? element->GetName() : "<none>") + " | " + FontText(column.GetCharFormat(range)) +
                        " | " + ParagraphText(column.GetParagraphFormat(range)));
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    return lines;
}

// The digests of an opened, laid-out script: "page part hash lines".
// With `keepLines`, `lines` gets every line digested, part by part.
std::map<std::string, std::string> OpenedDigests(QMSPDocument& document, bool keepLines = false,
                                                 std::vector<std::string>* lines = nullptr) {
    QMTxText& text = *document.GetText();
    QMSPText& script = document.GetSPText();
    const TxDocRef engineDocument = text.GetEngineDocument();
    const int32_t length = text.GetTextLength();
    std::map<std::string, Digest> parts;
    const auto page = [&](int32_t offset) { return text.GetPageIndexAt(QMTextPosition(offset), QMLayout::kAsIs); };
    const auto part = [&](int32_t pageIndex, const char* name) -> Digest& {
        char key[32];
        std::snprintf(key, sizeof key, "%03d %s", pageIndex, name);
        Digest& digest = parts[key];
        digest.keep = keepLines;
        return digest;
    };

    // Every line's place: the page area it stands in and its rectangle.
    for (int32_t b = 0; b < TxGetTextBlockCount(engineDocument); ++b) {
        const TxTextBlock block = TxGetTextBlock(engineDocument, b);
        for (const TxLineRecord& line : TxCopyLineRecords(block)) {
            if (line.flags == kTxPieceTerminator) continue;
            part(line.container, "lines")
                .Add(std::to_string(block.start + line.offset) + " " + std::to_string(line.flags) + " " +
                     std::to_string(line.baseline) + " " + std::to_string(line.rect.top) + " " +
                     std::to_string(line.rect.left) + " " + std::to_string(line.rect.bottom) + " " +
                     std::to_string(line.rect.right));
        }
    }
    // Each paragraph: characters, element, formats, its record.
    const QMElementList& elements = script.GetElementList();
    for (int32_t at = 0; at <= length;) {
        const QMGenericRange<int> paragraph =
            text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMRangeSpec range(paragraph);
        const QMElement* element = script.GetElementAt(paragraph.GetStart());
        std::string line = std::to_string(paragraph.GetStart()) + " " +
                           text.GetText(range, QMCaseStyles::kIgnore, QMObjectMarks::kKeep) + " | " +
                           (element ? element->GetName() : "<none>") + " | " + FontText(text.GetCharFormat(range)) +
                           " | " + ParagraphText(text.GetParagraphFormat(range));
        if (const QMSPParagraphRun* run = script.GetParagraphDataMgr().FindRun(paragraph.GetStart())) {
            line += " | " + run->GetNumber() + " " + run->GetBookmark() + " " + run->GetLabel();
            for (const int32_t id : run->GetNoteIds())
                if (const QMScriptNote* note = script.GetTextData().GetScriptNoteMgr().FindNote(id))
                    line += " note " + note->GetName() + " @" + std::to_string(note->GetAnchor());
        }
        part(page(paragraph.GetStart()), "paragraphs").Add(line);
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    // Every style run, and each dual-dialogue block's columns and size.
    for (const QMXMLStyleRun& run : QMXMLStyleRuns(text).Within(QMGenericRange<int>(0, length))) {
        part(page(run.range.GetStart()), "runs")
            .Add(std::to_string(run.range.GetStart()) + "-" + std::to_string(run.range.GetEnd()) + " " +
                 FontText(run.font) + (run.object ? " object" : ""));
        if (!run.object) continue;
        auto block = std::make_shared<QMEmbeddedDualDialogue>();
        if (text.FindEmbeddedRef(*block, run.range.GetStart(), QMEmbeddedRefKind::kDualDialogue) !=
            run.range.GetStart())
            continue;
        Digest& blocks = part(page(run.range.GetStart()), "dual");
        blocks.Add("block " + std::to_string(run.range.GetStart()) + " width " + std::to_string(block->GetWidth()));
        for (QMTxText* column : {&block->GetLeftText(), &block->GetRightText()})
            for (const std::string& line : ColumnLines(*column, elements)) blocks.Add(line);
    }
    // What stands outside the pages: the header, the title page, the notes.
    Digest& whole = parts["script"];
    whole.keep = keepLines;
    if (auto* pages = dynamic_cast<QMMultiPageText*>(&text))
        whole.Add("header " + Chars(pages->GetPageData().headerMgr.GetHeaderText()));
    whole.Add("title " + Chars(*document.GetTitlePage()));
    for (const QMScriptNote& note : script.GetTextData().GetScriptNoteMgr().GetNotes())
        whole.Add("note " + std::to_string(note.GetID()) + " " + note.GetName() + " @" +
                  std::to_string(note.GetAnchor()));
    std::map<std::string, std::string> digests;
    for (const auto& [key, digest] : parts) {
        digests[key] = digest.Text();
        if (lines)
            for (const std::string& line : digest.lines) lines->push_back(key + ": " + line);
    }
    digests["all pages"] = std::to_string(text.GetPageCount(QMLayout::kAsIs));
    return digests;
}

std::map<std::string, std::string> ReadDigests(const std::string& path) {
    std::map<std::string, std::string> digests;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find(" = ");
        if (bar != std::string::npos) digests[line.substr(0, bar)] = line.substr(bar + 3);
    }
    return digests;
}

class QMXMLOpenedScriptTest : public testing::Test {
protected:
    QMXMLOpenedScriptTest() { PageBreakRules::Register(); }
    ~QMXMLOpenedScriptTest() override { QMSetSPTextPaginatorFactory({}); }

    XMLEngine engine;
};

// The first block of a page as the walk from the first block finds it: -1
// while any block waits for layout, else the first block from `from` on
// whose last line stands on `page` or a later page, the last block when
// none does.
int32_t FirstBlockEndingInByWalk(TxDocRef document, int32_t from, int32_t page) {
    const int32_t count = TxGetTextBlockCount(document);
    if (count <= 0) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (TxGetTextBlock(document, i).flags & kTxBlockChangedMask) return -1;
    int32_t i = std::max(from, 0);
    while (i + 1 < count && TxGetTextBlock(document, i).endState.container < page) ++i;
    return std::min(i, count - 1);
}

// Each page's first block (and two past the last page), asked from the
// first block and, as printing takes pages in order, from the block the
// page before started in; answers the blocks found from the first.
std::vector<int32_t> ExpectWalkedStarts(TxDocRef document, int32_t pages, const std::string& when) {
    std::vector<int32_t> starts;
    int32_t previous = 0;
    for (int32_t page = 0; page < pages + 2; ++page) {
        const int32_t walked = FirstBlockEndingInByWalk(document, 0, page);
        EXPECT_EQ(TxFirstBlockEndingIn(document, 0, page), walked) << when << ", page " << page;
        EXPECT_EQ(TxFirstBlockEndingIn(document, previous, page), FirstBlockEndingInByWalk(document, previous, page))
            << when << ", page " << page << " from block " << previous;
        starts.push_back(walked);
        if (walked >= 0) previous = walked;
    }
    return starts;
}

// Printing asks for every page's range; what the page walk keeps of the
// blocks between two questions must never outlive a change: every answer
// is the walk's on the opened script, while an edit waits for layout, once
// it moved every page after it, once it was taken back, and after a
// block's record was written directly.
TEST_F(QMXMLOpenedScriptTest, EveryPagesFirstBlockIsTheWalksAlsoAfterEditsMovePages) {
    auto document = OpenBenchmarkScript();
    ASSERT_NE(document, nullptr);
    auto& text = dynamic_cast<QMMultiPageText&>(*document->GetText());
    const TxDocRef engine = text.GetEngineDocument();
    const int32_t pages = text.GetPageCount(QMLayout::kAsIs);
    ASSERT_GT(pages, 190);
    const std::vector<int32_t> opened = ExpectWalkedStarts(engine, pages, "opened");
    ASSERT_EQ(opened.front(), 0);

    // Lines marked for layout: the walk answers -1 until they are laid out.
    TxInvalidateText(engine, 100, 200);
    EXPECT_EQ(FirstBlockEndingInByWalk(engine, 0, pages / 2), -1);
    ExpectWalkedStarts(engine, pages, "lines marked for layout");
    text.LayOutAll();
    EXPECT_EQ(ExpectWalkedStarts(engine, pages, "laid out again"), opened);

    // Two pages of action typed at the start move every page after them.
    std::string action;
    for (int i = 0; i < 110; ++i) action += "She waits by the door. ";
    action += "\r";
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(action.data());
    TxInsertText(engine, bytes, int32_t(action.size()), 0, kTxInsertBulk, 0, 0);
    ExpectWalkedStarts(engine, pages, "typed, before its layout");
    text.LayOutAll();
    const int32_t longer = text.GetPageCount(QMLayout::kAsIs);
    EXPECT_GT(longer, pages);
    const std::vector<int32_t> moved = ExpectWalkedStarts(engine, longer, "typed and laid out");
    EXPECT_NE(std::vector<int32_t>(moved.begin(), moved.begin() + pages), std::vector<int32_t>(opened.begin(), opened.begin() + pages));

    const TxRange typed{0, int32_t(action.size())};
    TxDeleteText(engine, &typed, 0);
    text.LayOutAll();
    EXPECT_EQ(text.GetPageCount(QMLayout::kAsIs), pages);
    ExpectWalkedStarts(engine, pages, "deleted and laid out");

    // A block's record written in place, as a page shift writes the blocks
    // it moves: its last page goes back before the one of the block before.
    const int32_t index = TxGetTextBlockCount(engine) / 2;
    const TxTextBlock kept = TxGetTextBlock(engine, index);
    TxTextBlock changed = kept;
    changed.endState.container = 0;
    TxSetTextBlock(engine, index, changed);
    ExpectWalkedStarts(engine, pages, "a block's last page written back");
    changed.endState.container = kept.endState.container + 3;
    TxSetTextBlock(engine, index, changed);
    ExpectWalkedStarts(engine, pages, "a block's last page written on");
    TxSetTextBlock(engine, index, kept);
    ExpectWalkedStarts(engine, pages, "the block's record restored");
}

// The page rules' look-ahead lays the next block out to read its first
// lines; the block's own layout takes those lines when it starts from where
// they were built. Opened with that and without it, the script has the same
// lines in the same places, the same paragraphs and pages; and again after
// sentences typed at its start, middle and end, each laid out at once.
TEST_F(QMXMLOpenedScriptTest, LinesLaidOutAheadAreTheOnesTheBlocksOwnLayoutBuilds) {
    const auto openAndType = [](bool take, int64_t* taken) {
        TxTakeLinesLaidAhead(take);
        const int64_t before = TxLinesLaidAheadTaken();
        std::vector<std::map<std::string, std::string>> states;
        auto document = OpenBenchmarkScript();
        if (!document) return states;
        states.push_back(OpenedDigests(*document));
        QMTxText& text = *document->GetText();
        for (const int32_t tenth : {1, 5, 9}) {
            const int32_t at = text.GetTextLength() / 10 * tenth;
            text.InsertText("And then, without a word, she walks out. Into the rain again. ", QMRangeSpec(at, at),
                            QMKeepFormat::kYes, QMRedraw::kNo);
            dynamic_cast<QMMultiPageText&>(text).LayOutAll();
            states.push_back(OpenedDigests(*document));
        }
        *taken = TxLinesLaidAheadTaken() - before;
        return states;
    };
    int64_t takenWithout = 0, takenWith = 0;
    const auto without = openAndType(false, &takenWithout);
    const auto with = openAndType(true, &takenWith);
    TxTakeLinesLaidAhead(true);
    EXPECT_EQ(takenWithout, 0);
    // Most of the script's 161 blocks are laid out ahead first.
    EXPECT_GT(takenWith, 80);
    ASSERT_EQ(with.size(), 4u);
    ASSERT_EQ(without.size(), with.size());
    for (size_t state = 0; state < with.size(); ++state) {
        int shown = 0;
        for (const auto& [key, digest] : without[state]) {
            const auto it = with[state].find(key);
            if (it != with[state].end() && it->second == digest) continue;
            if (++shown > 3) break;
            ADD_FAILURE() << (state == 0 ? "opened" : "after sentence " + std::to_string(state)) << ", " << key
                          << ": laid out once " << digest << ", laid out ahead and taken "
                          << (it == with[state].end() ? "nothing" : it->second);
        }
        EXPECT_EQ(with[state].size(), without[state].size());
    }
}

TEST_F(QMXMLOpenedScriptTest, TheBenchmarkScriptOpensToTheSameParagraphsBlocksAndPages) {
    const std::unique_ptr<QMSPDocument> document = OpenBenchmarkScript();
    ASSERT_NE(document, nullptr);

    // QM_WRITE_OPENED_LINES=<file> writes what is digested, to compare two
    // builds' opens line by line.
    const char* linesOut = std::getenv("QM_WRITE_OPENED_LINES");
    std::vector<std::string> lines;
    const std::map<std::string, std::string> found = OpenedDigests(*document, linesOut != nullptr, &lines);
    if (linesOut) {
        std::ofstream file(linesOut);
        for (const std::string& line : lines) file << line << "\n";
    }
    if (const char* out = std::getenv("QM_WRITE_OPENED_DIGESTS")) {
        std::ofstream file(out);
        for (const auto& [key, digest] : found) file << key << " = " << digest << "\n";
        GTEST_SKIP() << "digests written to " << out;
    }
    const std::map<std::string, std::string> expected = ReadDigests(kDigests);
    ASSERT_FALSE(expected.empty()) << kDigests;
    EXPECT_GE(std::stoi(found.at("all pages")), 190);
    EXPECT_EQ(found.at("all pages"), expected.at("all pages"));
    for (const auto& [key, digest] : expected) {
        const auto it = found.find(key);
        EXPECT_TRUE(it != found.end() && it->second == digest)
            << key << ": expected " << digest << ", found " << (it == found.end() ? "nothing" : it->second);
    }
    for (const auto& [key, digest] : found) EXPECT_TRUE(expected.count(key)) << key << " is new: " << digest;
}

// The reader measures each block on its own columns and keeps the record
// they had before: every block of the script goes in with the record and
// the height that measuring copies of its columns gives.
TEST_F(QMXMLOpenedScriptTest, EveryBlockReadHasTheRecordAndHeightOfItsColumnsMeasuredOnCopies) {
    const std::unique_ptr<QMSPDocument> document = ReadBenchmarkScript();
    ASSERT_NE(document, nullptr);
    QMTxText& text = *document->GetText();
    const QMElementList& elements = document->GetSPText().GetElementList();
    const TxDocRef engine = text.GetEngineDocument();
    int32_t blocks = 0;
    for (int32_t offset = 0;; offset += 2) {
        const TxBlockRef embed = TxFindNextEmbedBefore(engine, &offset, INT32_MAX, 0, 0);
        if (embed == 0) break;
        const QMEmbeddedRef ref(embed);
        if (ref.kind != QMEmbeddedRefKind::kDualDialogue) continue;
        ++blocks;
        QMEmbeddedDualDialogue copied(embed), kept(embed);
        const std::string before = copied.GetRecordBytes();
        copied.Layout(elements);
        kept.LayoutKeepingRecord(elements);
        EXPECT_GT(kept.GetHeight(), 0) << "block at " << offset;
        EXPECT_EQ(kept.GetHeight(), copied.GetHeight()) << "block at " << offset;
        EXPECT_EQ(kept.GetWidth(), copied.GetWidth()) << "block at " << offset;
        EXPECT_EQ(copied.GetRecordBytes(), before) << "block at " << offset;
        EXPECT_EQ(kept.GetRecordBytes(), before) << "block at " << offset;
    }
    EXPECT_EQ(blocks, 24);
}

// The line scan takes plain characters four at a step: on every line of
// the benchmark script, laid out as the window lays it out, it stops where
// the scan one character at a time stops.
TEST_F(QMXMLOpenedScriptTest, EveryLineOfTheScriptScansAsItDoesOneCharacterAtATime) {
    auto document = std::make_unique<QMSPDocument>();
    document->SetNewDocumentDefaults();
    std::string why;
    auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(kBenchmarkScript), &why);
    ASSERT_NE(xml, nullptr) << why;
    gTxLineScanCheck = TxLineScanCheck{};
    gTxLineScanCheck.on = true;
    document->LoadFromXML(*xml, "script-200.qmx");
    xml.reset();
    document->RegisterObservers();
    auto* pages = dynamic_cast<QMMultiPageText*>(document->GetText());
    ASSERT_NE(pages, nullptr);
    pages->ShowPages();
    pages->LayOutAll();
    const TxLineScanCheck check = gTxLineScanCheck;
    gTxLineScanCheck = TxLineScanCheck{};
    EXPECT_GT(pages->GetPageCount(QMLayout::kAsIs), 190);
    EXPECT_GT(check.compared, 8000);
    EXPECT_EQ(check.differed, 0);
}

}  // namespace
