// Edit > Find, Replace All, Undo and Go To in the real window with real
// keys (xdotool): a generated script of about 60 pages with a word on page
// 40 and page 50; the find window finds it and shows it, replaces it
// everywhere as one step that one Undo takes back, and Go To reaches page
// 12, scene 7 and a bookmark. Screenshots: build/screenshots/find-*.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QGuiApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMParDataObject.h"
#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMSPDocument.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QPAppX11Support.h"
#include "QPFindGotoDialog.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kPages = 60;

QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }
QString Type(const char* text) { return QStringLiteral("type --delay 20 '%1'").arg(QString::fromUtf8(text)); }
const QString kPause = QStringLiteral("sleep 0.4");

void Screenshot(const char* name) {
    // The windows paint what changed before the screen is read.
    QTest::qWait(300);
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(QM_BUILD_DIR "/screenshots/%1").arg(name));
}

class QPFindWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        tx = document.GetText();
        const Paragraphs paragraphs = GenerateScreenplay(kPages);
        tx->SuspendDrawing();
        std::vector<int32_t> starts = InsertParagraphs(*tx, document.GetScript().GetElementList(), paragraphs);
        tx->ResumeDrawing(QMRedraw::kYes);
        ASSERT_GE(tx->GetPageCount(QMLayout::kUpdate), 55);
        // The word at the start of an Action paragraph on page 40 and on
        // page 50, inserted from the back so the offsets stay good.
        std::vector<int32_t> at;
        for (int32_t page : {49, 39}) {
            for (size_t i = 0; i < paragraphs.size(); ++i) {
                if (std::string(paragraphs[i].second) == "Action" &&
                    tx->GetPageIndexAt(QMTextPosition(starts[i]), QMLayout::kUpdate) == page) {
                    at.push_back(starts[i]);
                    break;
                }
            }
        }
        ASSERT_EQ(at.size(), 2u);
        for (int32_t offset : at) tx->InsertText("Zeppelin ", QMRangeSpec(offset, offset), QMKeepFormat::kYes, QMRedraw::kNo);
        // Scene numbers, and a bookmark on a speech near the end.
        QMSceneNumberMgr& numbers = *document.GetScript().GetText().GetSceneNumberMgr();
        const int32_t heading = document.GetScript().GetElementList().FindByName("Scene Heading")->GetTypeCode();
        numbers.NumberScenes(heading, QMKeepNumbers::kNo, "1", 0);
        bookmarked = starts[paragraphs.size() - 10] + 9;
        bookmarked = tx->GetParagraphRange(bookmarked).GetStart();
        numbers.SetParDataText(QMParDataKind::kBookmark, "Climax", bookmarked);
        ASSERT_GT(numbers.FindParDataText(QMParDataKind::kSceneNumber, "7"), 0);
        tx->GetPageCount(QMLayout::kUpdate);
        tx->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
        ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    }

    std::string Chars() {
        return tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    QMGenericRange<int> Selection() { return tx->GetSelectionRange(); }
    std::string Selected() { return tx->GetText(QMRangeSpec(Selection()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep); }
    int Count(const std::string& word) {
        const std::string chars = Chars();
        int n = 0;
        for (size_t at = chars.find(word); at != std::string::npos; at = chars.find(word, at + 1)) ++n;
        return n;
    }
    // The script's idle work (the automatic continueds) may add text, so
    // places are looked up when they are checked.
    QMSceneNumberMgr& Numbers() { return *window->GetDocument().GetScriptDocument().GetScript().GetText().GetSceneNumberMgr(); }
    int32_t PageOfSelection() { return tx->GetPageIndexAt(QMTextPosition(Selection().GetStart()), QMLayout::kUpdate); }
    // The selection's first character lies inside the text window.
    bool SelectionInView() {
        QPSPDisplay* display = window->GetPanes().ScriptDisplay();
        const QMRect r = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(Selection().GetStart()));
        return r.Top() >= 0 && r.Bottom() <= display->height();
    }
    QPFindGotoDialog* Dialog() { return Frame().GetFindWindow(); }

    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
    int32_t bookmarked = -1;
};

TEST_F(QPFindWindowTest, FindReplaceAllUndoAndGoToThroughTheEditMenuKeys) {
    // Edit > Find (Ctrl+F): the window opens on its Find/Replace tab;
    // Return is Find Next.
    ASSERT_TRUE(SendWhile(Frame(), {Key("ctrl+f"), kPause}, [&] { return Dialog() && Dialog()->isVisible(); }));
    EXPECT_EQ(Dialog()->GetSheet().currentIndex(), QPFindGotoDialog::kFindTab);
    ASSERT_TRUE(SendWhile(*Dialog(), {Type("zeppelin"), Key("Return"), kPause},
                          [&] { return Selected() == "Zeppelin"; }));
    EXPECT_EQ(PageOfSelection(), 39);
    EXPECT_TRUE(SelectionInView());
    EXPECT_EQ(Dialog()->GetFindPage().GetStatusText(), "");
    Screenshot("find-found-on-page-40.png");

    // Replace with (Alt+P), Replace All (Alt+A): both, and the count.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+p"), Type("airship"), Key("alt+a"), kPause},
                          [&] { return Dialog()->GetFindPage().GetStatusText() == "2 replaced"; }));
    // Found capitalised, put in capitalised.
    EXPECT_EQ(Count("Zeppelin"), 0);
    EXPECT_EQ(Count("Airship "), 2);
    Screenshot("find-replaced-all.png");

    // Replace All again: nothing left.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+a"), kPause},
                          [&] { return Dialog()->GetFindPage().GetStatusText() == "Not found"; }));

    // Edit > Undo in the main window takes both replacements back at once.
    ASSERT_TRUE(SendWhile(Frame(), {Key("ctrl+z"), kPause}, [&] { return Count("Zeppelin ") == 2; }));
    EXPECT_EQ(Count("Airship"), 0);

    // Edit > Go To (Ctrl+G): the Go to tab, the page box; page 12.
    ASSERT_TRUE(SendWhile(Frame(), {Key("ctrl+g"), kPause},
                          [&] { return Dialog()->GetSheet().currentIndex() == QPFindGotoDialog::kGotoTab; }));
    ASSERT_TRUE(SendWhile(*Dialog(), {Type("12"), Key("Return"), kPause}, [&] { return PageOfSelection() == 11; }));
    EXPECT_EQ(Selection().GetStart(), Selection().GetEnd());
    EXPECT_TRUE(SelectionInView());
    Screenshot("goto-page-12.png");

    // Past the last page: a message, the caret stays.
    const QMGenericRange<int> before = Selection();
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("ctrl+a"), Type("999"), Key("Return"), kPause},
                          [&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(alerts->alerts.back(), "There is no page with that number.");
    EXPECT_EQ(Selection(), before);

    // Scene 7: the target list (Alt+W), one down, the number.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("alt+e"), Type("7"), Key("Return"), kPause},
                          [&] { return Selection().GetStart() == Numbers().FindParDataText(QMParDataKind::kSceneNumber, "7"); }));
    EXPECT_GT(Selection().GetEnd(), Selection().GetStart());
    EXPECT_TRUE(SelectionInView());
    Screenshot("goto-scene-7.png");

    // The bookmark: two down (past Paragraph), the name from its list.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("Down"), Key("alt+e"), Type("Climax"), Key("Return"), kPause},
                          [&] { return Selection().GetStart() == Numbers().FindParDataText(QMParDataKind::kBookmark, "Climax"); }));
    EXPECT_TRUE(SelectionInView());
    Screenshot("goto-bookmark.png");
}

}  // namespace

namespace {

TEST_F(QPFindWindowTest, MoreShowsTheElementsToSearchInAndAnUncheckedOneIsLeftOut) {
    Frame().DoCommand(32820);
    ASSERT_NE(Dialog(), nullptr);
    QPFindReplacePage& page = Dialog()->GetFindPage();
    // Short: the button's first caption, the list below the line disabled.
    EXPECT_EQ(page.fMoreLess->text(), "Mor&e>>");
    EXPECT_FALSE(page.fElements->isEnabled());
    const int shortHeight = Dialog()->height();
    QTest::mouseClick(page.fMoreLess, Qt::LeftButton);
    EXPECT_EQ(page.fMoreLess->text(), "<<L&ess");
    EXPECT_TRUE(page.fElements->isEnabled());
    EXPECT_GT(Dialog()->height(), shortHeight + 100);
    // Every element of the script, checked.
    QStringList names;
    for (int i = 0; i < page.fElements->count(); ++i) {
        names << page.fElements->item(i)->text();
        EXPECT_EQ(page.fElements->item(i)->checkState(), Qt::Checked);
    }
    EXPECT_TRUE(names.contains("Action") && names.contains("Dialogue") && names.contains("Scene Heading"));
    // Action unchecked: Replace All leaves the word in Action alone.
    page.fElements->item(int(names.indexOf("Action")))->setCheckState(Qt::Unchecked);
    page.fFind->setCurrentText("zeppelin");
    page.fReplace->setCurrentText("balloon");
    QTest::mouseClick(page.fReplaceAll, Qt::LeftButton);
    EXPECT_EQ(page.GetStatusText(), "Not found");
    EXPECT_EQ(Count("Zeppelin "), 2);
    QTest::mouseClick(page.fMoreLess, Qt::LeftButton);
    EXPECT_EQ(page.fMoreLess->text(), "Mor&e>>");
    EXPECT_EQ(Dialog()->height(), shortHeight);
    EXPECT_FALSE(page.fElements->isEnabled());
}

}  // namespace

namespace {

// The share of the rectangle's pixels on the screen that are plain white.
double WhiteShare(QWidget& widget, const QRect& rect) {
    const QPoint at = widget.mapToGlobal(rect.topLeft());
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), rect.width(), rect.height()).toImage();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += image.pixelColor(x, y) == QColor(Qt::white);
    return image.isNull() ? 1.0 : double(white) / (image.width() * image.height());
}

TEST_F(QPFindWindowTest, TheFoundWordComesAThirdIntoTheWindowAndStaysHighlightedWhileTheFindWindowHasTheFocus) {
    ASSERT_TRUE(SendWhile(Frame(), {Key("ctrl+f"), kPause}, [&] { return Dialog() && Dialog()->isVisible(); }));
    ASSERT_TRUE(SendWhile(*Dialog(), {Type("zeppelin"), Key("Return"), kPause},
                          [&] { return Selected() == "Zeppelin"; }));
    ASSERT_TRUE(WaitFor([&] { return Dialog()->isActiveWindow(); }));
    QTest::qWait(300);
    QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
    const QMRect first = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(Selection().GetStart()));
    const QMRect last = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(Selection().GetEnd() - 1));
    // The word lay far below: it comes up until a third of the window is
    // left under it.
    const int h = display.height();
    EXPECT_GT(first.Bottom(), h / 2);
    EXPECT_LE(first.Bottom(), 2 * h / 3 + 2);
    // Its letters stand on a tinted ground, not on white paper.
    const QRect word(int(first.Left()), int(first.Top()), int(last.Right() - first.Left()), int(first.height));
    EXPECT_LT(WhiteShare(display, word), 0.3);
    // The words beside it are on white.
    const QRect after(word.right() + 20, word.top(), 60, word.height());
    EXPECT_GT(WhiteShare(display, after), 0.5);
    Screenshot("find-found-highlighted-while-find-window-active.png");
}

}  // namespace
