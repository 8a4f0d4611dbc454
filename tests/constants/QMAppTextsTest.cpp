/*
 * Pins texts and numbers that must not drift: record ids as they are stored in data files, the
 * wording of the import prompts, and the tutorial file chosen for a menu command. The expected
 * values are spelled out in full, so a change of a single character fails.
 */
#include "QMAppTexts.h"
#include "QMImportPromptTexts.h"
#include "QMScriptRecordIDs.h"

#include <gtest/gtest.h>

#include "QMMemObject.h"
#include "QMOStream.h"

// A record id stands in a data file as its four characters.
TEST(QMScriptRecordIDs, StoredAsTheirFourCharacters) {
    using namespace QMScriptRecordIDs;
    const std::pair<uint32_t, std::string> ids[] = {
        {kElements, "eLEM"},           {kMacros, "mCRO"},           {kRevisionSets, "rVIS"},
        {kScriptNotes, "sNTE"},        {kTypefillCharacters, "sTCH"}, {kTypefillExtensions, "sTCE"},
        {kTypefillSceneIntros, "sTSI"}, {kTypefillTimesOfDay, "sTST"}, {kTypefillTransitions, "sTTR"},
        {kActors, "aCTR"}};
    for (const auto& [id, code] : ids) {
        QMMemObject block(0, 16);
        QMOStream out(block);
        // Comparing the written bytes checks their order as well as the value: the first letter of
        // the code must come first in the stream.
        out.WriteUInt32(id);
        EXPECT_EQ(std::string(block.GetData(), block.GetLength()), code);
    }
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
    // The commands just below and just above the three known ones give an empty name instead of a
    // neighbour's file.
    EXPECT_EQ(TutorialFileForCommand(34010), "");
    EXPECT_EQ(TutorialFileForCommand(34014), "");
}
