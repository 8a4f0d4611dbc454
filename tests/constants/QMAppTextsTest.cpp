#include "QMAppTexts.h"
#include "QMImportPromptTexts.h"
#include "QMScriptRecordIDs.h"

#include <gtest/gtest.h>

TEST(QMScriptRecordIDs, PackFirstCharacterHigh) {
    using namespace QMScriptRecordIDs;
    EXPECT_EQ(kElements, 0x654C454Du);             // "eLEM"
    EXPECT_EQ(kMacros, 0x6D43524Fu);               // "mCRO"
    EXPECT_EQ(kRevisionSets, 0x72564953u);         // "rVIS"
    EXPECT_EQ(kScriptNotes, 0x734E5445u);          // "sNTE"
    EXPECT_EQ(kTypefillCharacters, 0x73544348u);   // "sTCH"
    EXPECT_EQ(kTypefillExtensions, 0x73544345u);   // "sTCE"
    EXPECT_EQ(kTypefillSceneIntros, 0x73545349u);  // "sTSI"
    EXPECT_EQ(kTypefillTimesOfDay, 0x73545354u);   // "sTST"
    EXPECT_EQ(kTypefillTransitions, 0x73545452u);  // "sTTR"
    EXPECT_EQ(kActors, 0x61435452u);               // "aCTR"
}

TEST(QMImportPromptTexts, MatchByteForByte) {
    EXPECT_EQ(ImportPromptFirstText("Pilot"),
              "The document \"Pilot\" is in an older file format (.qmr). Saving will create a file "
              "in the new format (.qmx). The original file will not be deleted.");
    EXPECT_EQ(QMImportPromptTexts::kCompatibility,
              "To be compatible with versions 5-7, choose \"Save As...\" and select \"Quillmate 5-7 "
              "Document (.qmr).\"");
}

TEST(QMAppTexts, TutorialTemplates) {
    EXPECT_EQ(TutorialFileForCommand(34011), "Harrowmere - Outline.qmxt");
    EXPECT_EQ(TutorialFileForCommand(34012), "Harrowmere - Script.qmxt");
    EXPECT_EQ(TutorialFileForCommand(34013), "Harrowmere - Shooting Script.qmxt");
    EXPECT_EQ(TutorialFileForCommand(34010), "");
    EXPECT_EQ(TutorialFileForCommand(34014), "");
}
