// The character dialogs as widgets over a script document: the picker's
// sorted names, Replace Character's checks of the new name (blank, the
// same name in other letters, another character's name: asked, and Cancel
// keeps the dialog open), and the Cast List Element Options list, greyed
// unless the custom order is chosen.

#include "QPCharacterDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "QMDialogFactory.h"
#include "QMScene.h"
#include "QMScript.h"

namespace {

// Answers every alert with the button set for it, and notes the message.
class Alerts : public QMNullDialogFactory {
public:
    // Returns at once without a window, so code that asks a question runs straight on with
    // `answer`. A test has to set the answer before the click that leads to the alert.
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        shown.push_back(message);
        return answer;
    }
    std::vector<std::string> shown;
    int answer = kQMAlertOK;
};

class CharacterDialogsTest : public testing::Test {
protected:
    CharacterDialogsTest() {
        // `alerts` points at the installed factory itself, so a test can change the answer and
        // read the messages while the dialogs use it.
        QMDialogFactory::SetInstance(alerts = new Alerts);
        doctest::Put(s.document, {{"INT. HALL", "Scene Heading"},
                                  {"ZED", "Character"},
                                  {"Hi.", "Dialogue"},
                                  {"BOB", "Character"},
                                  {"Bob is here.", "Dialogue"}});
        QMScript& script = s.document.GetScript();
        // The scene list comes first, because the casts are built scene by scene and GetScene(0)
        // needs a scene to be there.
        script.RefreshSceneList();
        script.RebuildAllSceneCasts();
        // ANN has no lines in the text and is known just from the scene's cast, so the tests also
        // show that such a character is offered.
        script.GetScene(0).AddCastEntry("ANN", "", false);
    }
    ~CharacterDialogsTest() override { QMDialogFactory::DestroyInstance(); }

    Alerts* alerts = nullptr;
    cmdtest::UndoableScript s;
};

QStringList Items(QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

}  // namespace

TEST_F(CharacterDialogsTest, ThePickerOffersEveryCharacterSortedAndAnswersTheChosenOne) {
    QPCharacterPicker picker("Show Character", s.document.GetScript(), nullptr);
    EXPECT_EQ(picker.windowTitle(), "Show Character");
    // The script has ZED before BOB, and ANN was added last, so this order can come from sorting
    // alone.
    EXPECT_EQ(Items(picker.Names()), (QStringList{"ANN", "BOB", "ZED"}));
    picker.Names().setCurrentIndex(2);
    picker.OKButton().click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.GetResult(), "ZED");
}

// Without the fixture there is no open script, so the factory has to return an empty name at once
// and must not leave a modal dialog waiting.
TEST(QPCharacterDialogs, ThePickerWithoutAnActiveScriptAnswersNothingAndShowsNothing) {
    EXPECT_EQ(QPCharacterDlgFactory().PickCharacter("Show Character"), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With no name to choose, OK must be greyed in both dialogs, or the user could accept an empty
// choice.
TEST(QPCharacterDialogs, AScriptWithoutCharactersLeavesOKDisabled) {
    cmdtest::UndoableScript empty;
    QPCharacterPicker picker("Show Character", empty.document.GetScript(), nullptr);
    EXPECT_FALSE(picker.OKButton().isEnabled());
    QPReplaceCharacterDlg replace(empty.document, nullptr);
    EXPECT_FALSE(replace.OKButton().isEnabled());
}

TEST_F(CharacterDialogsTest, ReplaceChecksTheNewNameBeforeRenaming) {
    const std::string before = s.Chars();
    struct Case {
        const char* typed;
        int answer;
        bool closes;
        bool asks;
        const char* text;
    };
    // The cases share one document, so the one that renames has to stay last: the first three
    // compare the text with `before`, and BOB must still exist for the dialog to pick.
    const Case cases[] = {
        {"   ", kQMAlertOK, true, false, nullptr},        // blank: closes, nothing changes
        {"bob", kQMAlertCancel, true, true, nullptr},     // the same name: asked, closes anyway
        {"Zed", kQMAlertCancel, false, true, nullptr},    // another character: Cancel stays open
        {"Zed", kQMAlertOK, true, true, "ZED\rZed is here."},  // OK renames (data may merge)
    };
    for (const Case& c : cases) {
        alerts->shown.clear();
        // Set before the click, because the alert is raised and answered inside it.
        alerts->answer = c.answer;
        QPReplaceCharacterDlg dialog(s.document, nullptr);
        dialog.OldName().setCurrentText("BOB");
        dialog.NewName().setText(c.typed);
        dialog.show();
        dialog.OKButton().click();
        // A dialog that accepts its answer hides itself, so still being visible means the user was
        // kept in it to try another name.
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.typed;
        EXPECT_EQ(alerts->shown.size(), c.asks ? 1u : 0u) << c.typed;
        if (c.asks) {
            EXPECT_EQ(alerts->shown[0], QPReplaceCharacterDlg::kExistsWarning);
        }
        if (c.text == nullptr) {
            EXPECT_EQ(s.Chars(), before) << c.typed;
            EXPECT_EQ(dialog.NewName().text(), QString(c.typed));
        } else {
            // The rename reaches the dialogue as well as the character's cue and follows the
            // capitals of each place: BOB becomes ZED, and "Bob is here." becomes "Zed is here."
            // The \r divides the two paragraphs.
            EXPECT_NE(s.Chars().find(c.text), std::string::npos) << s.Chars();
            EXPECT_TRUE(dialog.Renamed());
        }
    }
}

TEST_F(CharacterDialogsTest, TheCastListOrderIsDraggedOnlyInTheCustomOrder) {
    QMScript& script = s.document.GetScript();
    script.SetCastSortOption(2);
    script.SetCustomCastOrder({"ZED", "ANN"});
    QPScriptCastListDlg dialog(s.document, nullptr);
    EXPECT_TRUE(dialog.Choice(2).isChecked());
    EXPECT_TRUE(dialog.List().isEnabled());
    // The stored order lacks BOB, so the dialog adds the missing character at the end: ZED, ANN
    // becomes ZED, ANN, BOB. That addition does not count as a change by the user, as the next
    // line checks.
    EXPECT_EQ(dialog.GetChoice(), (QMCastListChoice{2, {"ZED", "ANN", "BOB"}}));
    EXPECT_FALSE(dialog.IsModified());

    // Row 2 goes to the front and the others move down by one, so ZED, ANN, BOB becomes BOB, ZED,
    // ANN.
    dialog.MoveRow(2, 0);
    EXPECT_EQ(dialog.GetChoice(), (QMCastListChoice{2, {"BOB", "ZED", "ANN"}}));
    EXPECT_TRUE(dialog.IsModified());

    dialog.Choice(0).click();
    EXPECT_FALSE(dialog.List().isEnabled());
    // The grey is checked as well as the disabled state, since the text colour is a separate
    // setting in the palette.
    EXPECT_EQ(dialog.List().palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(dialog.GetChoice().option, 0);
}
