// A real script (the standard elements in 12-point Courier Prime, its
// page-break rules, its Letter or A4 pages) exported to PDF through the
// script printout: the pages, the embedded face and where the words and
// the MORE and CONT'D marks stand, read back with the poppler tools.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CommandOutput.h"
#include "QMExitHandlers.h"
#include "QMFileSpec.h"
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
#include "QMScript.h"
#include "QMScriptPDFExport.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "TxGraphicsPlatform.h"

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

class QPScriptPDFPagesTest : public QPScriptExportFixture {};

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
        // Qt writes the face's program under an empty base-font name: the
        // program itself names the face.
        const std::string fonts = CommandOutput("pdffonts '" + path + "'");
        EXPECT_TRUE(std::regex_search(fonts, std::regex("CID TrueType +Identity-H +yes"))) << fonts;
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

}  // namespace
