// The Spelling window's pages off-screen: without a dictionary it says so
// and stays closed; the User Dictionary tab lists, changes and deletes the
// learned words of the real user dictionary file.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "AlertRecorder.h"
#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"
#include "QMUserDictionary.h"
#include "QPSpellCheckerDialog.h"

namespace {

struct RecordedAlerts {
    RecordedAlerts() : previous(QMDialogFactory::Instance()) { QMDialogFactory::SetInstance(&recorder); }
    ~RecordedAlerts() { QMDialogFactory::SetInstance(previous); }
    qmtest::AlertRecorder recorder;
    QMDialogFactory* previous;
};

TEST(QPSpellCheckerDialogTest, WithoutADictionaryTheWindowSaysWhyAndStaysClosed) {
    QMNullSpellCheckEngine engine;
    QMSpellCheckEngineImp::SetInstance(&engine);
    RecordedAlerts alerts;
    QPSpellCheckerDialog dialog(nullptr);
    dialog.ShowAndCheck();
    EXPECT_EQ(alerts.recorder.alerts, (std::vector<std::string>{QPSpellCheckerDialog::kNoDictionary}));
    EXPECT_FALSE(dialog.isVisible());
    QMSpellCheckEngineImp::SetInstance(nullptr);
}

struct UserWords {
    UserWords() {
        QMSpellEngineFolders folders;
        folders.dictionaryFolders = {"/usr/share/hunspell"};
        folders.userSettingsFolder = (settings.Path() / "Quillmate").string();
        engine = std::make_unique<QMProxSpellCheckEngine>(folders);
        QMSpellCheckEngineImp::SetInstance(engine.get());
        EnsureSpellEngineStarted();
    }
    ~UserWords() { QMSpellCheckEngineImp::SetInstance(nullptr); }
    std::vector<std::string> Words() { return engine->GetUserDictionary()->GetWords(); }
    qmtest::TempDir settings;
    std::unique_ptr<QMProxSpellCheckEngine> engine;
};

TEST(QPSpellCheckerDialogTest, TheUserDictionaryTabChangesAndDeletesLearnedWords) {
    UserWords user;
    if (!user.engine->IsSpellingLoaded() || !user.engine->GetUserDictionary()) GTEST_SKIP() << "no en_US dictionary";
    for (const char* word : {"Blorvexa", "Quenteth", "Zarbin"}) user.engine->GetUserDictionary()->AddWord(word);
    QPSpellCheckUDict page;
    page.Refresh();
    ASSERT_EQ(page.fList->count(), 3);
    EXPECT_EQ(page.fEntry->text(), "Blorvexa");

    // Typing in the entry changes the word in the file.
    page.fEntry->selectAll();
    QTest::keyClicks(page.fEntry, "Blorvex");
    EXPECT_EQ(user.Words(), (std::vector<std::string>{"Blorvex", "Quenteth", "Zarbin"}));

    // Clearing the entry deletes the word.
    page.fEntry->selectAll();
    QTest::keyClick(page.fEntry, Qt::Key_Backspace);
    EXPECT_EQ(user.Words(), (std::vector<std::string>{"Quenteth", "Zarbin"}));

    // Deleting the last word of the list selects the first.
    page.fList->setCurrentRow(1);
    QTest::mouseClick(page.fDelete, Qt::LeftButton);
    EXPECT_EQ(user.Words(), (std::vector<std::string>{"Quenteth"}));
    EXPECT_EQ(page.fList->currentRow(), 0);
    EXPECT_EQ(page.fEntry->text(), "Quenteth");
}

}  // namespace
