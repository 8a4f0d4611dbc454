// Each alert is shown as a real modal message box; a timer finds the box
// once it is up, notes what it shows and presses one of its buttons (or
// Escape), and the test checks the answer that the alert gives.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMExitHandlers.h"
#include "QPDeprecatedDialogFactory.h"
#include "QPDialogFactory.h"
#include "QPTwoButtonDialog.h"

namespace {

// What the box showed.
struct Shown {
    std::string caption;
    std::string text;
    // Poll sorts by x position before filling this, so the order is the one on screen.
    std::vector<std::string> buttons;  // left to right
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool twoButtonWindow = false;
};

// How the "user" ends the box: the button with this text (mnemonic
// ampersands ignored), or Escape when empty.
class Presser {
public:
    // Build this before the alert is shown: showing blocks the caller, and the timer then fires
    // inside the box's own event loop. The connection ends with fTimer, so the captured pointer is
    // not used after this object is gone.
    explicit Presser(std::string press) : fPress(std::move(press)) {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        // The timer repeats because the box may not be up at the first tick; Poll stops it once it
        // has found one.
        fTimer.start(5);
    }
    const Shown& GetShown() const { return fShown; }
    bool Pressed() const { return fPressed; }

private:
    // remove() edits the string in place, so it works on a copy; "&Yes" gives "Yes".
    static std::string Plain(const QString& text) { return QString(text).remove('&').toStdString(); }

    // Puts the two-button window's pixmap in the terms of QMessageBox, so that tests compare one
    // icon field for both kinds of window.
    static QMessageBox::Icon IconOf(QStyle::StandardPixmap icon) {
        switch (icon) {
            case QStyle::SP_MessageBoxQuestion: return QMessageBox::Question;
            case QStyle::SP_MessageBoxWarning: return QMessageBox::Warning;
            case QStyle::SP_MessageBoxCritical: return QMessageBox::Critical;
            // SP_MessageBoxInformation lands here, as does any pixmap not listed above.
            default: return QMessageBox::Information;
        }
    }

    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        auto* message = qobject_cast<QMessageBox*>(box);
        auto* two = dynamic_cast<QPTwoButtonDialog*>(box);
        // Both casts give null when no modal widget is up, so this returns before box is
        // dereferenced, and the next tick tries again.
        if (!(message || two) || !box->isVisible()) return;
        // Stopped before anything is recorded or pressed: another tick on the same box would
        // append its buttons to fShown a second time.
        fTimer.stop();
        fShown.caption = box->windowTitle().toStdString();
        fShown.text = (message ? message->text() : two->Message()).toStdString();
        fShown.icon = message ? message->icon() : IconOf(two->ShownIcon());
        fShown.twoButtonWindow = two != nullptr;
        const QList<QAbstractButton*> shown = message ? message->buttons() : two->buttons();
        std::vector<QAbstractButton*> buttons(shown.begin(), shown.end());
        // The layout of the box decides where a button stands, whatever its place in buttons(), so
        // position settles the order.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* button : buttons) fShown.buttons.push_back(Plain(button->text()));
        fPressed = true;
        if (fPress.empty()) {
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
            return;
        }
        for (QAbstractButton* button : buttons)
            if (Plain(button->text()) == fPress) return button->click();
        // With the timer stopped nothing else would end the modal loop, so a wrong button text
        // fails the test and the box is still closed.
        ADD_FAILURE() << "no button " << fPress;
        if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
    }

    std::string fPress;
    QTimer fTimer;
    Shown fShown;
    bool fPressed = false;
};

class QPMessageBoxesTest : public testing::Test {
protected:
    void SetUp() override {
        QMBuildDialogTypes();
        QMDialogFactory::SetInstance(&fFactory);
    }
    void TearDown() override {
        // The installed factory is a member of the fixture, so its address is withdrawn here,
        // while the member still exists.
        QMDialogFactory::SetInstance(nullptr);
        QMExitHandlers::RunAll();
    }

    // Runs `show` while pressing `press`; answers what the alert answered.
    int Run(const std::string& press, const std::function<int()>& show) {
        // The presser has to exist before show() blocks, and it must outlive that call because its
        // timer does the pressing.
        Presser presser(press);
        const int answer = show();
        EXPECT_TRUE(presser.Pressed()) << "no box was shown";
        // Each run replaces the record, so checks on fShown see the latest box only.
        fShown = presser.GetShown();
        return answer;
    }

    QPDialogFactory fFactory;
    // Not installed as the instance; the older factory's test calls it directly.
    QPDeprecatedDialogFactory fDeprecated;
    Shown fShown;
};

struct ButtonSetCase {
    int buttons;
    std::vector<std::string> shown;
    // Passed to Presser, so an empty text means Escape.
    std::string press;
    int answer;
};

TEST_F(QPMessageBoxesTest, EveryButtonOfEverySetGivesItsAnswer) {
    const std::vector<std::string> ok{"OK"}, okCancel{"OK", "Cancel"}, yesNo{"Yes", "No"},
        yesNoCancel{"Yes", "No", "Cancel"};
    // The two sets with a Cancel button also have an Escape row, which must give the same answer
    // as Cancel.
    const ButtonSetCase cases[] = {
        {kQMAlertButtonsOK, ok, "OK", kQMAlertOK},
        {kQMAlertButtonsOKCancel, okCancel, "OK", kQMAlertOK},
        {kQMAlertButtonsOKCancel, okCancel, "Cancel", kQMAlertCancel},
        {kQMAlertButtonsOKCancel, okCancel, "", kQMAlertCancel},
        {kQMAlertButtonsYesNo, yesNo, "Yes", kQMAlertYes},
        {kQMAlertButtonsYesNo, yesNo, "No", kQMAlertNo},
        {kQMAlertButtonsYesNoCancel, yesNoCancel, "Yes", kQMAlertYes},
        {kQMAlertButtonsYesNoCancel, yesNoCancel, "No", kQMAlertNo},
        {kQMAlertButtonsYesNoCancel, yesNoCancel, "Cancel", kQMAlertCancel},
        {kQMAlertButtonsYesNoCancel, yesNoCancel, "", kQMAlertCancel},
        // Any set above 3 is OK alone.
        {7, ok, "OK", kQMAlertOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " " + c.press);
        EXPECT_EQ(Run(c.press, [&] { return ShowAlert("Save the script?", "", c.buttons, QuestionDialogType()); }),
                  c.answer);
        // Both lists are sorted because the order of standard buttons is left open here: "OK",
        // "Cancel" and "Cancel", "OK" both compare as "Cancel", "OK".
        std::vector<std::string> sorted = fShown.buttons;
        std::vector<std::string> expected = c.shown;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }
}

TEST_F(QPMessageBoxesTest, AlertShowsItsTextCaptionAndIcon) {
    const struct {
        const QMDialogType& type;
        QMessageBox::Icon icon;
    } kinds[] = {{ErrorDialogType(), QMessageBox::Critical},
                 {InformationDialogType(), QMessageBox::Information},
                 {WarningDialogType(), QMessageBox::Warning},
                 {QuestionDialogType(), QMessageBox::Question}};
    for (const auto& kind : kinds) {
        Run("OK", [&] { return ShowAlert("The file is in use.", "Try again later.", 0, kind.type); });
        EXPECT_EQ(fShown.icon, kind.icon);
    }
    // After the loop fShown holds the last box, so caption and text are checked on the question
    // alert.
    EXPECT_EQ(fShown.caption, "Quillmate");
    EXPECT_EQ(fShown.text, "The file is in use.\nTry again later.");
    // An empty detail adds no line; texts are shown from the program's code page.
    Run("OK", [&] { return ShowAlert("Caf\xE9 \x93quotes\x94", "", 0, InformationDialogType()); });
    // Byte E9 is é in Windows-1252, which is C3 A9 in UTF-8; 93 and 94 are the curly quotes, E2 80
    // 9C and E2 80 9D.
    EXPECT_EQ(fShown.text, "Caf\xC3\xA9 \xE2\x80\x9Cquotes\xE2\x80\x9D");
}

TEST_F(QPMessageBoxesTest, CustomButtonsShowExactlyTwo) {
    // The first answers as OK does in the set, the second Cancel.
    EXPECT_EQ(Run("Keep", [] { return ShowAlert("Keep the changes?", "", 2, WarningDialogType(), 0, "Keep"); }),
              kQMAlertYes);
    // No second text was given, so it falls back to "Cancel". The order counts here, as the lists
    // are compared unsorted.
    EXPECT_EQ(fShown.buttons, (std::vector<std::string>{"Keep", "Cancel"}));
    EXPECT_EQ(Run("Cancel", [] { return ShowAlert("Keep the changes?", "", 2, WarningDialogType(), 0, "Keep"); }),
              kQMAlertCancel);
    EXPECT_EQ(Run("Keep", [] { return ShowAlert("Keep?", "", 3, WarningDialogType(), 0, "Keep", "Discard"); }),
              kQMAlertOK);
    EXPECT_EQ(Run("", [] { return ShowAlert("Keep?", "Really.", 1, WarningDialogType(), 0, "Keep", "Discard"); }),
              kQMAlertCancel);
    // With custom buttons two spaces join message and detail, where the standard sets use a line
    // break.
    EXPECT_EQ(fShown.text, "Keep?  Really.");
    EXPECT_EQ(Run("Ok", [] { return ShowAlert("Go?", "", 0, WarningDialogType(), 0, "", "Stop"); }), kQMAlertOK);
    // An empty first text becomes "Ok", not the "OK" of the standard set.
    EXPECT_EQ(fShown.buttons, (std::vector<std::string>{"Ok", "Stop"}));
    // A type without one of the four icons shows the information icon.
    QMDialogType odd(std::make_shared<QMDialogTypeImp>(5));
    Run("Ok", [&] { return ShowAlert("Odd", "", 0, odd, 0, "Ok"); });
    EXPECT_EQ(fShown.icon, QMessageBox::Information);
}

TEST_F(QPMessageBoxesTest, ThreeButtonQuestionAnswersOneTwoThree) {
    // Answers count from 1, left to right. Escape gives 2, the same as the middle button, "Keep
    // Omitted".
    const std::pair<std::string, int> presses[] = {{"Restore", 1}, {"Keep Omitted", 2}, {"Delete", 3}, {"", 2}};
    for (const auto& [press, answer] : presses) {
        EXPECT_EQ(Run(press, [] { return ShowThreeButtonDialog("Unomit", "Restore the scene?", "", "Restore",
                                                               "Keep Omitted", "Delete"); }),
                  answer)
            << press;
        EXPECT_EQ(fShown.caption, "Unomit");
        EXPECT_EQ(fShown.text, "Restore the scene?");
        EXPECT_EQ(fShown.buttons, (std::vector<std::string>{"Restore", "Keep Omitted", "Delete"}));
    }
    Run("A", [] { return ShowThreeButtonDialog("", "Which?", "", "A", "B", "C"); });
    // An empty title falls back to the program's name.
    EXPECT_EQ(fShown.caption, "Quillmate");
}

TEST_F(QPMessageBoxesTest, OlderFactoryJoinsTextsItsOwnWay) {
    EXPECT_EQ(Run("No", [&] { return fDeprecated.RunAlert("Replace?", "", 3, WarningDialogType(), 0, "", ""); }),
              kQMAlertNo);
    // The line break is added even when the detail is empty, unlike in the alert of the installed
    // factory. Empty button texts leave the standard set in place.
    EXPECT_EQ(fShown.text, "Replace?\n");
    EXPECT_EQ(Run("Yes", [&] { return fDeprecated.RunAlert("Replace?", "x", 2, WarningDialogType(), 0, "", ""); }),
              kQMAlertYes);
    // Custom texts are taken as they are: an empty one stays empty.
    EXPECT_EQ(Run("Go", [&] { return fDeprecated.RunAlert("A", "B", 2, WarningDialogType(), 0, "Go", "Halt"); }),
              kQMAlertYes);
    EXPECT_EQ(fShown.text, "A  B");
    EXPECT_EQ(fShown.buttons, (std::vector<std::string>{"Go", "Halt"}));
    // Escape gives the middle answer here too.
    EXPECT_EQ(Run("", [&] { return fDeprecated.RunThreeButtonDialog("", "Which?", "", "A", "B", "C"); }), 2);
    EXPECT_EQ(Run("C", [&] { return fDeprecated.RunThreeButtonDialog("", "Which?", "", "A", "B", "C"); }), 3);
}

}  // namespace
