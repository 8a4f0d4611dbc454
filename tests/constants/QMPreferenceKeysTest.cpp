#include "QMPreferenceKeys.h"
#include "QMSettingsTags.h"

#include <gtest/gtest.h>

TEST(QMSettingsTags, EveryTagIsFourCharacters) {
    using namespace QMSettingsTags;
    for (auto tag : {kAppPrefs, kFontMapping, kAutoSave, kSpelling, kCharacterReport, kStatisticsReport,
                     kScriptReport, kScriptNoteReport, kLocationReport, kSceneReport, kCastReport, kShortcuts,
                     kPrint, kHelp, kSummaryReport, kFormat, kPersonal, kFind, kAuthor, kDate, kEmail, kRun,
                     kThesaurus, kBackup, kTools, kMaxFiles, kRecent})
        EXPECT_EQ(tag.size(), 4u) << tag;
}

TEST(QMPrefKeys, ImportPromptKeyAppendsTheFilterText) {
    EXPECT_EQ(QMPrefKeys::ShowImportToKey("Quillmate 5-7 Document (*.qmr)|*.qmr|"),
              "Show Import To Quillmate 5-7 Document (*.qmr)|*.qmr|");
}
