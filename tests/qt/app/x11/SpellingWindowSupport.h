#pragma once

// A test on the started program with a copy of a script fixture open in
// its window, the script pane in focus and the spelling dictionary loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QMRangeSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "ScriptWindowSupport.h"

namespace qmtest {

class SpellingScriptTest : public ProgramWithAlertsTest {
protected:
    // The copy is made under the fixture's own file name.
    void OpenWithSpelling(const char* fixture) {
        const std::filesystem::path copy = folder.Path() / std::filesystem::path(fixture).filename();
        std::filesystem::copy_file(Fixture(fixture), copy);
        window = Frame().GetDocumentWindows().Open(copy.string());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return ScriptPaneInFocus(*window); }));
        tx = window->GetDocument().GetScriptDocument().GetText();
        QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
        ASSERT_TRUE(engine && engine->IsSpellingLoaded()) << "the en_US Hunspell dictionary is needed";
    }

    std::string Chars() {
        return tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    std::string Selected() {
        return tx->GetText(QMRangeSpec(tx->GetSelectionRange()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    TempDir folder;
    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
};

}  // namespace qmtest
