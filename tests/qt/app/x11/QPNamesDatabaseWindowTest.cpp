// Tools > Names Database through real input on the X server: the dialog
// opens from the classic Tools menu and from the ribbon's Tools tab, looks
// the typed prefix up in the names database the program ships (Enter keeps
// it open), lists the names in title case with their count, and Add to
// Typefill gives the script a character that a cue typed next completes.
// Screenshots: build/screenshots/names-database-*.png.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "QMAppProfile.h"
#include "QMSPDocument.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QMUserLiason.h"
#include "QPCharNamesDialog.h"
#include "QPRibbonManager.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

// The dialog is modal, so what happens inside it is prepared before it opens: each DeferredKeys
// pairs a condition with keys, and they follow one another because each condition needs the result
// of the step before. SendWhile then sends the input that opens the dialog and waits until the
// last step is finished and the dialog gone. What the dialog shows is copied out by the steps
// while it is open and checked after it has closed.
constexpr int32_t kNamesDatabase = 32844;

// xdotool's words for a click in the middle of a widget (or of a rectangle
// of it).
QString ClickAt(const QWidget& widget, const QRect& rect) {
    // The rectangle is in the widget's own coordinates, while xdotool wants screen positions. For
    // a row of a list the widget must therefore be the viewport, in whose coordinates
    // visualItemRect answers.
    const QPoint at = widget.mapToGlobal(rect.center());
    return QStringLiteral("mousemove %1 %2 click 1").arg(at.x()).arg(at.y());
}
QString ClickOn(const QWidget& widget) { return ClickAt(widget, widget.rect()); }

// Copies the texts, so the result can be checked after the dialog and its items are gone.
std::vector<std::string> Listed(const QListWidget& names) {
    std::vector<std::string> listed;
    for (int i = 0; i < names.count(); ++i) listed.push_back(names.item(i)->text().toStdString());
    return listed;
}

class CountingBeeps : public QMNullUserLiason {
public:
    // Only counts, so a test can wait for a beep as the sign that a look-up was refused.
    void Beep(int) override { ++beeps; }
    int beeps = 0;
};

class QPNamesDatabaseWindowTest : public ProgramWithAlertsTest {};

TEST_F(QPNamesDatabaseWindowTest, TheToolsMenuLooksNamesUpAndAddToTypefillMakesACueCompleteOne) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    // Cleared so that the script being modified at the end can be put down to Add to Typefill.
    script.SetModified(false);

    // In the dialog: "mari" and Enter, which lists the names and keeps the
    // dialog open; then Marisol clicked, Add to Typefill, Close.
    std::vector<std::string> listed;
    QString count;
    bool addEnabled = false;
    DeferredKeys lookUp([] { return ShownModal<QPCharNamesDialog>() != nullptr; },
                        QStringList{QStringLiteral("sleep 0.3"), QStringLiteral("type --delay 40 mari"),
                                    QStringLiteral("key Return")});
    // Names appear only after the Return sent by lookUp, so their presence starts this step. Its
    // keys come from a function, run when the condition holds, because the click positions depend
    // on where the dialog and the row then are.
    DeferredKeys add(
        [] {
            QPCharNamesDialog* dialog = ShownModal<QPCharNamesDialog>();
            return dialog && dialog->Names().count() > 0;
        },
        [&] {
            QPCharNamesDialog& dialog = *ShownModal<QPCharNamesDialog>();
            listed = Listed(dialog.Names());
            count = dialog.Count().text();
            addEnabled = dialog.AddButton().isEnabled();
            SaveScreenshot("names-database-looked-up.png");
            const QList<QListWidgetItem*> marisol = dialog.Names().findItems(QStringLiteral("Marisol"), Qt::MatchExactly);
            // Without the name the dialog is still closed, so the wait below ends soon and the
            // checks report the failure, instead of the time limit running out.
            if (marisol.isEmpty()) return QStringList{QStringLiteral("key Escape")};
            // A row scrolled out of view has a rectangle outside the viewport, and the click would
            // miss it.
            dialog.Names().scrollToItem(marisol.front());
            QWidget& viewport = *dialog.Names().viewport();
            return QStringList{ClickAt(viewport, dialog.Names().visualItemRect(marisol.front())),
                               QStringLiteral("sleep 0.3"), ClickOn(dialog.AddButton()), QStringLiteral("sleep 0.3"),
                               QStringLiteral("key alt+c")};
        });
    // Reads the script anew at each call, so calling it after the dialog has closed gives the
    // characters as Add left them.
    const auto characters = [&] {
        std::vector<std::string> names;
        for (const QMCharacter& character : script.GetSPText().GetTextData().GetTypefillCharacters())
            names.push_back(character.GetName());
        return names;
    };
    // Both conditions are needed: before the dialog opens there is no modal one either, so its
    // absence alone would end the wait at once.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key alt+t"), QStringLiteral("sleep 0.5"), QStringLiteral("key b")},
                          [&] { return add.Finished() && ShownModal<QPCharNamesDialog>() == nullptr; }, 60000));
    ASSERT_FALSE(listed.empty());
    // The prefix was typed as "mari", so this also shows that the look-up ignores case and lists
    // names with a capital.
    for (const std::string& name : listed) EXPECT_EQ(name.substr(0, 4), "Mari") << name;
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Maria"), listed.end());
    EXPECT_EQ(count.toStdString(), std::to_string(listed.size()));
    EXPECT_TRUE(addEnabled);
    EXPECT_EQ(characters(), std::vector<std::string>{"Marisol"});
    EXPECT_TRUE(script.IsModified());
    EXPECT_TRUE(alerts->alerts.empty());

    // A cue typed next: "mari" completes to the name added, Return takes it.
    QMTxText& text = *script.GetText();
    InsertParagraphs(text, script.GetScript().GetElementList(), {{"She waits by the door.", "Action"}, {"", "Character"}});
    // The caret goes to the end of the text, which is inside the empty Character paragraph just
    // inserted.
    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(text.GetTextLength()), QMRedraw::kYes);
    // The paragraph still reads "mari" here: the completion is only offered, and enters the text
    // with Return.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("type --delay 40 mari"), QStringLiteral("sleep 0.5")},
                          [&] { return ParagraphsOf(script).back() == "mari"; }));
    SaveScreenshot("names-database-typefill.png");
    // Return turns two paragraphs into three: index 1 is the cue, now completed and in capitals
    // although the name was added as "Marisol", and index 2 is the dialogue that follows it.
    ASSERT_TRUE(SendWhile(Frame(), {QStringLiteral("key Return")},
                          [&] { return ParagraphsOf(script).size() >= 3; }));
    EXPECT_EQ(ParagraphsOf(script)[1], "MARISOL");
    EXPECT_EQ(ElementsOf(script)[1], "Character");
    EXPECT_EQ(ElementsOf(script)[2], "Dialogue");
}

// The ribbon's Tools tab opens it too; without a script Add to Typefill is
// greyed, a prefix that is no letter beeps and finds nothing, and Escape
// closes it.
class QPNamesDatabaseRibbonTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        // Written before the base SetUp, so that the setting is already there when the program
        // starts and reads it.
        QMAppProfile::WriteString("Settings", "MenuType", "True");
        ProgramWithAlertsTest::SetUp();
    }
    void TearDown() override {
        // The reverse order of SetUp: the base tears down first, then the setting goes back to
        // "False" for the tests that expect the classic menus.
        ProgramWithAlertsTest::TearDown();
        QMAppProfile::WriteString("Settings", "MenuType", "False");
    }
};

TEST_F(QPNamesDatabaseRibbonTest, TheRibbonOpensItAndWithoutAScriptNothingCanBeAdded) {
    ASSERT_TRUE(WaitFor([&] { return Frame().GetRibbon().isVisible(); }));
    QPRibbonManager& ribbon = Frame().GetRibbon();
    // The button can become visible only while its tab is the current one, which the wait below
    // relies on.
    ribbon.Tabs().setCurrentIndex(7);  // Tools
    QToolButton* button = ribbon.FindButton(kNamesDatabase);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([&] { return button->isVisible() && button->isEnabled(); }));
    EXPECT_FALSE(button->icon().isNull());

    CountingBeeps beeps;
    QMUserLiason* programLiason = QMUserLiason::Instance();
    QMUserLiason::SetInstance(&beeps);
    // The starting values are ones the checks reject: -1 beeps, a list that is not empty, an
    // enabled button. A step that never ran therefore cannot pass for a good result.
    int beepsAfterDigit = -1;
    std::vector<std::string> afterDigit{"not looked up"};
    std::vector<std::string> listed;
    bool addEnabled = true;
    DeferredKeys digit([] { return ShownModal<QPCharNamesDialog>() != nullptr; },
                       QStringList{QStringLiteral("sleep 0.3"), QStringLiteral("type --delay 40 1"),
                                   QStringLiteral("key Return")});
    // The digit lists nothing, so there is no row to wait for; the beep is what shows that its
    // Return was handled.
    DeferredKeys letter(
        [&] { return digit.Finished() && beeps.beeps > 0; },
        [&] {
            QPCharNamesDialog& dialog = *ShownModal<QPCharNamesDialog>();
            beepsAfterDigit = beeps.beeps;
            afterDigit = Listed(dialog.Names());
            // Ctrl+A selects the "1" so that "Z" replaces it; otherwise the prefix would become
            // "1Z".
            return QStringList{QStringLiteral("key ctrl+a"), QStringLiteral("type --delay 40 Z"), QStringLiteral("key Return")};
        });
    // The list was empty after the digit, so a first row can only come from the look-up of "Z".
    DeferredKeys close(
        [&] {
            QPCharNamesDialog* dialog = ShownModal<QPCharNamesDialog>();
            return letter.Finished() && dialog && dialog->Names().count() > 0;
        },
        [&] {
            QPCharNamesDialog& dialog = *ShownModal<QPCharNamesDialog>();
            listed = Listed(dialog.Names());
            addEnabled = dialog.AddButton().isEnabled();
            SaveScreenshot("names-database-ribbon.png");
            return QStringList{QStringLiteral("key Escape")};
        });
    const QPoint at = button->mapToGlobal(button->rect().center());
    const bool closed = SendWhile(Frame(), {QStringLiteral("mousemove %1 %2 click 1").arg(at.x()).arg(at.y())},
                                  [&] { return close.Finished() && ShownModal<QPCharNamesDialog>() == nullptr; }, 60000);
    // Put back before the first ASSERT_ that could leave the test, since `beeps` is a local object
    // and the program would otherwise keep a pointer to it after its end.
    QMUserLiason::SetInstance(programLiason);
    ASSERT_TRUE(closed);
    EXPECT_EQ(beepsAfterDigit, 1);
    EXPECT_TRUE(afterDigit.empty());
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : listed) EXPECT_EQ(name[0], 'Z') << name;
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Zoe"), listed.end());
    EXPECT_FALSE(addEnabled);
    EXPECT_TRUE(alerts->alerts.empty());
}

}  // namespace
