// A key typed into a script window draws again only the part of the pane
// it changed. Whatever the keys, the pane must show what drawing the whole
// pane from the text shows: typed under a page's header (letters, a
// rewrapped line, a new paragraph, a deletion), the pane grabbed after each
// key equals the pane grabbed after drawing it whole, and the header above
// the typed lines stays.
//
// The grabs of a key that differs go to build/screenshots/changed-part/.

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMRevisionsDialog.h"
#include "QMSPTextData.h"
#include "QMSPText.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kPages = 20;

// Ink: a pixel clearly darker than the page.
int InkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// How many pixels differ, and their bounds.
std::pair<int, QRect> Differences(const QImage& a, const QImage& b) {
    int count = 0;
    QRect bounds;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
    return {count, bounds};
}

class QPChangedPartRedrawTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        tx = document.GetText();
        // The page number at the top of every page after the first.
        dynamic_cast<QMMultiPageText&>(*tx).GetPageData().headerMgr.SetHeaderShown(QMShown::kShown,
                                                                                    QMOnFirstPage::kNo);
        tx->SuspendDrawing();
        paragraphs = GenerateScreenplay(kPages);
        starts = InsertParagraphs(*tx, document.GetScript().GetElementList(), paragraphs);
        tx->ResumeDrawing(QMRedraw::kYes);
        ASSERT_GE(tx->GetPageCount(QMLayout::kUpdate), 4);
        pane = window->GetPanes().ScriptDisplay();
        ASSERT_NE(pane, nullptr);
    }

    // The first character of the page (0-based): the start of the line right
    // under its header.
    int32_t FirstOffsetOnPage(int32_t page) {
        int32_t low = 0, high = tx->GetTextLength();
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (tx->GetPageIndexAt(QMTextPosition(middle), QMLayout::kUpdate) < page)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    // Whether the paragraph at the offset (before any key) is action or a
    // speech: keys there bring up no Typefill list to take a Return.
    bool PlainProseAt(int32_t offset) const {
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        if (after == starts.begin()) return false;
        const std::string element = paragraphs[size_t(after - starts.begin() - 1)].second;
        return element == "Action" || element == "Dialogue";
    }

    // The first page from the second on whose first line is action or a
    // speech; -1 if none.
    int32_t PageStartingWithProse() {
        for (int32_t page = 1; page + 1 < tx->GetPageCount(QMLayout::kUpdate); ++page)
            if (PlainProseAt(FirstOffsetOnPage(page))) return page;
        return -1;
    }

    // The caret at the offset, its line a third down the pane, so that the
    // page's header shows above it.
    void PlaceCaret(int32_t offset) {
        tx->SelectRange(QMRangeSpec(offset, offset), QMRedraw::kYes);
        pane->ScrollToSelection();
        const QMRect at = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        // A positive distance moves the text down the pane.
        tx->ScrollBy(0, pane->height() / 3 - int32_t(at.y));
        pane->Redraw();
        ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    }

    std::string Text() {
        return tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    // Sends one xdotool run, waits until the text has changed and the
    // window is idle, then compares the pane as the keys left it with the
    // pane drawn whole.
    void KeyShowsAsAWholeDrawing(const QString& run, const std::string& name) {
        const std::string before = Text();
        ASSERT_TRUE(SendWhile(*window, {run}, [&] { return Text() != before && !tx->IsLayoutPending(); })) << name;
        QTest::qWait(50);
        const QImage typed = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        pane->Redraw();
        const QImage whole = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto [count, bounds] = Differences(typed, whole);
        if (count != 0) {
            const QString folder = QStringLiteral(QM_BUILD_DIR "/screenshots/changed-part");
            QDir().mkpath(folder);
            typed.save(folder + QStringLiteral("/%1-typed.png").arg(QString::fromStdString(name)));
            whole.save(folder + QStringLiteral("/%1-whole.png").arg(QString::fromStdString(name)));
        }
        EXPECT_EQ(count, 0) << name << ": " << count << " pixels differ from a whole drawing, within ("
                            << bounds.x() << ", " << bounds.y() << ") " << bounds.width() << "x" << bounds.height();
    }

    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
    Paragraphs paragraphs;
    std::vector<int32_t> starts;
    QPSPDisplay* pane = nullptr;
};

TEST_F(QPChangedPartRedrawTest, KeysTypedUnderAPageHeaderShowWhatAWholeDrawingShows) {
    const int32_t page = PageStartingWithProse();
    ASSERT_GE(page, 1) << "no page starts with action or a speech";
    const int32_t first = FirstOffsetOnPage(page);
    PlaceCaret(first);
    // The header stands above the typed line.
    const QMRect line = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(first));
    const QImage start = pane->grab().toImage();
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots/changed-part"));
    start.save(QStringLiteral(QM_BUILD_DIR "/screenshots/changed-part/under-header-before.png"));
    const QRect headerBand(0, int(line.y) - 40, pane->width(), 34);
    const int headerInk = InkIn(start, headerBand);
    ASSERT_GT(headerInk, 10) << "no header shows above the first line of page " << page + 1;

    struct Key {
        QString run;
        std::string name;
    };
    const std::vector<Key> keys = {
        {QStringLiteral("type 'W'"), "letter"},
        {QStringLiteral("type 'hen '"), "word"},
        {QStringLiteral("type 'a longer run of words that pushes the line on to wrap '"), "rewrap"},
        {QStringLiteral("key Return"), "return"},
        {QStringLiteral("key BackSpace"), "backspace"},
        {QStringLiteral("key BackSpace BackSpace BackSpace"), "backspaces"},
        {QStringLiteral("key ctrl+z"), "undo"},
    };
    for (const Key& key : keys) KeyShowsAsAWholeDrawing(key.run, key.name);

    const QImage typed = pane->grab().toImage();
    typed.save(QStringLiteral(QM_BUILD_DIR "/screenshots/changed-part/under-header-after.png"));
    EXPECT_EQ(InkIn(typed, headerBand), headerInk) << "the header above the typed lines changed";
}

TEST_F(QPChangedPartRedrawTest, KeysAtTheEndOfAPagesLastLineShowWhatAWholeDrawingShows) {
    // The last character of a page: a key there may send the line on to the
    // next page, under that page's header.
    int32_t end = -1;
    for (int32_t page = 3; page + 1 < tx->GetPageCount(QMLayout::kUpdate) && end < 0; ++page)
        if (PlainProseAt(FirstOffsetOnPage(page) - 1)) end = FirstOffsetOnPage(page) - 1;
    ASSERT_GT(end, 0) << "no page ends in action or a speech";
    PlaceCaret(end);
    for (int i = 0; i < 3; ++i)
        KeyShowsAsAWholeDrawing(QStringLiteral("type 'and more words to go over the page end '"),
                                "page-end-" + std::to_string(i));
    KeyShowsAsAWholeDrawing(QStringLiteral("key Return"), "page-end-return");
}

// Page colours shown and then turned off: the page's coloured ring goes
// with the next key, although that key only changes a line.
TEST_F(QPChangedPartRedrawTest, AKeyAfterPageColoursAreTurnedOffLeavesNoColouredRing) {
    const int32_t page = PageStartingWithProse();
    ASSERT_GE(page, 1) << "no page starts with action or a speech";
    const int32_t first = FirstOffsetOnPage(page);
    QMSPText& script = window->GetDocument().GetScriptDocument().GetSPText();
    QMRevisionMgr& revisions = script.GetTextData().GetRevisionMgr();
    revisions.GetActiveSetIndex();  // a script without sets gets its first one
    std::vector<QMRevisionObject>& sets = revisions.GetRevisionSets();
    ASSERT_FALSE(sets.empty());
    const QMColor colour = QMRevisionsDialog::PageColorForIndex(5);
    sets[0].SetPageColor(colour);
    script.MarkRangeWithRevision(sets[0].GetID(), QMRangeSpec(first, first + 4));
    revisions.SetShowPageColor(true);
    PlaceCaret(first);
    const int red = colour.GetRed() / 257, green = colour.GetGreen() / 257, blue = colour.GetBlue() / 257;
    const auto ringPixels = [&] {
        const QImage image = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                count += std::abs(qRed(pixel) - red) <= 2 && std::abs(qGreen(pixel) - green) <= 2 &&
                         std::abs(qBlue(pixel) - blue) <= 2;
            }
        return count;
    };
    ASSERT_GT(ringPixels(), 100) << "the revised page shows no coloured ring";

    revisions.SetShowPageColor(false);
    KeyShowsAsAWholeDrawing(QStringLiteral("type 'W'"), "colours-off");
    EXPECT_EQ(ringPixels(), 0) << "the coloured ring stayed after page colours were turned off";
}

}  // namespace
