// Typing into a rich text document capitalises the first word of a
// sentence as the writer's preference says.

#include <gtest/gtest.h>

#include <string>

#include "QMAppPrefs.h"
#include "QMKeyEvent.h"
#include "QMRTDocument.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

class QMRTTypingTest : public testing::Test {
protected:
    std::string Typed(QMRTText& text, const std::string& chars) {
        text.InsertText("x", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        text.SelectRange(QMRangeSpec(1, 1), QMRedraw::kNo);
        for (const char c : chars) {
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            text.CharTyped(event);
        }
        return text.GetText(QMRangeSpec(1, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMRTTypingTest, TheFirstWordOfASentenceIsCapitalisedWhileThePreferenceIsOn) {
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    const bool before = prefs.GetCapitalizeFirstWord();
    for (const bool on : {true, false}) {
        prefs.SetCapitalizeFirstWord(on);
        QMRTDocument document;
        EXPECT_EQ(Typed(document.GetRichText(), "end. so"), on ? "end. So" : "end. so") << on;
    }
    prefs.SetCapitalizeFirstWord(before);
    // Stored now, into this test's own settings, while their store is there.
    QMAppPrefs::DestroyInstance();
}

}  // namespace
