// Tools > Options in the started program: a backup count out of range is
// refused and keeps the sheet open, Cancel takes nothing, OK takes what
// changed (a backup folder typed without its final "/" is kept with one
// and made), and a new recent-file length is announced once. With a
// script open the sheet also holds the script's pages, whose changes are
// one undo step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "QMAppPrefs.h"
#include "QMBackups.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMUndoHistory.h"
#include "QPChildFrame.h"
#include "QPSPDocument.h"
#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMTestSupport.h"
#include "QPOptionsPropSheet.h"
#include "QPUrlRecorder.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

namespace fs = std::filesystem;
using qmtest::WaitFor;

class QPOptionsSheetTest : public qmtest::ProgramWithAlertsTest {
protected:
    // Opens Tools > Options by keys and runs `fill` on the sheet once it
    // shows, inside its own event loop; `fill` ends it.
    bool WithOptions(const std::function<void(QPOptionsPropSheet&)>& fill) {
        bool done = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* sheet = dynamic_cast<QPOptionsPropSheet*>(QApplication::activeModalWidget());
            if (done || !sheet || !sheet->isVisible() || !sheet->isActiveWindow()) return;
            done = true;
            fill(*sheet);
        });
        poll.start(50);
        if (!qmtest::SendWhile(Frame(), {QStringLiteral("key alt+t")}, [] { return QApplication::activePopupWidget(); }))
            return false;
        return qmtest::SendWhile(Frame(), {QStringLiteral("key o")},
                                 [&] { return done && !dynamic_cast<QPOptionsPropSheet*>(QApplication::activeModalWidget()); });
    }
    template <class Control>
    static Control& Find(QPOptionsPropSheet& sheet, const char* name) {
        return *sheet.findChild<Control*>(QString::fromLatin1(name));
    }
    static void Press(QPOptionsPropSheet& sheet, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }
    static int StoredBackupCount() {
        int32_t count = 0;
        QMPreference().GetInt(QMPrefKeys::kBackupMaximumFiles, count);
        return count;
    }
    qmtest::TempDir folder;
};

TEST_F(QPOptionsSheetTest, ABackupCountOutOfRangeKeepsTheSheetOpenAndCancelTakesNothing) {
    const bool capitalize = QMAppPrefs::Instance().GetCapitalizeFirstWord();
    const int count = StoredBackupCount();
    bool stayedOpen = false;
    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) {
        Find<QCheckBox>(sheet, "capitalize").click();
        for (const char* wrong : {"0", "101", "many"}) {
            Find<QLineEdit>(sheet, "backupCount").setText(QString::fromLatin1(wrong));
            Press(sheet, QDialogButtonBox::Ok);
        }
        stayedOpen = sheet.isVisible();
        Press(sheet, QDialogButtonBox::Cancel);
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(alerts->alerts.size(), 3u);
    for (const std::string& alert : alerts->alerts) EXPECT_EQ(alert, "Enter a number of backups between 1 and 100.");
    EXPECT_EQ(QMAppPrefs::Instance().GetCapitalizeFirstWord(), capitalize);
    EXPECT_EQ(StoredBackupCount(), count);
}

TEST_F(QPOptionsSheetTest, OKTakesWhatChangedAndANewRecentLengthIsAnnouncedOnce) {
    const fs::path backups = folder.Path() / "Script Backups";
    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) {
        Find<QComboBox>(sheet, "recentItems").setEditText(QStringLiteral("8"));
        Find<QLineEdit>(sheet, "backupCount").setText(QStringLiteral("12"));
        Find<QLineEdit>(sheet, "backupFolder").setText(QString::fromStdString(backups.string()));
        Press(sheet, QDialogButtonBox::Ok);
    }));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_NE(alerts->alerts.front().find("recent file list"), std::string::npos) << alerts->alerts.front();
    EXPECT_EQ(QMAppPrefs::Instance().GetRecentItemCount(), 8);
    EXPECT_EQ(StoredBackupCount(), 12);
    EXPECT_EQ(QMBackups::GetBackupFolder(), backups.string() + "/");
    EXPECT_TRUE(fs::is_directory(backups));

    // The same values again: nothing is announced.
    alerts->alerts.clear();
    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) { Press(sheet, QDialogButtonBox::Ok); }));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(QMAppPrefs::Instance().GetRecentItemCount(), 8);
}

TEST_F(QPOptionsSheetTest, WithF1HelpTurnedOffF1OpensNothing) {
    QPUrlRecorder browser({QStringLiteral("http"), QStringLiteral("https")});
    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) {
        Find<QCheckBox>(sheet, "helpWithF1").setChecked(false);
        Press(sheet, QDialogButtonBox::Ok);
    }));
    EXPECT_FALSE(QMAppPrefs::Instance().GetF1Help());
    // F1, then the web site from the Help menu: only the web site opens.
    ASSERT_TRUE(qmtest::SendWhile(Frame(), {QStringLiteral("key F1"), QStringLiteral("key alt+h")},
                                  [] { return QApplication::activePopupWidget(); }));
    ASSERT_TRUE(qmtest::SendWhile(Frame(), {QStringLiteral("key w")}, [&] { return !browser.opened.isEmpty(); }));
    EXPECT_EQ(browser.opened, QStringList{QStringLiteral("https://www.quillmate.com/")});
}

// With a script open: its Options, Header/Footer and Scene Numbers pages
// join the sheet. Cancel leaves the script as it was; OK sets a loose line
// spacing, smart quotes off, the first page numbered 5 and scene numbers
// on the left, marks the script modified, and one Undo (Ctrl+Z in the
// script) puts all of it back.
TEST_F(QPOptionsSheetTest, TheScriptsPagesChangeItAsOneUndoStepAndCancelChangesNothing) {
    QPChildFrame* window = NewScriptInFocus();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    auto& pages = dynamic_cast<QMMultiPageText&>(*script.GetText());
    Paragraphs lines{{"INT. HALL - DAY", "Scene Heading"}};
    for (int i = 0; i < 3; ++i) lines.push_back({"He walks the long hall, one step at a time.", "Action"});
    InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(), lines);
    script.GetScript().RefreshSceneList();
    script.SetModified(false);
    QMHeaderMgr& headers = pages.GetPageData().headerMgr;
    QMSceneNumberMgr& numbers = *script.GetSPText().GetSceneNumberMgr();
    const bool numbersOnLeft = numbers.GetShowNumbersOnLeft();
    const auto unchanged = [&] {
        return pages.GetLeadingLevel() == 1 && pages.IsSmartQuotesOn() && headers.GetPageNumberOffset() == 0 &&
               numbers.GetShowNumbersOnLeft() == numbersOnLeft;
    };
    ASSERT_TRUE(unchanged());
    const auto change = [&](QPOptionsPropSheet& sheet) {
        Find<QComboBox>(sheet, "lineSpacing").setCurrentIndex(3);
        Find<QCheckBox>(sheet, "smartQuotes").setChecked(false);
        Find<QLineEdit>(sheet, "startingPage").setText(QStringLiteral("5"));
        Find<QCheckBox>(sheet, "numbersOnLeft").setChecked(!numbersOnLeft);
    };

    QStringList titles;
    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) {
        for (int i = 0; i < sheet.GetTabs().count(); ++i) titles << sheet.GetTabs().tabText(i);
        change(sheet);
        Press(sheet, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(titles.size(), 7) << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(titles.value(5), QStringLiteral("Scene Numbers"));
    EXPECT_EQ(titles.value(6), QStringLiteral("Format Assistant"));
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(script.IsModified());

    ASSERT_TRUE(WithOptions([&](QPOptionsPropSheet& sheet) {
        change(sheet);
        sheet.GetTabs().setCurrentIndex(3);
        QCoreApplication::processEvents();
        qmtest::SaveScreenshot("options-document-options.png");
        Press(sheet, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(pages.GetLeadingLevel(), 2);
    EXPECT_FALSE(pages.IsSmartQuotesOn());
    EXPECT_EQ(headers.GetPageNumberOffset(), 4);
    EXPECT_EQ(numbers.GetShowNumbersOnLeft(), !numbersOnLeft);
    EXPECT_TRUE(script.IsModified());

    ASSERT_TRUE(qmtest::SendWhile(*window, {QStringLiteral("key ctrl+z")}, unchanged));
}

}  // namespace
