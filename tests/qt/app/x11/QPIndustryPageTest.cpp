// The industry page through the program's own print path: a script of the
// standard elements opened in the real window and printed with File >
// Print to a PDF file chosen in Qt's own print dialog, read back with the
// poppler tools. The fixture puts a continued speech, an Action and a Scene
// Heading at page tops, a dual-dialogue block and a cue the script
// continues itself.

#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedRef.h"
#include "QMNestedRangeSpec.h"
#include "QMPrintOptions.h"
#include "QMRangeSpec.h"
#include "QMSplitLayout.h"
#include "QMTestSupport.h"
#include "PdfPrintDialogs.h"
#include "QPConvert.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr double kGrid = 12;       // six lines an inch
constexpr double kPitch = 7.2;     // ten characters an inch
constexpr double kBodyTop = 72;    // the top margin
constexpr double kExact = 0.02;    // a PDF places glyphs to 1/64 point

// One word of `pdftotext -bbox`: its page (from 0), left, top and text.
struct Word {
    int page = 0;
    double x = 0, y = 0, right = 0;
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

// The words page by page, top to bottom, left to right.
std::vector<Word> Words(const std::filesystem::path& pdf) {
    const std::string html = OutputOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    int page = -1;
    for (size_t at = 0;;) {
        const size_t nextPage = html.find("<page ", at), nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        std::smatch m;
        const std::string one = html.substr(nextWord, html.find("</word>", nextWord) + 7 - nextWord);
        if (std::regex_match(one, m, word))
            words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), Unescaped(m[4])});
        at = nextWord + 1;
    }
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        if (a.page != b.page) return a.page < b.page;
        if (std::abs(a.y - b.y) > 0.5) return a.y < b.y;
        return a.x < b.x;
    });
    return words;
}

bool OnGrid(double distance) { return std::abs(distance / kGrid - std::round(distance / kGrid)) * kGrid < kExact; }

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

// A paragraph of the script as the page prints it: its element's blank
// lines and its words in reading order (a dual-dialogue block's rows
// across both columns).
struct PrintedParagraph {
    std::string element;
    int blankLines = 0;
    std::vector<std::string> words;
};

std::string Utf8(const std::string& windows1252) { return QPToQString(windows1252).toStdString(); }

// The words of a text as shown (case styles applied, objects left out).
std::vector<std::string> WordsOf(QMTxText& text, int32_t start, int32_t end) {
    std::vector<std::string> out;
    for (const std::string& w : Split(text.GetText(QMRangeSpec(start, end), QMCaseStyles::kApply, QMObjectMarks::kDrop)))
        out.push_back(Utf8(w));
    return out;
}

// A column's paragraphs, each as its words.
std::vector<std::vector<std::string>> Rows(QMTxText& column) {
    std::vector<std::vector<std::string>> rows;
    for (int32_t at = 0; at < column.GetTextLength();) {
        const QMGenericRange<int> p = column.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        rows.push_back(WordsOf(column, p.GetStart(), p.GetEnd()));
        if (p.GetEnd() <= at) break;
        at = p.GetEnd() + 1;
    }
    return rows;
}

std::vector<PrintedParagraph> PrintedParagraphs(QMSPDocument& script) {
    const std::map<std::string, int> blank = {{"Scene Heading", 2}, {"Action", 1},        {"Character", 1},
                                              {"Transition", 1},    {"Parenthetical", 0}, {"Dialogue", 0},
                                              {"General", 1}};
    QMTxText& text = *script.GetText();
    QMSPText& sp = script.GetSPText();
    std::vector<PrintedParagraph> out;
    for (int32_t at = 0; at < text.GetTextLength();) {
        const QMGenericRange<int> range = text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMElement* element = sp.GetElementAt(range.GetStart());
        PrintedParagraph p{element ? element->GetName() : "", 0, {}};
        p.blankLines = blank.count(p.element) ? blank.at(p.element) : -1;
        QMEmbeddedDualDialogue block;
        if (text.FindEmbeddedRef(block, range.GetStart(), QMEmbeddedRefKind::kDualDialogue) == range.GetStart()) {
            // One line a paragraph in each column: the rows side by side.
            const auto left = Rows(block.GetLeftText()), right = Rows(block.GetRightText());
            for (size_t row = 0; row < std::max(left.size(), right.size()); ++row)
                for (const auto* column : {&left, &right})
                    if (row < column->size()) p.words.insert(p.words.end(), (*column)[row].begin(), (*column)[row].end());
        } else {
            p.words = WordsOf(text, range.GetStart(), range.GetEnd());
        }
        if (!p.words.empty()) out.push_back(p);
        if (range.GetEnd() <= at) break;
        at = range.GetEnd() + 1;
    }
    return out;
}

// The words of a PDF in reading order with where they stand, a hundredth
// of a point apart: two prints of the same pages give the same list.
std::vector<std::string> PlacedWords(const std::vector<Word>& words) {
    std::vector<std::string> out;
    char place[64];
    for (const Word& w : words) {
        std::snprintf(place, sizeof place, "%d@%.2f,%.2f ", w.page, w.x, w.y);
        out.push_back(place + w.text);
    }
    return out;
}

class QPIndustryPageTest : public ProgramWithAlertsTest {
protected:
    // The fixture opened in the real window.
    void Open() {
        const auto script = folder.Path() / "Industry.qmx";
        std::filesystem::copy_file(Fixture("xml/industry-page.qmx"), script);
        window = Frame().GetDocumentWindows().Open(script.string());
        EXPECT_NE(window, nullptr);
        QMPrintOptions::SetRunFormatAssistant(false);
    }

    // The open script printed through File > Print to `name`.
    std::filesystem::path PrintTo(const char* name) {
        const auto pdf = folder.Path() / name;
        AnswerPrintDialogWithFile(pdf);
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kPrint));
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return pdf;
    }

    // The fixture printed through File > Print; the script stays open.
    std::filesystem::path Print() {
        Open();
        return PrintTo("Industry.pdf");
    }

    QPChildFrame* window = nullptr;
    TempDir folder;
};

TEST_F(QPIndustryPageTest, EveryPageOfThePrintIsTheIndustryPage) {
    const std::filesystem::path pdf = Print();
    ASSERT_NE(window, nullptr);
    int status = -1;
    const std::string check = OutputOf(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(pdf.string())}, &status);
    EXPECT_EQ(status, 0) << check;
    // The one face, under its name.
    const std::string fonts = OutputOf(QStringLiteral("pdffonts"), {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(std::regex_search(fonts, std::regex("\nCourierPrime-Regular +CID TrueType"))) << fonts;
    EXPECT_FALSE(std::regex_search(fonts, std::regex("\n +CID"))) << "a font without a name:\n" << fonts;

    const std::vector<Word> words = Words(pdf);
    ASSERT_GT(words.size(), 300u);
    const int pages = words.back().page + 1;
    ASSERT_GE(pages, 4);
    // The first line of the first page stands at the top of the body: the
    // grid every other line stands on.
    const double top = words.front().y;
    ASSERT_EQ(words.front().page, 0);

    // Above the body only the page number (from page 2, three lines up,
    // ending at 7.25 inches) and the continued speaker's cue (one line up).
    std::vector<Word> body;
    std::set<int> numbered;
    for (const Word& w : words) {
        SCOPED_TRACE("page " + std::to_string(w.page + 1) + ": " + w.text);
        EXPECT_TRUE(OnGrid(w.y - top)) << w.y;
        if (w.y > top - kExact) {
            if (w.text != "(MORE)") body.push_back(w);
            continue;
        }
        if (std::abs(w.y - (top - 3 * kGrid)) < kExact) {
            EXPECT_EQ(w.text, std::to_string(w.page + 1) + ".");
            // Right-aligned at 7.25 inches, from the whole point its line
            // starts at.
            EXPECT_NEAR(w.right, 522, 0.5);
            numbered.insert(w.page);
        } else {
            EXPECT_NEAR(w.y, top - kGrid, kExact);
        }
    }
    std::set<int> expected;
    for (int page = 1; page < pages; ++page) expected.insert(page);
    EXPECT_EQ(numbered, expected) << "page numbers from page 2";

    // Ten characters an inch: words one blank apart on a line stand their
    // characters and the blank apart, 7.2 points each.
    int pairs = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        const Word& a = words[i - 1];
        const Word& b = words[i];
        if (a.page != b.page || std::abs(a.y - b.y) > kExact || b.x - a.right > 2 * kPitch) continue;
        const int characters = QString::fromStdString(a.text).size() + 1;
        EXPECT_NEAR(b.x - a.x, characters * kPitch, kExact) << a.text << " " << b.text;
        ++pairs;
    }
    EXPECT_GT(pairs, 300);

    // Every word of the script in order, each paragraph after the blank
    // lines of its element: none at the top of a page, whose first line
    // stands at the body's top, below the top margin.
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    const std::vector<PrintedParagraph> paragraphs = PrintedParagraphs(script);
    size_t at = 0;
    const Word* last = nullptr;
    std::set<std::string> pageTops;
    std::set<std::string> continueds;
    for (const PrintedParagraph& p : paragraphs) {
        for (size_t i = 0; i < p.words.size(); ++i, ++at) {
            ASSERT_LT(at, body.size()) << "missing from the PDF: " << p.words[i];
            const Word& w = body[at];
            ASSERT_EQ(w.text, p.words[i]) << "page " << w.page + 1 << " at " << w.y;
            SCOPED_TRACE(p.element + ": " + w.text + " on page " + std::to_string(w.page + 1));
            if (!last || last->page != w.page) {
                EXPECT_NEAR(w.y, top, kExact) << "a page's first line at the top of its body";
                EXPECT_GE(w.y, kBodyTop - kGrid);
                if (last) pageTops.insert(p.element);
            } else if (i == 0) {
                EXPECT_NEAR(w.y - last->y, (p.blankLines + 1) * kGrid, kExact) << "after " << last->text;
            }
            last = &w;
        }
    }
    EXPECT_EQ(at, body.size()) << "more words in the PDF than in the script";
    // The fixture shows what it is for.
    EXPECT_TRUE(pageTops.count("Scene Heading") && pageTops.count("Action") && pageTops.count("Dialogue"))
        << pageTops.size();
    for (const Word& w : words)
        if (w.text.find("CONT") != std::string::npos) continueds.insert(w.text);
    // The cue the script continued and the one a page break continued read
    // alike: as the MORE/CONT'D settings hold the mark.
    EXPECT_EQ(continueds, std::set<std::string>{"(CONT'D)"});
}

// A print depends neither on the view nor on what was typed before it:
// printed again in normal view, after a sentence typed near the top and
// taken out again with real keys, and right after the same typed through
// the window's key handling with its page shifts still left for idle
// time, every word stands where it stood.
TEST_F(QPIndustryPageTest, APrintIsTheSameWhateverTheViewAndWhateverWasTypedBefore) {
    Open();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> first = PlacedWords(Words(PrintTo("first.pdf")));
    ASSERT_GT(first.size(), 300u);

    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kNormalView));
    EXPECT_EQ(PlacedWords(Words(PrintTo("normal.pdf"))), first) << "printed in normal view";
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPageView));

    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    QMTxText& text = *script.GetText();
    const std::string plain = text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    const std::string after = "Martin shrugs off his coat.";
    const int32_t at = static_cast<int32_t>(plain.find(after) + after.size());
    const QString typed = QStringLiteral(" He hangs it by the stove and sits down heavily in the chair by the fire.");
    const auto current = [&] {
        return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    };

    script.GetSPText().SetSelection({at, at});
    window->GetTextWindow().setFocus();
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("type --delay 5 '%1'").arg(typed)},
                          [&] { return current().find(typed.toStdString()) != std::string::npos; }));
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key --delay 5 --repeat %1 BackSpace").arg(typed.size())},
                          [&] { return current() == plain; }));
    EXPECT_EQ(PlacedWords(Words(PrintTo("typed.pdf"))), first) << "printed after typing";

    script.GetSPText().SetSelection({at, at});
    QTest::keyClicks(&window->GetTextWindow(), typed);
    ASSERT_NE(current(), plain);
    for (int i = 0; i < typed.size(); ++i) QTest::keyClick(&window->GetTextWindow(), Qt::Key_Backspace);
    ASSERT_EQ(current(), plain);
    EXPECT_EQ(PlacedWords(Words(PrintTo("pending.pdf"))), first) << "printed with work left for idle time";
}

}  // namespace
