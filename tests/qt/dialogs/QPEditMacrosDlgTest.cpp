// The Macros dialog as a widget: which macros may be deleted, what a
// macro's controls hold as the selection moves, and a file that is no
// script.

#include "QPEditMacrosDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AlertRecorder.h"
#include "QMDialogFactory.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMTestSupport.h"

namespace {

QMMacroList Numbered(int count) {
    QMMacroList macros(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) macros[size_t(i)].SetName("M" + std::to_string(i));
    return macros;
}

class QPEditMacrosDlgTest : public testing::Test {
protected:
    QPEditMacrosDlgTest() {
        QMDialogFactory::SetInstance(alerts = new qmtest::AlertRecorder);
        InstallStandardElements(elements, QMElementShortcuts::kDigits);
    }
    ~QPEditMacrosDlgTest() override { QMDialogFactory::DestroyInstance(); }

    qmtest::AlertRecorder* alerts = nullptr;
    QMElementList elements;
};

}  // namespace

// Deleting the last of 21 macros makes the twentieth current, which (as
// every one the digit keys reach) cannot be deleted.
TEST_F(QPEditMacrosDlgTest, OnlyMacrosAfterTheTwentiethCanBeDeleted) {
    QPEditMacrosDlg dialog(Numbered(21), elements);
    EXPECT_FALSE(dialog.GetDeleteButton()->isEnabled());
    dialog.GetMacroList()->setCurrentRow(20);
    ASSERT_TRUE(dialog.GetDeleteButton()->isEnabled());
    dialog.GetDeleteButton()->click();
    EXPECT_EQ(dialog.GetMacroList()->count(), 20);
    EXPECT_EQ(dialog.GetMacroList()->currentRow(), 19);
    EXPECT_EQ(dialog.GetNameEdit()->text(), QStringLiteral("M19"));
    EXPECT_FALSE(dialog.GetDeleteButton()->isEnabled());
}

// A new name shows in the list once the selection moves on; the macro's
// element and activate-in choice are kept with it, and an element the
// script no longer has shows as none.
TEST_F(QPEditMacrosDlgTest, EditsAreKeptWhenTheSelectionMovesOn) {
    QMMacroList macros = Numbered(2);
    macros[1].SetElement("Gone");
    macros[1].SetActivateInList(std::string("Action\xFF") + "Gone\xFF");
    QPEditMacrosDlg dialog(macros, elements);
    dialog.GetNameEdit()->setText(QStringLiteral("Renamed"));
    dialog.GetElementCombo()->setCurrentText(QStringLiteral("Transition"));
    dialog.GetMacroList()->setCurrentRow(1);
    EXPECT_EQ(dialog.GetMacroList()->item(0)->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(dialog.GetElementCombo()->currentIndex(), 0);
    const QList<QListWidgetItem*> chosen = dialog.GetActivateInList()->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front()->text(), QStringLiteral("Action"));

    dialog.accept();
    EXPECT_EQ(dialog.GetMacros()[0].GetName(), "Renamed");
    EXPECT_EQ(dialog.GetMacros()[0].GetElement(), "Transition");
    EXPECT_EQ(dialog.GetMacros()[0].GetActivateInList(), "All");
    EXPECT_EQ(dialog.GetMacros()[1].GetActivateInList(), "Action\xFF");
}

TEST_F(QPEditMacrosDlgTest, NewNamesFollowTheLastNumberedMacroAndTakeSmartReplace) {
    QPEditMacrosDlg dialog(Numbered(1), elements);
    dialog.NewMacro();
    dialog.NewMacro();
    dialog.accept();
    ASSERT_EQ(dialog.GetMacros().size(), 3u);
    EXPECT_NE(dialog.GetMacros()[1].GetName(), dialog.GetMacros()[2].GetName());
    EXPECT_EQ(dialog.GetMacros()[2].GetAliasFlags(), QMMacroObject::kSmartReplace);
    EXPECT_EQ(dialog.GetMacroList()->currentRow(), 2);
}

// A file that holds no script leaves the list as it was and says why.
TEST_F(QPEditMacrosDlgTest, AFileThatIsNoScriptLeavesTheList) {
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "notes.qmx").string();
    std::ofstream(path) << "<?xml version=\"1.0\"?><Broken";
    QPEditMacrosDlg dialog(Numbered(3), elements);
    dialog.ApplyMacrosFrom(path);
    EXPECT_EQ(dialog.GetMacroList()->count(), 3);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts.front().find("notes.qmx"), std::string::npos);
}
