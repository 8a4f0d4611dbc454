// A key typed into a script window draws again only the part of the pane
// it changed. Whatever the keys, the pane must show what drawing the whole
// pane from the text shows: typed under a page's header (letters, a
// rewrapped line, a new paragraph, a deletion), the pane grabbed after each
// key equals the pane grabbed after drawing it whole, and the header above
// the typed lines stays. So it must in the middle of a long script, where
// the page-break rules judge a page end again after a key: a few lines
// below a line they sent to a page's top, and where a speech grows over a
// page end (its MORE and CONT'D marks move), a key rewraps its lines on the
// next page or its cue's name changes.
//
// What the window shows is checked too: the pane's pixels on the X server
// (the screen) after each key equal the pane drawn whole, so that nothing
// the key changed is left unshown, however little of the window it paints
// again. So must the Typefill suggestion after the caret, as it comes,
// changes and goes with the keys.
//
// The grabs of a key that differs go to build/screenshots/changed-part/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMHeaderFooterTimeHandler.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMRevisionsDialog.h"
#include "QMSPTextData.h"
#include "QMSPText.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMTypefillLists.h"
#include "QMTypefillMgrImp.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"
#include "TxTextBlock.h"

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

// How many pixels differ, and their bounds; pixels in `skipped` are not
// compared.
std::pair<int, QRect> Differences(const QImage& a, const QImage& b, const QRegion& skipped = QRegion()) {
    int count = 0;
    QRect bounds;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !skipped.contains(QPoint(x, y))) {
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
        // The caret holds still, so that the screen and a drawing made a
        // moment later show it alike.
        flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }

    void TearDown() override {
        if (flashTime > 0) QApplication::setCursorFlashTime(flashTime);
        ProgramWithAlertsTest::TearDown();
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

    // The caret at the offset, its line a third down the pane (or `down`
    // pixels), so that the page's header shows above it.
    void PlaceCaret(int32_t offset, int32_t down = -1) {
        tx->SelectRange(QMRangeSpec(offset, offset), QMRedraw::kYes);
        pane->ScrollToSelection();
        const QMRect at = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        // A positive distance moves the text down the pane.
        tx->ScrollBy(0, (down < 0 ? pane->height() / 3 : down) - int32_t(at.y));
        pane->Redraw();
        ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    }

    // The paragraph (before any key) that holds the offset.
    size_t ParagraphAt(int32_t offset) const {
        return size_t(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1);
    }

    // The starts of the lines as laid out now, and which of them the page
    // rules sent to a page's top.
    std::vector<std::pair<int32_t, bool>> LineStarts() {
        tx->GetPageCount(QMLayout::kUpdate);
        const TxDocRef document = tx->GetEngineDocument();
        std::vector<std::pair<int32_t, bool>> lines;
        for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
            const TxTextBlock block = TxGetTextBlock(document, b);
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (!TxIsTerminator(r) && (r.flags & kTxPieceLineStart))
                    lines.emplace_back(block.start + r.offset, (r.flags & kTxPieceSentOn) != 0);
        }
        return lines;
    }

    // The page nearest the middle of the script on whose first line a
    // speech goes on from the page before (MORE at that page's foot,
    // CONT'D atop this one); -1 if none.
    int32_t PageSplittingASpeech() {
        const int32_t count = tx->GetPageCount(QMLayout::kUpdate);
        for (int32_t step = 0; step < count; ++step) {
            const int32_t page = count / 2 + (step % 2 == 0 ? step / 2 : -(step / 2 + 1));
            if (page < 1 || page + 1 >= count) continue;
            const int32_t first = FirstOffsetOnPage(page);
            const size_t p = ParagraphAt(first);
            if (ElementOf(p) == "Dialogue" && starts[p] < first) return page;
        }
        return -1;
    }

    // Lengthens speeches from the middle of the script on until one runs
    // over a page end (the generated speeches are short enough to move
    // whole); answers that page, -1 if none does.
    int32_t SplitASpeech() {
        const std::string more =
            " And that is not all of it, because the rest of the story takes longer to tell than you think, and"
            " every part of it matters to what happened that night in the kitchen, so listen to me now and do not"
            " stop me until I am done, whatever you hear, whatever you think of me when it is over. Then ask.";
        int32_t tries = 0;
        for (size_t p = paragraphs.size() / 2; p < paragraphs.size() && tries < 8; ++p) {
            if (ElementOf(p) != "Dialogue") continue;
            ++tries;
            const int32_t end = starts[p] + int32_t(paragraphs[p].first.size());
            tx->InsertText(more, QMRangeSpec(end, end), QMKeepFormat::kYes, QMRedraw::kYes);
            paragraphs[p].first += more;
            for (size_t q = p + 1; q < starts.size(); ++q) starts[q] += int32_t(more.size());
            if (const int32_t page = PageSplittingASpeech(); page > 0) return page;
        }
        return -1;
    }

    // The element of paragraph `p`, by name.
    std::string_view ElementOf(size_t p) const { return paragraphs[p].second; }

    std::string Text() {
        return tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    // When the pane is compared: once the key is drawn, or once the page
    // marks' refresh that follows a change by a moment has run too (the
    // CONT'D atop a page takes a cue's new name only then).
    enum class Compared { kAfterTheKey, kAfterTheMarks };

    // Sends one xdotool run and waits until the text has changed and the
    // window is idle.
    void Type(const QString& run, const std::string& name) {
        const std::string before = Text();
        ASSERT_TRUE(SendWhile(*window, {run}, [&] { return Text() != before && !tx->IsLayoutPending(); })) << name;
    }

    // Waits until the page marks' refresh that follows a change by a moment
    // has run.
    void WaitForTheMarks(const std::string& name) {
        const QMHeaderFooterTimeHandler& marks =
            window->GetDocument().GetScriptDocument().GetSPText().GetHeaderFooterRefresh();
        ASSERT_TRUE(WaitFor([&] { return !marks.IsPending(); })) << name;
    }

    // The pane's pixels as the X server holds them: what the window shows
    // once every paint asked for has been made and sent.
    QImage OnScreen() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QPoint at = pane->mapTo(pane->window(), QPoint(0, 0));
        return pane->screen()
            ->grabWindow(pane->window()->winId(), at.x(), at.y(), pane->width(), pane->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The parts of the pane that other windows (the Typefill list, a
    // palette) cover on the screen.
    QRegion CoveredByOtherWindows() const {
        QRegion covered;
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != pane->window() && other->isVisible())
                covered += QRect(pane->mapFromGlobal(other->frameGeometry().topLeft()), other->frameGeometry().size());
        return covered;
    }

    // Compares the pane as the keys left it, drawn and as the screen shows
    // it, with the pane drawn whole.
    void ShowsAsAWholeDrawing(const std::string& name) {
        QTest::qWait(50);
        const QImage shown = OnScreen();
        const QRegion covered = CoveredByOtherWindows();
        const QImage typed = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        pane->Redraw();
        const QImage whole = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto [count, bounds] = Differences(typed, whole);
        const auto [onScreen, screenBounds] = Differences(shown, whole, covered);
        if (count != 0 || onScreen != 0) {
            const QString folder = QStringLiteral(QM_BUILD_DIR "/screenshots/changed-part");
            QDir().mkpath(folder);
            typed.save(folder + QStringLiteral("/%1-typed.png").arg(QString::fromStdString(name)));
            shown.save(folder + QStringLiteral("/%1-shown.png").arg(QString::fromStdString(name)));
            whole.save(folder + QStringLiteral("/%1-whole.png").arg(QString::fromStdString(name)));
        }
        EXPECT_EQ(count, 0) << name << ": " << count << " pixels differ from a whole drawing, within ("
                            << bounds.x() << ", " << bounds.y() << ") " << bounds.width() << "x" << bounds.height();
        EXPECT_EQ(onScreen, 0) << name << ": on the screen " << onScreen
                               << " pixels differ from a whole drawing, within (" << screenBounds.x() << ", "
                               << screenBounds.y() << ") " << screenBounds.width() << "x" << screenBounds.height();
    }

    // Sends one xdotool run, waits until the text has changed and the
    // window is idle, then compares the pane as the keys left it with the
    // pane drawn whole.
    void KeyShowsAsAWholeDrawing(const QString& run, const std::string& name,
                                 Compared when = Compared::kAfterTheKey) {
        Type(run, name);
        if (!HasFatalFailure() && when == Compared::kAfterTheMarks) WaitForTheMarks(name);
        if (!HasFatalFailure()) ShowsAsAWholeDrawing(name);
    }

    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
    Paragraphs paragraphs;
    std::vector<int32_t> starts;
    QPSPDisplay* pane = nullptr;
    int flashTime = 0;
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

// The same run, one key at a time, each compared before the page marks'
// refresh a moment later draws the page's foot again: the key that sends
// the speech to the next page must itself clear the place it left.
TEST_F(QPChangedPartRedrawTest, EachKeyAtAPagesLastLineClearsWhatItSendsToTheNextPage) {
    int32_t end = -1;
    for (int32_t page = 3; page + 1 < tx->GetPageCount(QMLayout::kUpdate) && end < 0; ++page)
        if (PlainProseAt(FirstOffsetOnPage(page) - 1)) end = FirstOffsetOnPage(page) - 1;
    ASSERT_GT(end, 0) << "no page ends in action or a speech";
    PlaceCaret(end);
    const int32_t page = tx->GetPageIndexAt(QMTextPosition(end), QMLayout::kUpdate);
    const QMHeaderFooterTimeHandler& marks =
        window->GetDocument().GetScriptDocument().GetSPText().GetHeaderFooterRefresh();
    const std::string run = "and more words to go over the page end";
    for (size_t i = 0; i < run.size(); ++i) {
        // The refresh the key before asked for has run: the next one comes
        // only a moment after this key, once its pane is compared.
        ASSERT_TRUE(WaitFor([&] { return !marks.IsPending(); }));
        const QString key = run[i] == ' ' ? QStringLiteral("key space") : QStringLiteral("type '%1'").arg(run[i]);
        KeyShowsAsAWholeDrawing(key, "one-key-" + std::to_string(i));
        if (HasFailure()) break;
    }
    // The run did send the typed line on.
    EXPECT_GT(tx->GetPageIndexAt(QMTextPosition(end), QMLayout::kUpdate), page);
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

// In the middle of the script, a few lines below a line the page rules
// sent to a page's top: the key has that line judged again, and the rules
// may move it and every line below.
TEST_F(QPChangedPartRedrawTest, KeysBelowALineSentToAPageTopShowWhatAWholeDrawingShows) {
    const std::vector<std::pair<int32_t, bool>> lines = LineStarts();
    const int32_t middle = tx->GetTextLength() / 2;
    int32_t typed = -1;
    for (size_t i = 0; i + 2 < lines.size() && typed < 0; ++i)
        if (lines[i].second && lines[i].first >= middle && PlainProseAt(lines[i + 2].first))
            typed = lines[i + 2].first;
    ASSERT_GT(typed, 0) << "no line sent to a page top in the script's second half has prose two lines below";
    PlaceCaret(typed);
    struct Key {
        QString run;
        std::string name;
    };
    const std::vector<Key> keys = {
        {QStringLiteral("type 'W'"), "below-sent-letter"},
        {QStringLiteral("type 'ord by word, '"), "below-sent-word"},
        {QStringLiteral("type 'a longer run of words that pushes the line on to wrap '"), "below-sent-rewrap"},
        {QStringLiteral("key BackSpace"), "below-sent-backspace"},
        {QStringLiteral("key Return"), "below-sent-return"},
        {QStringLiteral("key BackSpace"), "below-sent-joined"},
        {QStringLiteral("key ctrl+z"), "below-sent-undo"},
    };
    for (const Key& key : keys) KeyShowsAsAWholeDrawing(key.run, key.name);
}

// A speech that runs over a page end: words typed on the page's last line
// send a line of it to the next page (MORE at the foot, CONT'D atop the
// next page move with it), and Backspace takes them back.
TEST_F(QPChangedPartRedrawTest, ASpeechGrowingOverAPageEndShowsWhatAWholeDrawingShows) {
    const int32_t page = SplitASpeech();
    ASSERT_GT(page, 0) << "no speech runs over a page end";
    // The end of the page's last word, before the blank that ends the line.
    const int32_t end = FirstOffsetOnPage(page) - 1;
    PlaceCaret(end);
    const QString words = QStringLiteral("and a few words more ");
    for (int i = 0; i < 3; ++i)
        KeyShowsAsAWholeDrawing(QStringLiteral("type '%1'").arg(words), "speech-grows-" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        KeyShowsAsAWholeDrawing(QStringLiteral("key --repeat %1 BackSpace").arg(words.size()),
                                "speech-shrinks-" + std::to_string(i));
}

// A speech typed on at the end of a page's last line until the page rules
// split it over the page end (MORE at the foot, CONT'D atop the next page),
// then on until a key rewraps its line there: the lines below it on the
// next page move a line down. The rewrapping key is the last one, so no
// later key's drawing puts them right; compared once the marks' refresh
// has run.
TEST_F(QPChangedPartRedrawTest, AKeyThatRewrapsASpeechRunningOverAPageEndShowsWhatAWholeDrawingShows) {
    int32_t end = -1;
    for (int32_t page = 3; page + 1 < tx->GetPageCount(QMLayout::kUpdate) && end < 0; ++page) {
        const int32_t last = FirstOffsetOnPage(page) - 1;
        if (ElementOf(ParagraphAt(last)) == "Dialogue") end = last;
    }
    ASSERT_GT(end, 0) << "no page ends in a speech";
    const int32_t speech = starts[ParagraphAt(end)];
    PlaceCaret(end);
    const auto runsOverAPageEnd = [&](int32_t caret) {
        return tx->GetPageIndexAt(QMTextPosition(speech), QMLayout::kUpdate) <
               tx->GetPageIndexAt(QMTextPosition(caret), QMLayout::kUpdate);
    };
    const std::string run = "and more words to go over the page end and on ";
    bool rewrapped = false;
    for (size_t i = 0; i < 3 * run.size() && !rewrapped; ++i) {
        const bool split = runsOverAPageEnd(end + int32_t(i));
        const size_t lines = LineStarts().size();
        const char c = run[i % run.size()];
        const std::string name = "split-speech-rewrap-" + std::to_string(i);
        Type(c == ' ' ? QStringLiteral("key space") : QStringLiteral("type '%1'").arg(c), name);
        if (HasFatalFailure()) return;
        rewrapped = split && runsOverAPageEnd(end + int32_t(i) + 1) && LineStarts().size() != lines;
        if (!rewrapped) continue;
        WaitForTheMarks(name);
        if (!HasFatalFailure()) ShowsAsAWholeDrawing(name);
    }
    EXPECT_TRUE(rewrapped) << "the speech never ran over the page end and rewrapped there";
}

// The cue of a speech that runs over a page end: its name shows again in
// the CONT'D mark atop the next page, which takes the new name when the
// page marks are refreshed, a moment after the key.
TEST_F(QPChangedPartRedrawTest, KeysInTheCueOfASpeechOverAPageEndShowWhatAWholeDrawingShows) {
    const int32_t page = SplitASpeech();
    ASSERT_GT(page, 0) << "no speech runs over a page end";
    size_t cue = ParagraphAt(FirstOffsetOnPage(page));
    while (cue > 0 && ElementOf(cue) != "Character") --cue;
    ASSERT_EQ(ElementOf(cue), "Character");
    const int32_t end = starts[cue] + int32_t(paragraphs[cue].first.size());
    // The cue near the pane's top, the next page's top in view below it.
    PlaceCaret(end, pane->height() / 8);
    const QMRect below = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(FirstOffsetOnPage(page)));
    ASSERT_LT(below.y + below.height, pane->height()) << "the next page's first line is out of view";
    KeyShowsAsAWholeDrawing(QStringLiteral("type 'S'"), "cue-letter", Compared::kAfterTheMarks);
    KeyShowsAsAWholeDrawing(QStringLiteral("key BackSpace"), "cue-backspace", Compared::kAfterTheMarks);
    KeyShowsAsAWholeDrawing(QStringLiteral("key BackSpace"), "cue-shorter", Compared::kAfterTheMarks);
}

// A new cue typed after an action paragraph: Typefill's suggestion after
// the caret comes with the first letter, follows the letters typed and
// taken back, and goes with Escape; after each key the screen shows what a
// whole drawing shows, the suggestion in its place and none left where it
// was.
TEST_F(QPChangedPartRedrawTest, TheSuggestionAfterTheCaretShowsWhereAWholeDrawingPutsIt) {
    size_t action = paragraphs.size() / 2;
    while (action < paragraphs.size() && ElementOf(action) != "Action") ++action;
    ASSERT_LT(action, paragraphs.size()) << "no action paragraph in the script's second half";
    QMSPText& script = window->GetDocument().GetScriptDocument().GetSPText();
    QMTypefillLists(script).SetList({"MARGARET", "JOHN"}, QMTypefillListKinds::kCharacters);
    PlaceCaret(starts[action] + int32_t(paragraphs[action].first.size()));
    const auto* typefill = dynamic_cast<const QMTypefillMgrImp*>(QMTypefillMgr::Instance());
    ASSERT_NE(typefill, nullptr);
    // Return and Tab: a new cue.
    KeyShowsAsAWholeDrawing(QStringLiteral("key Return"), "suggestion-new-paragraph");
    const auto elementAtCaret = [&] {
        const QMElement* element = script.GetElementAt(tx->GetSelectionRange().GetStart());
        return element ? element->GetName() : std::string();
    };
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key Tab")},
                          [&] { return elementAtCaret() == "Character" && !tx->IsLayoutPending(); }))
        << elementAtCaret();
    ShowsAsAWholeDrawing("suggestion-cue");
    KeyShowsAsAWholeDrawing(QStringLiteral("type 'm'"), "suggestion-letter");
    EXPECT_EQ(typefill->GetSuggestion(), "ARGARET");
    KeyShowsAsAWholeDrawing(QStringLiteral("type 'a'"), "suggestion-second-letter");
    EXPECT_EQ(typefill->GetSuggestion(), "RGARET");
    KeyShowsAsAWholeDrawing(QStringLiteral("key BackSpace"), "suggestion-backspace");
    EXPECT_EQ(typefill->GetSuggestion(), "ARGARET");
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key Escape")}, [&] { return typefill->GetSuggestion().empty(); }));
    ShowsAsAWholeDrawing("suggestion-escape");
}

}  // namespace
