/*
 * Checks how a document's file id, version, modified flag and draft name are kept in the
 * preferences under a key made from its path. The setters write by themselves, but only once both
 * an id and a version are known; until then the values live in the object alone. The tests look at
 * the stored values directly, or make a second object from the same path to read them back.
 */
#include "QMTarnbeckFileInfo.h"

#include <gtest/gtest.h>

#include <map>

#include "DocumentTestSupport.h"
#include "QMPreference.h"

namespace {

class QMTarnbeckFileInfoTest : public testing::Test {
protected:
    // Reads the stored values without going through QMTarnbeckFileInfo, so that writing is checked
    // apart from reading.
    std::map<std::string, std::string> Stored(const std::string& path) {
        std::map<std::string, std::string> values;
        QMPreference().EnumerateValues(QMTarnbeckFileInfo::MakeKey(path), values);
        return values;
    }
    void Store(const std::string& path, const std::map<std::string, std::string>& values) {
        QMPreference().ReplaceValues(QMTarnbeckFileInfo::MakeKey(path), values);
    }

    // The tests reuse paths: one expects nothing under "/scripts/Pilot.qmx" and another stores
    // there, so stored values must not carry over between tests.
    doctest::DocumentEnvironment fEnvironment;
};

TEST_F(QMTarnbeckFileInfoTest, ADocumentNeverStoredHasNoIdentityAndSavesNothing) {
    auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/scripts/Pilot.qmx");
    EXPECT_EQ(info.GetFileID(), "0");
    EXPECT_EQ(info.GetVersion(), 0);
    EXPECT_FALSE(info.IsModified());
    // Both changes are made without an id or a version, so neither may leave a trace in the
    // preferences.
    info.SetModified(true);
    info.SetDraftName("First");
    EXPECT_TRUE(Stored("/scripts/Pilot.qmx").empty());
}

TEST_F(QMTarnbeckFileInfoTest, OnceItHasAnIdAndVersionAllFourValuesAreStored) {
    auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/scripts/Pilot.qmx");
    info.SetFileID("f-81");
    // An id alone is not enough; the version set next completes the pair and lets the values be
    // stored.
    EXPECT_TRUE(Stored("/scripts/Pilot.qmx").empty());
    info.SetVersion(12);
    info.SetDraftName("Blue");
    const std::map<std::string, std::string> expected = {
        {"FileID", "f-81"}, {"Version", "12"}, {"Modified", "NO"}, {"DraftName", "Blue"}};
    EXPECT_EQ(Stored("/scripts/Pilot.qmx"), expected);
    info.SetModified(true);
    // The new flag is in the preferences at once, with no separate call to save.
    EXPECT_EQ(Stored("/scripts/Pilot.qmx").at("Modified"), "YES");

    const auto again = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/scripts/Pilot.qmx");
    EXPECT_EQ(again.GetFileID(), "f-81");
    EXPECT_EQ(again.GetVersion(), 12);
    EXPECT_TRUE(again.IsModified());
    EXPECT_EQ(again.GetDraftName(), "Blue");
}

TEST_F(QMTarnbeckFileInfoTest, OnlyUpperCaseYesIsModified) {
    // Id and version are good here, so the spelling of "yes" is the only thing that can decide the
    // flag.
    Store("/a.qmx", {{"FileID", "x"}, {"Version", "3"}, {"Modified", "yes"}, {"DraftName", ""}});
    EXPECT_FALSE(QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/a.qmx").IsModified());
}

TEST_F(QMTarnbeckFileInfoTest, AMissingOrDamagedVersionGivesTheDefaults) {
    // The version may be absent, empty, followed by a letter, or too large for 32 bits
    // (99999999999 against 2147483647). In each case the whole record is refused: the stored id
    // "x" and "YES" are not taken over either.
    for (const auto& values : std::vector<std::map<std::string, std::string>>{
             {{"FileID", "x"}, {"Modified", "YES"}},
             {{"FileID", "x"}, {"Version", ""}, {"Modified", "YES"}},
             {{"FileID", "x"}, {"Version", "12a"}, {"Modified", "YES"}},
             {{"FileID", "x"}, {"Version", "99999999999"}, {"Modified", "YES"}}}) {
        Store("/a.qmx", values);
        const auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/a.qmx");
        EXPECT_EQ(info.GetFileID(), "0");
        EXPECT_EQ(info.GetVersion(), 0);
        EXPECT_FALSE(info.IsModified());
    }
}

TEST_F(QMTarnbeckFileInfoTest, DocumentsOfOneNameInDifferentFoldersKeepTheirOwnRecords) {
    auto first = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/drafts/Pilot.qmx");
    first.SetFileID("one");
    first.SetVersion(1);
    auto second = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/final/Pilot.qmx");
    // The first document is already stored under the same file name, so an id other than "0" would
    // mean that the folder is left out of the key.
    EXPECT_EQ(second.GetFileID(), "0");
    second.SetFileID("two");
    second.SetVersion(2);
    // Key names ignore letter case; names that differ only in case stay apart too.
    EXPECT_EQ(QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/drafts/pilot.qmx").GetFileID(), "0");
    // Read back only after both are stored, to show that the second did not overwrite the first.
    EXPECT_EQ(QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/drafts/Pilot.qmx").GetFileID(), "one");
    EXPECT_EQ(QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath("/final/Pilot.qmx").GetFileID(), "two");
}

}  // namespace
