/*
 * These tests cover how the application preferences load, take defaults and reach the store. Each
 * test gets fresh factories and an emptied default registry store, with configuration and data
 * kept in scratch folders. The preferences object loads on its first Instance call and writes its
 * record and template path when DestroyInstance removes it. Destroying it and asking again
 * therefore stands in for leaving and restarting the program. Two switches bypass the object and
 * go to the store directly.
 */
#include "QMAppPrefs.h"

#include "QMLog.h"
#include "QMPreference.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "QPQuillmateDirectoryFactory.h"

#include <gtest/gtest.h>

namespace {

// The key that holds both the binary record "AppP" and the separately stored string values.
constexpr const char* kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// The record the defaults produce, written out from the field table: the
// length 46, then the body. The update check is off until the writer
// turns it on, so the last switch is 0.
const char* const kDefaultRecord =
    "00 00 00 2e"
    "00 00 00 04  00 01  00 00  00 00 00 05  00 01  00 01  00 00 00 64  00 01"
    "00 01  00 01  00 00  00 00 00 00  00 00 00 00  00 01  00 01  00 01  00 01  00 00";

class QMAppPrefsTest : public testing::Test {
protected:
    // The fixture's members are built before this runs, so XDG_CONFIG_HOME already names the
    // scratch folder when the store is reset.
    void SetUp() override {
        QMRegistryStore::ResetDefault();
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        QMDirectoryFactory::SetInstance(
            new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", fData.Path().string()));
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    // The preferences go first because their destruction writes to the store through the objects
    // released after them. The rest follows in the reverse of the set-up order.
    void TearDown() override {
        QMAppPrefs::DestroyInstance();
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMDirectoryFactory::DestroyInstance();
        QMFileSystemFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    void MakeTemplate(const std::string& relative) {
        const auto path = fData.Path() / "Templates" / relative;
        std::filesystem::create_directories(path.parent_path());
        qmtest::WriteFile(path, "<template/>");
    }
    QMRegistryStore& Store() { return QMRegistryStore::Default(); }
    std::string Templates() const { return fData.Folder() + "Templates/"; }

    // The order of these members matters: fEnv takes its value from fConfig, so fConfig must be
    // declared before it.
    qmtest::TempDir fConfig;
    qmtest::TempDir fData;
    qmtest::ScopedEnv fEnv{"XDG_CONFIG_HOME", fConfig.Path().string()};
};

TEST_F(QMAppPrefsTest, AFirstRunHoldsTheDefaultsAndWritesTheDocumentedRecord) {
    MakeTemplate("Screenplay.qmxt");
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    EXPECT_EQ(prefs.GetRecentItemCount(), 4);
    EXPECT_FALSE(prefs.GetFunctionKeyShortcuts());
    EXPECT_EQ(prefs.GetApplicationNumber(), 5);
    EXPECT_TRUE(prefs.GetF1Help());
    EXPECT_TRUE(prefs.GetFirstLaunch());
    EXPECT_EQ(prefs.GetDefaultTemplate().GetPath(), Templates() + "Screenplay.qmxt");
    // Nothing is written before exit.
    EXPECT_FALSE(Store().ValueExists(kRoot, "AppP"));

    // Destroying the object is what writes the record, so the store can be checked only after
    // this.
    QMAppPrefs::DestroyInstance();
    ASSERT_TRUE(Store().GetValue(kRoot, "AppP"));
    EXPECT_EQ(qmtest::ToHex(Store().GetValue(kRoot, "AppP")->bytes), qmtest::ToHex(qmtest::Hex(kDefaultRecord)));
    EXPECT_EQ(Store().GetValue(kRoot, "Default Template"),
              QMRegistryValue::String(Templates() + "Screenplay.qmxt"));
}

// The second Instance call builds a new object, so the values seen here have passed through the
// stored record.
TEST_F(QMAppPrefsTest, ChangesReachTheStoreAtExitAndAreReadNextTime) {
    QMAppPrefs::Instance().SetRecentItemCount(9);
    QMAppPrefs::Instance().SetFirstLaunch(false);
    QMAppPrefs::Instance().SetCapitalizeFirstWord(false);
    QMAppPrefs::DestroyInstance();
    QMAppPrefs& next = QMAppPrefs::Instance();
    EXPECT_EQ(next.GetRecentItemCount(), 9);
    EXPECT_FALSE(next.GetFirstLaunch());
    EXPECT_FALSE(next.GetCapitalizeFirstWord());
    EXPECT_FALSE(next.GetCheckForUpdates());
}

// The lower-case name is not accepted as a match, while the exact name is found one folder further
// down.
TEST_F(QMAppPrefsTest, TheTemplateIsMatchedExactlyAtAnyDepth) {
    MakeTemplate("screenplay.qmxt");
    EXPECT_TRUE(QMAppPrefs::FindDefaultTemplate().IsEmpty());
    MakeTemplate("Film/Screenplay.qmxt");
    EXPECT_EQ(QMAppPrefs::FindDefaultTemplate().GetPath(), Templates() + "Film/Screenplay.qmxt");
}

TEST_F(QMAppPrefsTest, WithoutATemplatesFolderTheTemplateIsEmpty) {
    EXPECT_TRUE(QMAppPrefs::Instance().GetDefaultTemplate().IsEmpty());
}

TEST_F(QMAppPrefsTest, AStoredRecordWithoutATemplatePreferenceKeepsTheFoundTemplate) {
    MakeTemplate("Screenplay.qmxt");
    Store().CreateKey(kRoot);
    Store().SetValue(kRoot, "AppP", QMRegistryValue::Binary(qmtest::Hex(kDefaultRecord)));
    EXPECT_EQ(QMAppPrefs::Instance().GetDefaultTemplate().GetPath(), Templates() + "Screenplay.qmxt");
}

// Without an "AppP" record the stored template string is ignored and the search result stands.
TEST_F(QMAppPrefsTest, ATemplatePreferenceWithoutARecordIsNotRead) {
    MakeTemplate("Screenplay.qmxt");
    MakeTemplate("Stage.qmxt");
    QMPreference().SetString("Default Template", Templates() + "Stage.qmxt");
    EXPECT_EQ(QMAppPrefs::Instance().GetDefaultTemplate().GetPath(), Templates() + "Screenplay.qmxt");
    // With the record, the stored choice wins.
    QMAppPrefs::DestroyInstance();
    // The DestroyInstance before this wrote the record but also replaced "Default Template" with
    // the found Screenplay path, so the choice has to be set again.
    QMPreference().SetString("Default Template", Templates() + "Stage.qmxt");
    EXPECT_EQ(QMAppPrefs::Instance().GetDefaultTemplate().GetPath(), Templates() + "Stage.qmxt");
}

// A failed Read must leave the object as it was: the 7 set beforehand survives.
TEST_F(QMAppPrefsTest, AnUnknownTagReadsAsAbsentAndKeepsTheDefaults) {
    QMAppPrefs prefs;
    prefs.SetRecentItemCount(7);
    EXPECT_FALSE(QMPrefsDataStore::Instance()->Read(prefs, "XxxX"));
    EXPECT_EQ(prefs.GetRecentItemCount(), 7);
}

// A partly applied record would show 10 recent items (0a); the expected 4 shows that nothing read
// from it is kept.
TEST_F(QMAppPrefsTest, ADamagedRecordGivesTheDefaults) {
    Store().CreateKey(kRoot);
    // The body says 46 bytes but holds 6, of which the first says 10 recent items.
    Store().SetValue(kRoot, "AppP", QMRegistryValue::Binary(qmtest::Hex("00 00 00 2e 00 00 00 0a 00 00")));
    // The log goes to an empty sink while the damaged record is read, and the earlier sink is put
    // back afterwards.
    const auto old = QMLog::SetSink([](std::string_view) {});
    EXPECT_EQ(QMAppPrefs::Instance().GetRecentItemCount(), 4);
    QMLog::SetSink(old);
}

// These accessors are static and need no preferences object. A set value is in the store at once,
// as the text "false", with no DestroyInstance in between.
TEST_F(QMAppPrefsTest, TheTwoDirectSwitchesDefaultToOnAndGoStraightToTheStore) {
    EXPECT_TRUE(QMAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_TRUE(QMAppPrefs::GetReopenWorkspace());
    QMAppPrefs::SetNavigationKeysMimicWord(false);
    QMAppPrefs::SetReopenWorkspace(false);
    EXPECT_EQ(Store().GetValue(kRoot, "Navigation Keys Mimic Word"), QMRegistryValue::String("false"));
    EXPECT_FALSE(QMAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_FALSE(QMAppPrefs::GetReopenWorkspace());
}

}  // namespace
