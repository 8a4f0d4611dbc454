// Spelling on a script as a writer types one, in the real window with real
// keys (xdotool): headings, cues and the transition stored in lower case
// and shown in capitals, uncommon character names and places kept in the
// script's lists, a name with a possessive. The red zigzag of
// spell-as-you-type, read from the page's pixels, falls on the one
// misspelling only, and Tools > Spelling stops there only; a parenthetical's
// second sentence, begun in lower case, passes. Screenshots:
// build/screenshots/spelling-names-*.png, spelling-parenthetical.png.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMSpellCheckDialog.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QPSpellCheckerDialog.h"
#include "SpellingWindowSupport.h"

namespace {

using namespace qmtest;

constexpr const char* kNamesFixture = "xml/uncommon-names.qmx";
constexpr const char* kParentheticalFixture = "xml/parenthetical-sentences.qmx";

bool IsZigzagRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }

class ToolsSpellingTest : public SpellingScriptTest {
protected:
    // Tools > Spelling (Ctrl+D) from the script's start: the spelling
    // window once it stops at its first problem, or null.
    QPSpellCheckerDialog* SpellFromStart() {
        tx->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
        QPSpellCheckerDialog* dialog = nullptr;
        const bool stopped = SendWhile(Frame(), {QStringLiteral("key --delay 40 ctrl+d")}, [&] {
            dialog = Frame().GetSpellingWindow();
            return dialog && dialog->isVisible() && !Selected().empty();
        });
        return stopped ? dialog : nullptr;
    }
};

class QPSpellingScriptWordsTest : public ToolsSpellingTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        OpenWithSpelling(kNamesFixture);
    }

    int32_t Offset(const std::string& text) { return static_cast<int32_t>(Chars().find(text)); }
    // -1 marked, 0 not, 1 partly.
    int32_t Mark(int32_t start, int32_t end) {
        const QMFontDesc desc = tx->GetCharFormat(QMRangeSpec(start, end));
        return desc.IsAdornmentStyleValid() ? desc.GetAdornmentStyle() : 1;
    }
    // The red pixels drawn under the characters [start, end): the word's
    // boxes and a few rows below, where the zigzag runs.
    int RedUnder(const QImage& image, int32_t start, int32_t end) {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        display.BeginDrawing();
        int red = 0;
        for (int32_t at = start; at < end; ++at) {
            const QMRect box = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
            const qreal ratio = image.devicePixelRatio();
            for (int y = int(box.y * ratio); y < int((box.y + box.height + 4) * ratio) && y < image.height(); ++y)
                for (int x = int(box.x * ratio); x < int((box.x + box.width) * ratio) && x < image.width(); ++x)
                    if (x >= 0 && y >= 0) red += IsZigzagRed(image.pixel(x, y));
        }
        return red;
    }

};

TEST_F(QPSpellingScriptWordsTest, OnlyTheMisspellingIsMarkedOnThePageNotTheNamesOrTheCapitalisedElements) {
    const int32_t teh = Offset("teh");
    ASSERT_GT(teh, 0);
    // The writer's first key: idleness counts from it.
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+End")}, [] { return true; }));
    ASSERT_TRUE(WaitFor([&] { return Mark(teh, teh + 3) == -1; }, 8000)) << Chars();
    // A few idle runs more: the whole visible script has been looked at.
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(Mark(0, teh), 0);
    EXPECT_EQ(Mark(teh + 3, tx->GetTextLength()), 0);

    QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
    QCoreApplication::processEvents();
    const QImage page = display.grab().toImage();
    const std::filesystem::path shots = std::filesystem::path(QM_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    page.save(QString::fromStdString((shots / "spelling-names-marks.png").string()));
    EXPECT_GT(RedUnder(page, teh, teh + 3), 10) << "the misspelling carries the zigzag";
    // Every other word of the script: no red under it.
    for (const char* word : {"int. zenthaven docks - night", "Zorbulon waits", "Qwillyx watches", "Zorbulon's",
                             "Zenthaven pier", "zorbulon\r", "QWILLYX (V.O.)", "me, zorbulon.", "cut to:",
                             "ext. kitchen - day"}) {
        const std::string text = word;
        const int32_t at = Offset(text);
        ASSERT_GE(at, 0) << word;
        EXPECT_EQ(RedUnder(page, at, at + static_cast<int32_t>(text.size())), 0) << word;
    }
}

TEST_F(QPSpellingScriptWordsTest, ToolsSpellingStopsAtTheMisspellingsOnlyShowingThemAsThePageDoes) {
    // A misspelling in the lower-case heading too.
    const int32_t kitchen = Offset("kitchen");
    tx->ReplaceText("kitchin", QMRangeSpec(kitchen, kitchen + 7));
    QPSpellCheckerDialog* dialog = SpellFromStart();
    ASSERT_NE(dialog, nullptr);
    QPSpellCheckPage& page = dialog->GetCheckPage();
    EXPECT_EQ(Selected(), "teh");
    EXPECT_EQ(page.fKind->text().toStdString(), "Not in dictionary:");
    SaveScreenshot("spelling-names-dialog.png");
    ASSERT_TRUE(SendWhile(*dialog, {QStringLiteral("key --delay 40 alt+i")}, [&] { return Selected() == "kitchin"; }));
    EXPECT_EQ(page.fWord->text().toStdString(), "KITCHIN");
    EXPECT_FALSE(page.fSuggestions->findItems(QStringLiteral("KITCHEN"), Qt::MatchExactly).isEmpty());
    SaveScreenshot("spelling-names-heading.png");
    ASSERT_TRUE(SendWhile(*dialog, {QStringLiteral("key --delay 40 alt+i")}, [&] { return !dialog->isVisible(); }));
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMSpellCheckDialog::kComplete}));
}

// A speech whose parenthetical reads "(smiles. then folds it away)".
class QPSpellingParentheticalTest : public ToolsSpellingTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        OpenWithSpelling(kParentheticalFixture);
    }
};

TEST_F(QPSpellingParentheticalTest, ToolsSpellingPassesALowerCaseSentenceInsideAParenthetical) {
    QPSpellCheckerDialog* dialog = SpellFromStart();
    ASSERT_NE(dialog, nullptr);
    QPSpellCheckPage& page = dialog->GetCheckPage();
    EXPECT_EQ(Selected(), "teh") << "the parenthetical's \"then\" is no problem";
    EXPECT_EQ(page.fKind->text().toStdString(), "Not in dictionary:");
    SaveScreenshot("spelling-parenthetical.png");
    ASSERT_TRUE(SendWhile(*dialog, {QStringLiteral("key --delay 40 alt+i")}, [&] { return !dialog->isVisible(); }));
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMSpellCheckDialog::kComplete}));
}

}  // namespace
