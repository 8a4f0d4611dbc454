/*
 * Checks the alert shortcuts and the dialog types they carry, by recording what reaches the dialog
 * factories. A shortcut hands its arguments to the factory installed at that moment and returns
 * the factory's answer; with a null factory or none it returns the cancel or escape answer.
 * CheckBackupCount goes through the ordinary factory, the message box shortcuts through the
 * deprecated one. Types and factories are shared by the whole process: the types must be built
 * before an alert uses one, and the exit handlers release them after a test.
 */
#include "QMMessageBoxAlerts.h"

#include <gtest/gtest.h>

#include <vector>

#include "QMAlert.h"
#include "QMDeprecatedDialogFactory.h"
#include "QMDialogFactory.h"
#include "QMDialogTypes.h"
#include "QMExitHandlers.h"

namespace {

struct Alert {
    std::string message;
    std::string detail;
    int buttons;
    int icon;
};

class RecordingDialogFactory : public QMNullDialogFactory {
public:
    // Stores the type as its icon number, so a recorded alert stays readable after the types are
    // released.
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string&, const std::string&) override {
        fAlerts.push_back({message, detail, buttons, type.GetIconValue()});
        return 0;
    }
    std::vector<Alert> fAlerts;
};

class RecordingDeprecatedFactory : public QMNullDeprecatedDialogFactory {
public:
    // Joins message, buttons, extra and the two labels into one string, so a single comparison
    // also catches swapped arguments.
    int RunAlert(const std::string& message, const std::string&, int buttons, const QMDialogType&, int extra,
                 const std::string& first, const std::string& second) override {
        fCalls.push_back(message + "|" + std::to_string(buttons) + "|" + std::to_string(extra) + "|" + first +
                         "|" + second);
        // Differs from the 2 that the three-button dialog returns, so a test can tell which call
        // an answer came from.
        return 3;
    }
    int RunThreeButtonDialog(const std::string& caption, const std::string& message, const std::string& ignored,
                             const std::string& a, const std::string& b, const std::string& c) override {
        fCalls.push_back(caption + "|" + message + "|" + ignored + "|" + a + "|" + b + "|" + c);
        return 2;
    }
    std::vector<std::string> fCalls;
};

class QMMessageBoxAlertsTest : public testing::Test {
protected:
    void SetUp() override {
        QMBuildDialogTypes();
        QMDialogFactory::SetInstance(fDialogs = new RecordingDialogFactory);
        QMDeprecatedDialogFactory::SetInstance(fDeprecated = new RecordingDeprecatedFactory);
    }
    // Releases the dialog types, which is why SetUp builds them again for each test.
    void TearDown() override { QMExitHandlers::RunAll(); }
    RecordingDialogFactory* fDialogs = nullptr;
    RecordingDeprecatedFactory* fDeprecated = nullptr;
};

}  // namespace

// Both limits belong to the range: 1 and 99 pass without an alert.
TEST_F(QMMessageBoxAlertsTest, BackupCountInRangeShowsNothing) {
    EXPECT_TRUE(CheckBackupCount(1, 1, 99));
    EXPECT_TRUE(CheckBackupCount(99, 1, 99));
    EXPECT_TRUE(fDialogs->fAlerts.empty());
}

// One below and one above the limits fail, and so does -5 against -2 to 3, which shows that
// negative limits are compared and printed as they are.
TEST_F(QMMessageBoxAlertsTest, BackupCountOutOfRangeTellsTheRange) {
    EXPECT_FALSE(CheckBackupCount(0, 1, 99));
    EXPECT_FALSE(CheckBackupCount(100, 1, 99));
    EXPECT_FALSE(CheckBackupCount(-5, -2, 3));
    ASSERT_EQ(fDialogs->fAlerts.size(), 3u);
    EXPECT_EQ(fDialogs->fAlerts[0].message, "Enter a number of backups between 1 and 99.");
    EXPECT_EQ(fDialogs->fAlerts[0].detail, "");
    EXPECT_EQ(fDialogs->fAlerts[0].buttons, 0);
    // The icon number of the information type, as the dialog type test below also shows.
    EXPECT_EQ(fDialogs->fAlerts[0].icon, 64);
    EXPECT_EQ(fDialogs->fAlerts[2].message, "Enter a number of backups between -2 and 3.");
}

// The arguments are all different, so one that is dropped or moved changes the joined string. The
// results 3 and 2 are the recorder's own answers, returned unchanged.
TEST_F(QMMessageBoxAlertsTest, MessageBoxShortcutsPassEverythingThrough) {
    EXPECT_EQ(ShowMessageBoxAlert("Save?", "detail", 3, WarningDialogType(), 7, "Yes", "No"), 3);
    EXPECT_EQ(ShowMessageBoxThreeButtonDialog("Cap", "Msg", "x", "A", "B", "C"), 2);
    EXPECT_EQ(fDeprecated->fCalls, (std::vector<std::string>{"Save?|3|7|Yes|No", "Cap|Msg|x|A|B|C"}));
}

// Uses no fixture because it has to see the state before the types are built: the icon is then 0
// and asking is still allowed. It relies on earlier tests having released their types.
TEST(QMDialogTypes, FourKindsMadeAtStartAndReleasedAtExit) {
    EXPECT_EQ(InformationDialogType().GetIconValue(), 0);
    QMBuildDialogTypes();
    EXPECT_EQ(ErrorDialogType().GetIconValue(), 16);
    EXPECT_EQ(InformationDialogType().GetIconValue(), 64);
    EXPECT_EQ(WarningDialogType().GetIconValue(), 48);
    EXPECT_EQ(QuestionDialogType().GetIconValue(), 32);
    QMExitHandlers::RunAll();
    EXPECT_EQ(ErrorDialogType().GetImp(), nullptr);
}

// Where nothing can be shown, nothing goes ahead: every question is
// answered as if the user had backed out of it.
TEST(QMNullDialogs, AnswerCancelNeverOK) {
    // Needed although no dialog can appear, because the calls below pass a type by reference.
    QMBuildDialogTypes();
    // No factory at all.
    EXPECT_EQ(ShowAlert("Delete the scene?", "", kQMAlertButtonsOKCancel, QuestionDialogType()), kQMAlertCancel);
    EXPECT_EQ(ShowThreeButtonDialog("Unomit", "Restore?", "", "A", "B", "C"), kQMThreeButtonEscape);
    EXPECT_EQ(ShowMessageBoxAlert("Go on?", "", kQMAlertButtonsYesNo, QuestionDialogType(), 0, "", ""),
              kQMAlertCancel);
    EXPECT_EQ(ShowMessageBoxThreeButtonDialog("Unomit", "Restore?", "", "A", "B", "C"), kQMThreeButtonEscape);
    // The null factories bound where there is no window system.
    QMDialogFactory::SetInstance(new QMNullDialogFactory);
    QMDeprecatedDialogFactory::SetInstance(new QMNullDeprecatedDialogFactory);
    // The cancel answer must come back even for button sets that offer no Cancel, such as OK alone
    // or Yes and No, so callers have to be ready for it whatever buttons they asked for.
    for (int buttons : {kQMAlertButtonsOK, kQMAlertButtonsOKCancel, kQMAlertButtonsYesNo, kQMAlertButtonsYesNoCancel}) {
        EXPECT_EQ(ShowAlert("Replace the file?", "", buttons, WarningDialogType()), kQMAlertCancel) << buttons;
        EXPECT_EQ(ShowAlert("Replace?", "", buttons, WarningDialogType(), 0, "Replace", ""), kQMAlertCancel);
        EXPECT_EQ(ShowMessageBoxAlert("Replace?", "", buttons, WarningDialogType(), 0, "", ""), kQMAlertCancel);
    }
    EXPECT_EQ(ShowThreeButtonDialog("Unomit", "Restore?", "", "A", "B", "C"), kQMThreeButtonEscape);
    EXPECT_EQ(ShowMessageBoxThreeButtonDialog("", "Restore?", "", "A", "B", "C"), kQMThreeButtonEscape);
    // Releases the types built above, since this test has no fixture to do it.
    QMExitHandlers::RunAll();
}
