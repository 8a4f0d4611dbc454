// The legacy-format notes: opening a ".qmr" document names it (up to its
// last dot) and says how to keep the old format; ticking "Don't show this
// message again" silences it for the next document; the note of saving in
// the old format keeps its own switch; other formats get a silent prompt.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "QMPreference.h"
#include "QMPreferenceKeys.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPFormatPrompts.h"
#include "QPPreferencesFactory.h"

namespace {

class QPFormatPromptsTest : public testing::Test {
protected:
    qmtest::TempDir configHome;
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", configHome.Folder()};

    QPFormatPromptsTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    }
    ~QPFormatPromptsTest() override {
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

    // Answers the next prompt: notes its texts, ticks the box when asked,
    // then OK.
    void AnswerNext(bool tick) {
        QTimer::singleShot(0, [this, tick] {
            auto* dialog = dynamic_cast<QPFormatPromptDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++shown;
            title = dialog->windowTitle().toStdString();
            message = dialog->findChild<QLabel*>(QStringLiteral("message"))->text().toStdString();
            auto* hintLabel = dialog->findChild<QLabel*>(QStringLiteral("hint"));
            hint = hintLabel ? hintLabel->text().toStdString() : "";
            box = dialog->GetDontShowBox()->text().toStdString();
            dialog->GetDontShowBox()->setChecked(tick);
            dialog->accept();
        });
    }
    static bool Switch(const std::string& key) {
        bool on = true;
        QMPreference().GetBool(key, on);
        return on;
    }

    const std::string legacy = "Quillmate 5-7 Document (*.qmr)|*.qmr|";
    int shown = 0;
    std::string title, message, hint, box;
};

}  // namespace

TEST_F(QPFormatPromptsTest, OpeningALegacyDocumentNamesItAndTheTickSilencesTheNextOne) {
    ASSERT_EQ(QMFormatPrompts::LegacyDocumentDescription(), legacy);
    QPImportFormatPromptFactory factory;
    AnswerNext(false);
    factory.CreatePrompt(legacy)->ShowIfWanted("/scripts/Act.One.qmr");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(title, "Quillmate");
    EXPECT_EQ(message, "The document \"Act.One\" is in an older file format (.qmr). Saving will create a file in the "
                       "new format (.qmx). The original file will not be deleted.");
    EXPECT_EQ(hint, "To be compatible with versions 5-7, choose \"Save As...\" and select \"Quillmate 5-7 Document "
                    "(.qmr).\"");
    EXPECT_EQ(box, "D&on't show this message again");
    EXPECT_TRUE(Switch("Show Import To " + legacy));

    AnswerNext(true);
    factory.CreatePrompt(legacy)->ShowIfWanted("/scripts/Pilot.qmr");
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(Switch("Show Import To " + legacy));
    // Silenced: nothing shows (a prompt would wait for an answer).
    factory.CreatePrompt(legacy)->ShowIfWanted("/scripts/Finale.qmr");
    EXPECT_EQ(shown, 2);
}

TEST_F(QPFormatPromptsTest, SavingInTheLegacyFormatKeepsItsOwnSwitch) {
    QPSaveAsFormatPromptFactory factory;
    AnswerNext(true);
    factory.CreatePrompt(legacy)->ShowIfWanted();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(message.rfind("You are about to save your document in the .qmr file format.", 0), 0u);
    EXPECT_FALSE(Switch("Show Export To " + legacy));
    EXPECT_TRUE(Switch("Show Import To " + legacy));
}

TEST_F(QPFormatPromptsTest, AnotherFormatGetsAPromptThatShowsNothing) {
    auto prompt = QPImportFormatPromptFactory().CreatePrompt("Plain Text (*.txt)|*.txt|");
    EXPECT_EQ(dynamic_cast<QPImportQmrFormatPrompt*>(prompt.get()), nullptr);
    EXPECT_TRUE(prompt->DontShowAgain());
    EXPECT_EQ(dynamic_cast<QPSaveAsQMRFormatPrompt*>(QPSaveAsFormatPromptFactory().CreatePrompt("x").get()), nullptr);
}
