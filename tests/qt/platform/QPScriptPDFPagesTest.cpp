// A real script (the standard elements in 12-point Courier Prime, its
// page-break rules, its Letter or A4 pages) exported to PDF through the
// script printout: the pages, the embedded face and where the words and
// the MORE and CONT'D marks stand, read back with the poppler tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CommandOutput.h"
#include "QMCoreStartupBindings.h"
#include "QMExitHandlers.h"
#include "QMFileSpec.h"
#include "QMHeaderMgr.h"
#include "QMPrintScript.h"
#include "QMFileSystemFactory.h"
#include "QMPDFFactory.h"
#include "QPRealScript.h"
#include "QPScriptExportFixture.h"
#include "QMRangeSpec.h"
#include "QMRecordingPrintContext.h"
#include "QMSPTextData.h"
#include "QMSPTextPrintPages.h"
#include "QMSceneNumberMgr.h"
#include "QMSPTxTextBase.h"
#include "QMStartup.h"
#include "QMScript.h"
#include "QMScriptPDFExport.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPPlatformBindings.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "TxGraphicsPlatform.h"
#include "TxLineRecord.h"
#include "TxTextBlock.h"

namespace {

// One word of `pdftotext -bbox`: its page (from 0) and box in points.
struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

std::vector<PdfWord> Words(const std::string& path) {
    const std::string html = CommandOutput("pdftotext -bbox '" + path + "' -");
    std::vector<PdfWord> words;
    int page = -1;
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    size_t at = 0;
    for (;;) {
        const size_t nextPage = html.find("<page ", at);
        const size_t nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        std::smatch m;
        const std::string rest = html.substr(nextWord, html.find("</word>", nextWord) + 7 - nextWord);
        if (std::regex_match(rest, m, word))
            words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescaped(m[5])});
        at = nextWord + 1;
    }
    return words;
}

std::string Sentences(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "We wait here until the rain stops falling on the town. ";
    out.pop_back();
    return out;
}

// Three pages: twenty actions, a cue and a speech that the first page
// break splits, then more actions.
std::vector<std::pair<std::string, const char*>> ThreeScriptPages() {
    std::vector<std::pair<std::string, const char*>> paragraphs;
    for (int i = 0; i < 20; ++i) paragraphs.push_back({"Rain falls " + std::to_string(i) + ".", "Action"});
    paragraphs.push_back({"ANNA (V.O.)", "Character"});
    paragraphs.push_back({Sentences(12), "Dialogue"});
    for (int i = 0; i < 45; ++i) paragraphs.push_back({"Wind blows " + std::to_string(i) + ".", "Action"});
    return paragraphs;
}

// The words of a PDF in reading order with where they stand, a tenth of a
// point apart: two PDFs of the same pages give the same list.
std::vector<std::string> PlacedWords(const std::vector<PdfWord>& words) {
    std::vector<std::string> out;
    char place[64];
    for (const PdfWord& w : words) {
        std::snprintf(place, sizeof place, "%d@%.1f,%.1f ", w.page, w.xMin, w.yMin);
        out.push_back(place + w.text);
    }
    return out;
}

// How often each word of the PDF occurs.
std::map<std::string, int> WordCounts(const std::vector<PdfWord>& words) {
    std::map<std::string, int> counts;
    for (const PdfWord& w : words) ++counts[w.text];
    return counts;
}

// The number of pages pdfinfo reads in the file; -1 when it reads none.
int PdfPageCount(const std::string& path) {
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    std::smatch m;
    return std::regex_search(info, m, std::regex("Pages: +(\\d+)")) ? std::stoi(m[1]) : -1;
}

class QPScriptPDFPagesTest : public QPScriptExportFixture {
protected:
    // The script's pages as a PDF, as the export writes it.
    std::string Export(RealScript& s, const std::string& name) {
        QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
        const std::string path = (fFolder.Path() / name).string();
        EXPECT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, s.Tx().GetPageRect(), "script",
                                      QMTitlePage::kOmit, QMPrintOptions()),
                  QMExportOutcome::kSaved);
        return path;
    }
};

TEST_F(QPScriptPDFPagesTest, AScriptPrintsItsPagesOnItsPaperWithItsFaceEmbedded) {
    const std::pair<const char*, const char*> cases[] = {{"US Letter", "612 x 792 pts"}, {"A4", "595 x 842 pts"}};
    for (const auto& [paper, size] : cases) {
        SCOPED_TRACE(paper);
        RealScript s(paper);
        s.Put(ThreeScriptPages());
        ASSERT_EQ(s.Tx().GetPageCount(QMLayout::kUpdate), 3);
        QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
        const std::string path = (fFolder.Path() / "script.pdf").string();
        ASSERT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, s.Tx().GetPageRect(), "script",
                                      QMTitlePage::kOmit, QMPrintOptions()),
                  QMExportOutcome::kSaved);
        const std::string info = CommandOutput("pdfinfo '" + path + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size: +") + size))) << info;
        int status = -1;
        const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
        EXPECT_EQ(status, 0) << check;
        // The face's own program (PostScript outlines), under the face's
        // PostScript name without the blank a name may not hold, with a map
        // from its glyphs to the text.
        const std::string fonts = CommandOutput("pdffonts '" + path + "'");
        EXPECT_TRUE(std::regex_search(
            fonts, std::regex("\nCourierPrime-Regular +CID Type 0C \\(OT\\) +Identity-H +yes +no +yes")))
            << fonts;
        const std::string plain = (fFolder.Path() / "plain.pdf").string();
        CommandOutput("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
        EXPECT_NE(qmtest::ReadFile(plain).find("Courier Prime"), std::string::npos);
    }
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

TEST_F(QPScriptPDFPagesTest, WordsAndSpeechMarksStandWhereTheEngineLaidThemOut) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    const int32_t pageCount = s.Tx().GetPageCount(QMLayout::kUpdate);
    ASSERT_EQ(pageCount, 3);
    QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
    const std::string path = (fFolder.Path() / "script.pdf").string();
    ASSERT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, s.Tx().GetPageRect(), "script",
                                  QMTitlePage::kOmit, QMPrintOptions()),
              QMExportOutcome::kSaved);
    const std::vector<PdfWord> words = Words(path);

    // The first word of each page stands at its line's left and top.
    for (int32_t page = 0; page < pageCount; ++page) {
        SCOPED_TRACE(page);
        const int32_t start = pages.GetPageStart(page);
        const QMRect line = s.LineOnPage(start, page);
        std::string first = s.script->GetText().GetText({start, start + 12});
        first = first.substr(0, first.find(' '));
        const PdfWord* found = nullptr;
        for (const PdfWord& w : words)
            if (w.page == page && w.text == first && std::abs(w.xMin - line.x) <= 1) {
                found = &w;
                break;
            }
        ASSERT_NE(found, nullptr) << first << " at " << line.x << "," << line.y;
        // The glyph box's middle lies within the line.
        const double middle = (found->yMin + found->yMax) / 2;
        EXPECT_GE(middle, line.y);
        EXPECT_LE(middle, line.y + line.height);
    }

    // The speech goes on over the first page break: "(MORE)" under its last
    // line at the Character indent, the cue with "(CONT'D)" on top of the next.
    const int32_t next = pages.GetPageStart(1);
    ASSERT_GT(next, s.starts[21]);
    const QMRect last = s.LineOnPage(next - 1, 0);
    const PdfWord* more = nullptr;
    for (const PdfWord& w : words)
        if (w.page == 0 && w.text == "(MORE)") more = &w;
    ASSERT_NE(more, nullptr);
    EXPECT_NEAR(more->xMin, 252, 1);
    const double middle = (more->yMin + more->yMax) / 2;
    EXPECT_GE(middle, last.y + last.height);
    EXPECT_LE(middle, last.y + last.height + 12);

    // The cue stands in the one mark line above the body (the header's page
    // number above it).
    const int32_t body = s.LineOnPage(next, 1).y;
    std::vector<const PdfWord*> cue;
    for (const PdfWord& w : words)
        if (w.page == 1 && (w.yMin + w.yMax) / 2 < body && (w.yMin + w.yMax) / 2 > body - 12) cue.push_back(&w);
    ASSERT_EQ(cue.size(), 3u);
    EXPECT_EQ(cue[0]->text + " " + cue[1]->text + " " + cue[2]->text, "ANNA (V.O.) (CONT'D)");
    EXPECT_NEAR(cue[0]->xMin, 252, 1);
}

// Scene numbers stand beside their headings: the left one from 0.75 inch,
// the right one ending at 7.38 inches.
TEST_F(QPScriptPDFPagesTest, SceneNumbersStandAtTheLeftAndRightPlaces) {
    RealScript s("US Letter");
    s.Put({{"INT. HALL - DAY", "Scene Heading"}, {"She waits.", "Action"}, {"EXT. YARD - NIGHT", "Scene Heading"},
           {"He runs.", "Action"}});
    s.script->GetText().GetTextData().GetSceneNumberMgr().NumberScenes(QMSceneNumberMgr::kSceneHeading,
                                                                       QMKeepNumbers::kNo, "1", 0);
    QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
    const std::string path = (fFolder.Path() / "numbers.pdf").string();
    ASSERT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, s.Tx().GetPageRect(), "script",
                                  QMTitlePage::kOmit, QMPrintOptions()),
              QMExportOutcome::kSaved);
    const std::vector<PdfWord> words = Words(path);
    for (const auto& [number, paragraph] : {std::pair<const char*, int>{"1", 0}, {"2", 2}}) {
        SCOPED_TRACE(number);
        const QMRect line = s.LineOnPage(s.starts[paragraph], 0);
        std::vector<const PdfWord*> found;
        for (const PdfWord& w : words) {
            const double middle = (w.yMin + w.yMax) / 2;
            if (w.text == number && middle >= line.y && middle <= line.y + line.height) found.push_back(&w);
        }
        ASSERT_EQ(found.size(), 2u);
        EXPECT_NEAR(found[0]->xMin, QMSceneNumberMgr::kDefaultLeftLocation, 1);
        EXPECT_NEAR(found[1]->xMax, QMSceneNumberMgr::kDefaultRightLocation, 1);
    }
}

// A page prints at its own size at any zoom of the window showing it:
// the same words in the same places, the zoom kept.
TEST_F(QPScriptPDFPagesTest, AZoomedScriptPrintsAsAtFullSize) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    const std::vector<std::string> full = PlacedWords(Words(Export(s, "full.pdf")));
    ASSERT_GT(full.size(), 300u);
    for (int32_t zoom : {50, 150, 200}) {
        SCOPED_TRACE(zoom);
        s.Tx().SetZoom(zoom);
        EXPECT_EQ(PlacedWords(Words(Export(s, "zoomed.pdf"))), full);
        EXPECT_EQ(s.Tx().GetZoom(), zoom);
    }
}

// Ninety lines put into a laid-out script and printed at once: the job
// lays the whole script out first, so every page prints, every word once.
TEST_F(QPScriptPDFPagesTest, PrintingRightAfterALargeEditPrintsEveryPage) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    std::string lines;
    for (int i = 0; i < 90; ++i) lines += "\rline" + std::to_string(1000 + i) + " goes on.";
    const int32_t at = s.starts[5] - 1;  // the end of the fifth action
    s.Tx().InsertText(lines, QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
    const std::string path = Export(s, "edited.pdf");
    s.Tx().LayOutAll();
    EXPECT_EQ(PdfPageCount(path), s.Tx().GetPageCount(QMLayout::kAsIs));
    EXPECT_GE(PdfPageCount(path), 6);
    const std::map<std::string, int> counts = WordCounts(Words(path));
    for (int i = 0; i < 90; ++i) {
        const auto found = counts.find("line" + std::to_string(1000 + i));
        EXPECT_EQ(found == counts.end() ? 0 : found->second, 1) << i;
    }
    for (const char* word : {"0.", "19.", "44."}) EXPECT_GE(counts.count(word), 1u) << word;
}

// A page prints the same whatever the writer did before: right after an
// edit whose page shifts are still left for idle time, with the page view
// off or on, every word stands where it stands in a print of the settled
// script.
TEST_F(QPScriptPDFPagesTest, APrintDependsNeitherOnWorkLeftForIdleTimeNorOnTheView) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    const std::vector<std::string> settled = PlacedWords(Words(Export(s, "settled.pdf")));
    ASSERT_GT(settled.size(), 300u);
    std::string lines;
    for (int i = 0; i < 90; ++i) lines += "\rline" + std::to_string(1000 + i) + " goes on.";
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Ninety lines put in near the top and taken out again: the text is
        // as it was, its pages laid out again as they are needed.
        const int32_t at = s.starts[2 + round] - 1;
        s.Tx().InsertText(lines, QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
        s.Tx().DeleteText(QMRangeSpec(at, at + int32_t(lines.size())));
        if (round % 2 == 0) s.Tx().HidePages();
        else s.Tx().ShowPages();
        EXPECT_EQ(PlacedWords(Words(Export(s, "again.pdf"))), settled);
    }
}

// With numbering from 5, the range "5-6" names the pages headed 5 and 6:
// the first two.
TEST_F(QPScriptPDFPagesTest, APageRangeNamesThePageNumbersPrintedOnThePages) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    QMHeaderMgr& headers = s.Tx().GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetPageNumberOffset(4);
    s.Tx().SetPageArea(s.Tx().GetPageRect());
    ASSERT_EQ(s.Tx().GetPageCount(QMLayout::kUpdate), 3);
    QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
    const std::string path = (fFolder.Path() / "range.pdf").string();
    QMPrintContext pdf = QMPDFFactory::Instance()->CreatePDFContext(QMFileSpec::QMFileSpecFromPath(path));
    pdf.SetPageRect(s.Tx().GetPageRect());
    QMPrintScript job(pdf, pages, "script", "5-6", QMTitlePage::kOmit, QMPrintOptions());
    ASSERT_TRUE(job.RunJob());
    ASSERT_EQ(PdfPageCount(path), 2);
    // The topmost word of each page is its header's number.
    const std::vector<PdfWord> words = Words(path);
    std::map<int, const PdfWord*> top;
    for (const PdfWord& w : words)
        if (!top.count(w.page) || w.yMin < top[w.page]->yMin) top[w.page] = &w;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->text, "5.");
    EXPECT_EQ(top[1]->text, "6.");
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

// A writer who turned the page view off still prints pages: every page,
// every word once, and the view stays off.
TEST_F(QPScriptPDFPagesTest, WithThePageViewOffTheScriptPrintsOnItsPages) {
    RealScript s("US Letter");
    s.Put(ThreeScriptPages());
    s.Tx().HidePages();
    ASSERT_FALSE(s.Tx().IsPageDisplayOn());
    const std::string path = Export(s, "no-pages.pdf");
    EXPECT_EQ(PdfPageCount(path), 3);
    // Twenty rain actions, twelve sentences of speech, 45 wind actions.
    std::map<std::string, int> counts = WordCounts(Words(path));
    EXPECT_EQ(counts["Rain"], 20);
    EXPECT_EQ(counts["town."], 12);
    EXPECT_EQ(counts["Wind"], 45);
    EXPECT_FALSE(s.Tx().IsPageDisplayOn());
    EXPECT_FALSE(s.Tx().IsPageView());
}

// `count` words of four letters and a blank ("aaaa bbbb ..."), so that a
// line of n characters holds n / 5 words.
std::string FiveLetterWords(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(4, char('a' + i % 26)) + " ";
    out.pop_back();
    return out;
}

// Every line of the text laid out whole: its first offset, page and left.
struct LaidOutLine {
    int32_t offset;
    int32_t page;
    int32_t left;
};
std::vector<LaidOutLine> LinesOf(QMTxText& text) {
    text.LayOutAll();
    const TxDocRef document = text.GetEngineDocument();
    std::vector<LaidOutLine> lines;
    for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        for (const TxLineRecord& r : TxCopyLineRecords(block))
            if (r.flags != kTxPieceTerminator && (r.flags & kTxPieceLineStart))
                lines.push_back({block.start + r.offset, r.container, r.rect.left});
    }
    return lines;
}

// The lines from the paragraph starting at `start` to `end`, offsets from
// the paragraph's start.
std::vector<LaidOutLine> LinesIn(const std::vector<LaidOutLine>& lines, int32_t start, int32_t end) {
    std::vector<LaidOutLine> out;
    for (LaidOutLine line : lines)
        if (line.offset >= start && line.offset < end) out.push_back({line.offset - start, line.page, line.left});
    return out;
}

// A script as the program makes it: its own start-up installs the Qt
// device and the font aliases, and the script defines its standard
// elements. The screenplay face is Courier Prime, so every line holds
// what the industry page holds, and so does the PDF.
TEST(QPScriptPDFPagesProgram, AScriptOfTheProgramIsSetInCourierPrime) {
    QMStartupBindings bindings = QMCoreStartupBindings();
    QPBindPlatformServices(bindings);
    QMStartup startup(bindings);
    auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
    QMSPTxText& tx = owned->GetTxText();
    QMScript script(std::move(owned));
    // A new document's marks: scene CONTINUED marks off.
    script.GetMoreContinued().SetDocumentDefaults();
    script.ResetElements();
    const std::vector<int32_t> starts =
        InsertParagraphs(tx, script.GetElementList(),
                         {{FiveLetterWords(12 * 60), "Action"}, {"ANNA", "Character"},
                          {"(" + FiveLetterWords(14) + ")", "Parenthetical"}, {FiveLetterWords(21), "Dialogue"}});
    const std::vector<LaidOutLine> lines = LinesOf(tx);

    // Action: 60 characters a line from 1.5 inches, 54 lines a page.
    const std::vector<LaidOutLine> action = LinesIn(lines, starts[0], starts[1]);
    ASSERT_EQ(action.size(), 60u);
    for (size_t i = 0; i < action.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(action[i].offset, int32_t(60 * i));
        EXPECT_EQ(action[i].page, i < 54 ? 0 : 1);
        EXPECT_EQ(action[i].left, 108);
    }
    // Parenthetical: 25 characters a line from 3 inches, the opening
    // parenthesis hanging left of it on the first.
    const std::vector<LaidOutLine> parenthetical = LinesIn(lines, starts[2], starts[3]);
    ASSERT_EQ(parenthetical.size(), 3u);
    EXPECT_EQ(parenthetical[1].offset - parenthetical[0].offset, 26);
    EXPECT_EQ(parenthetical[2].offset - parenthetical[1].offset, 25);
    EXPECT_EQ(parenthetical[0].left, 216 - 7);
    EXPECT_EQ(parenthetical[1].left, 216);
    // Dialogue: 35 characters a line from 2.5 inches.
    const std::vector<LaidOutLine> dialogue = LinesIn(lines, starts[3], tx.GetTextLength() + 1);
    ASSERT_EQ(dialogue.size(), 3u);
    EXPECT_EQ(dialogue[1].offset, 35);
    EXPECT_EQ(dialogue[2].offset, 70);
    EXPECT_EQ(dialogue[0].left, 180);

    // The PDF's only face is Courier Prime, 7.2 points a character.
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "script.pdf").string();
    QMSPTextPrintPages pages(script.GetText(), nullptr, nullptr);
    ASSERT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, tx.GetPageRect(), "script",
                                  QMTitlePage::kOmit, QMPrintOptions()),
              QMExportOutcome::kSaved);
    const std::string fonts = CommandOutput("pdffonts '" + path + "'");
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << "a heading, a rule, one face:\n" << fonts;
    const std::string plain = (folder.Path() / "plain.pdf").string();
    CommandOutput("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
    EXPECT_NE(qmtest::ReadFile(plain).find("Courier Prime"), std::string::npos);
    // Words of five characters with their blank: on each line of them, the
    // last starts exactly 7.2 points a character after the first (to the
    // 1/64 point a PDF places glyphs at): the printer's dots, not the
    // face's 0.5996 em, set the advance.
    std::map<std::pair<int, int>, std::vector<double>> lineStarts;
    for (const PdfWord& w : Words(path))
        if (w.text.size() == 4 && std::isalpha(static_cast<unsigned char>(w.text[0])))
            lineStarts[{w.page, int(std::lround(w.yMin))}].push_back(w.xMin);
    int measured = 0;
    for (auto& [line, xs] : lineStarts) {
        if (xs.size() < 5) continue;
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs.back() - xs.front(), 5 * 7.2 * double(xs.size() - 1), 0.02)
            << "page " << line.first << " at " << line.second;
        ++measured;
    }
    EXPECT_GE(measured, 60);
}

}  // namespace
