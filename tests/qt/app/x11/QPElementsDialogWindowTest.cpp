// Format > Elements in the running program: the writer changes Action's
// space before, Character's indent and Shot's shortcut and presses OK; the
// page shows it at once, one Undo gives back the very bytes, and the change
// is in the saved file. File > New from Template lists the shipped
// templates and opens the one double-clicked as a new untitled script.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QMElementList.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMXMLElementSettingsSection.h"
#include "QPAppX11Support.h"
#include "QMAutoSpellChecker.h"
#include "QPChildFrame.h"
#include "QPDocumentWindows.h"
#include "QPElementsDialog.h"
#include "QPMainFrame.h"
#include "QPSPDocument.h"
#include "QPTemplateDialogs.h"
#include "ScriptWindowSupport.h"

using namespace qmtest;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kSave = 57603;
constexpr int32_t kUndo = 57643;
constexpr int32_t kRedo = 57644;

template <class T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

void Select(QListWidget& list, const char* name) {
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    const QRect row = list.visualItemRect(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
}

// The window's picture once idle work (spelling marks, the caret) has
// settled: two grabs a while apart agree.
QImage SettledPicture(QWidget& widget) {
    QImage last = widget.grab().toImage();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(250);
        QImage now = widget.grab().toImage();
        if (now == last) return now;
        last = std::move(now);
    }
    return last;
}

// Pixels that differ between two pictures of the window; the blinking
// caret alone is a few dozen.
int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}
constexpr int kCaretPixels = 100;

// Where the first line of paragraph `index` shows in the text window.
QRect LineOf(QMSPDocument& script, size_t index) {
    const std::vector<std::string> paragraphs = ParagraphsOf(script);
    int32_t at = 0;
    for (size_t i = 0; i < index && i < paragraphs.size(); ++i) at += int32_t(paragraphs[i].size()) + 1;
    const QMRect rect = script.GetText()->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
    return QRect(int(rect.x), int(rect.y), int(rect.width), int(rect.height));
}

// The leftmost dark pixel in the picture's rows of `line`, near where the
// line starts (the page's edges are dark too); -1 for none.
int LeftmostInk(const QImage& picture, const QRect& line) {
    const int from = std::max(0, line.left() - 40), to = std::min(picture.width(), line.left() + 200);
    int leftmost = -1;
    for (int y = std::max(0, line.top()); y <= line.bottom() && y < picture.height(); ++y)
        for (int x = from; x < to && (leftmost < 0 || x < leftmost); ++x)
            if (picture.pixelColor(x, y).lightness() < 100) leftmost = x;
    return leftmost;
}

// The rows of `line` that hold text near its start: more ink than the
// caret's few pixels.
QRect InkRows(const QImage& picture, const QRect& line) {
    int top = -1, bottom = -1;
    for (int y = std::max(0, line.top()); y <= line.bottom() && y < picture.height(); ++y) {
        int dark = 0;
        for (int x = std::max(0, line.left() - 40); x < std::min(picture.width(), line.left() + 200); ++x)
            dark += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        if (dark < 6) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(line.left(), top, line.width(), bottom - top + 1);
}

// The dialog's button whose text (without its & marks) is `text`.
QPushButton* Button(QWidget& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String(text)) return button;
    return nullptr;
}

// The element settings of a saved script. (The rest may differ by the
// spelling marks the idle checker has put on words shown meanwhile.)
std::string ElementSettingsIn(const std::string& saved) {
    const size_t first = saved.find("<ElementSettings ");
    const size_t last = saved.rfind("</ElementSettings>");
    return first == std::string::npos || last == std::string::npos ? std::string() : saved.substr(first, last - first);
}

void PressOK(QDialog& dialog) {
    QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class QPElementsDialogWindowTest : public ProgramWithAlertsTest {
protected:
    // The sample script copied in as Keeper.qmx and opened: its window
    // once it shows with the keyboard focus; null if it never does.
    QPChildFrame* OpenKeeper() {
        fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", keeper);
        QPChildFrame* window = Windows().Open(keeper.string());
        const bool shown =
            window && WaitFor([&] { return window->isVisible() && window->GetTextWindow().hasFocus(); });
        return shown ? window : nullptr;
    }
    TempDir folder;
    const fs::path keeper = folder.Path() / "Keeper.qmx";
};

TEST_F(QPElementsDialogWindowTest, EditedElementsShowAtOnceUndoInOneStepAndAreSaved) {
    QPChildFrame* window = OpenKeeper();
    ASSERT_NE(window, nullptr) << "the script never opened or never took the keyboard";
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    // The idle spelling marks are in place before each picture and save.
    auto settle = [&] {
        ASSERT_TRUE(WaitFor([&] { return !window->GetSpellChecker().IsReady(); }));
        QTest::qWait(100);
    };
    settle();
    const QMElementList& elements = script.GetScript().GetElementList();
    const int32_t spaceBefore = elements.FindByName("Action")->GetParagraphSpec().GetSpaceBefore();
    const int32_t characterIndent = elements.FindByName("Character")->GetParagraphSpec().GetLeftIndent();
    script.GetSPText().SetSelection({0, 0});
    ASSERT_TRUE(Frame().DoCommand(kSave));
    const std::string saved = ReadFile(keeper);
    const QImage before = SettledPicture(window->GetTextWindow());
    // The sample opens with a scene heading, an Action paragraph and a
    // Character paragraph.
    const std::vector<std::string> opening = ElementsOf(script);
    ASSERT_GE(opening.size(), 3u);
    ASSERT_EQ(std::vector<std::string>(opening.begin(), opening.begin() + 3),
              (std::vector<std::string>{"Scene Heading", "Action", "Character"}));
    const QRect actionBefore = LineOf(script, 1), characterBefore = LineOf(script, 2);
    const QRect actionInk = InkRows(before, actionBefore);
    ASSERT_FALSE(actionInk.isEmpty());

    OnShownModal<QPElementsDialog> edit([](QPElementsDialog& dialog) {
        auto& list = *Child<QListWidget>(dialog, "ElementList");
        Select(list, "Action");
        QLineEdit* space = Child<QComboBox>(dialog, "SpaceBefore")->lineEdit();
        space->selectAll();
        QTest::keyClicks(space, "2");
        Select(list, "Character");
        QTest::keyClick(Child<QAbstractSpinBox>(dialog, "LeftIndent"), Qt::Key_Up);
        Select(list, "Shot");
        QTest::keyClick(Child<QLineEdit>(dialog, "Shortcut"), Qt::Key_K);
        QTest::qWait(200);  // painted, for the screenshot
        SaveScreenshot("elements-dialog.png");
        PressOK(dialog);
    });
    ASSERT_TRUE(SendWhile(window->GetTextWindow(), {QStringLiteral("key ctrl+shift+e")}, [&] {
        return edit.Done() && QApplication::activeModalWidget() == nullptr;
    })) << "the dialog " << (edit.Done() ? "stayed open" : "never showed");
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(elements.FindByName("Action")->GetParagraphSpec().GetSpaceBefore(), 2);
    EXPECT_EQ(elements.FindByName("Character")->GetParagraphSpec().GetLeftIndent(), characterIndent + 9);
    EXPECT_EQ(elements.FindByName("Shot")->GetShortcut(), "K");
    ASSERT_NE(spaceBefore, 2);
    // The page shows it at once, where the layout puts it: the Action line
    // under the scene heading has moved down by the space added above it
    // (its old rows are blank now) and the Character line's ink has moved
    // right by the indent added; what shows is what a full redraw draws.
    settle();
    SaveScreenshot("elements-applied.png");
    QPTxWindow& page = window->GetTextWindow();
    const QImage applied = SettledPicture(page);
    const QRect actionAfter = LineOf(script, 1), characterAfter = LineOf(script, 2);
    // A line's rectangle holds the space above it: its bottom moves.
    const int down = actionAfter.bottom() - actionBefore.bottom();
    ASSERT_GE(down, actionInk.height());
    ASSERT_GT(characterAfter.left(), characterBefore.left());
    EXPECT_EQ(LeftmostInk(applied, actionInk), -1) << "the Action line was not moved down";
    EXPECT_EQ(LeftmostInk(applied, actionInk.translated(0, down)), LeftmostInk(before, actionInk));
    EXPECT_EQ(LeftmostInk(applied, characterAfter) - LeftmostInk(before, characterBefore),
              characterAfter.left() - characterBefore.left())
        << "the Character line was not moved right";
    page.Redraw();
    EXPECT_LT(Differing(applied, SettledPicture(page)), kCaretPixels) << "the page kept an old picture";

    ASSERT_TRUE(Frame().DoCommand(kUndo));
    settle();
    script.GetSPText().SetSelection({0, 0});
    ASSERT_TRUE(Frame().DoCommand(kSave));
    EXPECT_EQ(ReadFile(keeper), saved);
    EXPECT_TRUE(WaitFor([&] { return Differing(window->GetTextWindow().grab().toImage(), before) < kCaretPixels; }));

    ASSERT_TRUE(Frame().DoCommand(kRedo));
    script.GetSPText().SetSelection({0, 0});
    ASSERT_TRUE(Frame().DoCommand(kSave));
    std::string why;
    const std::optional<QMElementList> reopened = QMReadTemplateElements(keeper.string(), &why);
    ASSERT_TRUE(reopened) << why;
    EXPECT_EQ(reopened->FindByName("Action")->GetParagraphSpec().GetSpaceBefore(), 2);
    EXPECT_EQ(reopened->FindByName("Character")->GetParagraphSpec().GetLeftIndent(), characterIndent + 9);
    EXPECT_EQ(reopened->FindByName("Shot")->GetShortcut(), "K");
}

// Indents typed into the Paragraph tab's fields with real keys: the left
// one is taken when the field is left (Tab), the right one with Return,
// which also presses OK; the Character lines move to the typed indent. A
// typed text that is no length, or one past 8 inches, is refused by OK with
// a message, and the dialog stays open.
TEST_F(QPElementsDialogWindowTest, IndentsTypedIntoTheFieldsAreTakenAndWrongOnesRefusedByOK) {
    QPChildFrame* window = OpenKeeper();
    ASSERT_NE(window, nullptr) << "the script never opened or never took the keyboard";
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    const QMElementList& elements = script.GetScript().GetElementList();
    ASSERT_TRUE(WaitFor([&] { return !window->GetSpellChecker().IsReady(); }));
    QPTxWindow& page = window->GetTextWindow();
    const QImage before = SettledPicture(page);
    const QRect characterBefore = LineOf(script, 2);
    ASSERT_EQ(ElementsOf(script)[2], "Character");

    const auto at = [](QWidget& widget, QPoint point) {
        const QPoint global = widget.mapToGlobal(point);
        return QStringLiteral("mousemove --sync %1 %2").arg(global.x()).arg(global.y());
    };
    const auto dialog = [] { return ShownModal<QPElementsDialog>(); };
    const auto leftField = [&] { return dialog() ? Child<QAbstractSpinBox>(*dialog(), "LeftIndent") : nullptr; };
    // Character chosen, then the Paragraph tab.
    const auto characterParagraphTab = [&] {
        QPElementsDialog& shown = *dialog();
        auto& list = *Child<QListWidget>(shown, "ElementList");
        const QRect row = list.visualItemRect(list.findItems("Character", Qt::MatchExactly).front());
        QTabBar& tabs = *shown.findChild<QTabWidget*>()->tabBar();
        return QStringList{at(*list.viewport(), row.center()), QStringLiteral("click 1"),
                           at(tabs, tabs.tabRect(2).center()), QStringLiteral("click 1")};
    };
    DeferredKeys choose([&] { return dialog() != nullptr && dialog()->isActiveWindow(); }, characterParagraphTab);
    // 2.5 typed into Left, Tab to Right, "7 in" and Return.
    DeferredKeys type(
        [&] { return choose.Finished() && leftField() && leftField()->isVisible(); },
        [&] {
            QAbstractSpinBox& left = *leftField();
            return QStringList{at(left, QPoint(8, left.height() / 2)), QStringLiteral("click 1"),
                               QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 30 2.5"),
                               QStringLiteral("key Tab"), QStringLiteral("key ctrl+a"),
                               QStringLiteral("type --delay 30 '7 in'"), QStringLiteral("sleep 0.3"),
                               QStringLiteral("key Return")};
        });
    ASSERT_TRUE(SendWhile(page, {QStringLiteral("key ctrl+shift+e")},
                          [&] { return type.Finished() && QApplication::activeModalWidget() == nullptr; }))
        << "the dialog " << (type.Started() ? "stayed open" : "never took the keys");
    EXPECT_TRUE(alerts->alerts.empty()) << alerts->alerts.front();
    EXPECT_EQ(elements.FindByName("Character")->GetParagraphSpec().GetLeftIndent(), 180);
    EXPECT_EQ(elements.FindByName("Character")->GetParagraphSpec().GetRightIndent(), 504);
    // The page shows the Character line at the typed indent (an inch left
    // of its 3.5 inches).
    ASSERT_TRUE(WaitFor([&] { return !window->GetSpellChecker().IsReady(); }));
    const QImage applied = SettledPicture(page);
    SaveScreenshot("elements-typed-indents.png");
    const QRect characterAfter = LineOf(script, 2);
    ASSERT_LT(characterAfter.left(), characterBefore.left());
    EXPECT_EQ(LeftmostInk(applied, characterAfter) - LeftmostInk(before, characterBefore),
              characterAfter.left() - characterBefore.left());

    // Wrong texts: OK (Return) refuses each with a message; Escape at the end.
    const struct {
        const char* typed;
        const char* message;
    } wrong[] = {{"abc", "Please enter a valid measurement."}, {"9", " must lie between 0 and 8 inches."}};
    for (const auto& each : wrong) {
        SCOPED_TRACE(each.typed);
        alerts->alerts.clear();
        bool open = false;
        DeferredKeys chooseAgain([&] { return dialog() != nullptr && dialog()->isActiveWindow(); },
                                 characterParagraphTab);
        DeferredKeys again([&] { return chooseAgain.Finished() && leftField() && leftField()->isVisible(); },
                           [&] {
                               QAbstractSpinBox& left = *leftField();
                               return QStringList{at(left, QPoint(8, left.height() / 2)), QStringLiteral("click 1"),
                                                  QStringLiteral("key ctrl+a"),
                                                  QStringLiteral("type --delay 30 %1").arg(QLatin1String(each.typed)),
                                                  QStringLiteral("key Return"), QStringLiteral("sleep 0.5")};
                           });
        DeferredKeys leave([&] { return again.Finished() && (open = dialog() != nullptr); },
                           QStringList{QStringLiteral("key Escape")});
        ASSERT_TRUE(SendWhile(page, {QStringLiteral("key ctrl+shift+e")},
                              [&] { return leave.Finished() && QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(open) << "OK did not refuse";
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_NE(alerts->alerts.front().find(each.message), std::string::npos) << alerts->alerts.front();
        EXPECT_EQ(elements.FindByName("Character")->GetParagraphSpec().GetLeftIndent(), 180);
    }
}

TEST_F(QPElementsDialogWindowTest, NewFromTemplateOpensTheDoubleClickedTemplateAsAnUntitledScript) {
    std::string listed;
    OnShownModal<QPNewDocumentDialog> choose([&listed](QPNewDocumentDialog& dialog) {
        auto& tree = *Child<QTreeWidget>(dialog, "TemplateTree");
        QTreeWidgetItem* scripts = tree.topLevelItemCount() > 0 ? tree.topLevelItem(0) : nullptr;
        if (scripts == nullptr || scripts->childCount() == 0) return dialog.reject();
        listed = scripts->text(0).toStdString() + "/" + scripts->child(0)->text(0).toStdString();
        QTreeWidgetItem* play = scripts->child(0);
        const QRect row = tree.visualItemRect(play);
        const QPoint label(row.left() + 6, row.center().y());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, label);
        QTest::qWait(200);
        SaveScreenshot("new-document-dialog.png");
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, label);
    });
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key ctrl+shift+n")}, [&] {
        return choose.Done() && QApplication::activeModalWidget() == nullptr && !Windows().Windows().empty();
    }));
    EXPECT_EQ(listed, "Scripts/Stage Play");
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    EXPECT_FALSE(script.HasFile());
    EXPECT_EQ(window->GetDocument().GetTitle(), "Untitled Stage Play");
    EXPECT_EQ(script.GetScript().GetElementList().FindByName("Character")->GetParagraphSpec().GetLeftIndent(), 252);
}

// Apply a Template in the Elements dialog: a damaged template file picked
// with Browse gets a message naming it and changes nothing; the shipped
// stage-play template double-clicked in the tree gives the script its
// elements, which the page shows at once (Action moves to its indent), and
// one Undo takes it all back.
TEST_F(QPElementsDialogWindowTest, ApplyATemplateTakesItsElementsAsOneUndoStepAndADamagedOneChangesNothing) {
    const fs::path damaged = folder.Path() / "Damaged.qmxt";
    WriteFile(damaged, ReadFile(QM_SOURCE_DATA_DIR "/Templates/Scripts/Stage Play.qmxt").substr(0, 180));
    std::string why;
    const std::optional<QMElementList> stagePlay =
        QMReadTemplateElements(QM_SOURCE_DATA_DIR "/Templates/Scripts/Stage Play.qmxt", &why);
    ASSERT_TRUE(stagePlay) << why;
    QPChildFrame* window = OpenKeeper();
    ASSERT_NE(window, nullptr) << "the script never opened or never took the keyboard";
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    auto settle = [&] {
        ASSERT_TRUE(WaitFor([&] { return !window->GetSpellChecker().IsReady(); }));
        QTest::qWait(100);
    };
    auto save = [&] {
        script.GetSPText().SetSelection({0, 0});
        EXPECT_TRUE(Frame().DoCommand(kSave));
        return ReadFile(keeper);
    };
    settle();
    const std::string saved = save();
    ASSERT_NE(ElementSettingsIn(saved), "");
    QPTxWindow& page = window->GetTextWindow();
    const QImage before = SettledPicture(page);
    const QRect actionBefore = LineOf(script, 1);
    const QRect actionInk = InkRows(before, actionBefore);
    ASSERT_FALSE(actionInk.isEmpty());
    const int32_t actionIndent = script.GetScript().GetElementList().FindByName("Action")->GetParagraphSpec().GetLeftIndent();
    ASSERT_NE(actionIndent, stagePlay->FindByName("Action")->GetParagraphSpec().GetLeftIndent());

    // Runs Apply a Template in the Elements dialog, `choose` picking in the
    // template dialog, then presses OK.
    auto applyTemplate = [&](std::function<void(QPLoadTemplateDlg&)> choose) {
        OnShownModal<QPLoadTemplateDlg> chooser(std::move(choose));
        OnShownModal<QPElementsDialog> edit([](QPElementsDialog& dialog) {
            QTest::mouseClick(Button(dialog, "Apply a Template..."), Qt::LeftButton);
            PressOK(dialog);
        });
        EXPECT_TRUE(SendWhile(page, {QStringLiteral("key ctrl+shift+e")}, [&] {
            return edit.Done() && chooser.Done() && QApplication::activeModalWidget() == nullptr;
        })) << "a dialog " << (edit.Done() && chooser.Done() ? "stayed open" : "never showed");
    };

    // The damaged file, typed into Browse's file dialog.
    const QString typed = QString::fromStdString(damaged.string());
    DeferredKeys browsing(
        [] {
            QFileDialog* dialog = ShownModal<QFileDialog>();
            auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (field == nullptr || dialog->focusWidget() != field) return false;
            field->setCompleter(nullptr);  // its list would take the Return
            return true;
        },
        [typed] {
            return QStringList{QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 15 '%1'").arg(typed),
                               QStringLiteral("key Return")};
        });
    applyTemplate([](QPLoadTemplateDlg& dialog) { QTest::mouseClick(Button(dialog, "Browse..."), Qt::LeftButton); });
    ASSERT_TRUE(WaitFor([&] { return browsing.Finished(); }));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts[0].find("Damaged.qmxt could not be opened"), std::string::npos) << alerts->alerts[0];
    EXPECT_EQ(script.GetScript().GetElementList().FindByName("Action")->GetParagraphSpec().GetLeftIndent(),
              actionIndent);
    settle();
    EXPECT_EQ(ElementSettingsIn(save()), ElementSettingsIn(saved)) << "the damaged template changed the script";

    // The stage play, double-clicked in the tree.
    std::string listed;
    applyTemplate([&listed](QPLoadTemplateDlg& dialog) {
        auto& tree = *Child<QTreeWidget>(dialog, "TemplateTree");
        const QList<QTreeWidgetItem*> found = tree.findItems("Stage Play", Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1) return dialog.reject();
        listed = found.front()->parent() ? found.front()->parent()->text(0).toStdString() : std::string();
        const QRect row = tree.visualItemRect(found.front());
        const QPoint label(row.left() + 6, row.center().y());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, label);
        QTest::qWait(200);
        SaveScreenshot("apply-template-dialog.png");
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, label);
    });
    EXPECT_EQ(listed, "Scripts");
    EXPECT_EQ(alerts->alerts.size(), 1u);
    const QMElementList& elements = script.GetScript().GetElementList();
    for (const char* name : {"Action", "Character", "Dialogue", "Parenthetical"})
        EXPECT_EQ(elements.FindByName(name)->GetParagraphSpec().GetLeftIndent(),
                  stagePlay->FindByName(name)->GetParagraphSpec().GetLeftIndent())
            << name;
    settle();
    SaveScreenshot("apply-template-applied.png");
    const QImage applied = SettledPicture(page);
    const QRect actionAfter = LineOf(script, 1);
    ASSERT_GT(actionAfter.left(), actionBefore.left());
    const QRect inkAfter = actionInk.translated(0, actionAfter.bottom() - actionBefore.bottom());
    EXPECT_EQ(LeftmostInk(applied, QRect(actionAfter.left(), inkAfter.top(), 1, inkAfter.height())) -
                  LeftmostInk(before, actionInk),
              actionAfter.left() - actionBefore.left())
        << "the Action line was not moved to its new indent";

    ASSERT_TRUE(Frame().DoCommand(kUndo));
    settle();
    EXPECT_EQ(ElementSettingsIn(save()), ElementSettingsIn(saved));
    EXPECT_TRUE(WaitFor([&] { return Differing(page.grab().toImage(), before) < kCaretPixels; }));
}

}  // namespace
