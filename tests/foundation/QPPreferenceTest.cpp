/*
 * Tests the settings layer from the typed calls on QMPreference down to the registry file and the
 * secret store. Values are written under one root key, and the tests then look at the result from
 * another side: through the store, through the file's text, or through a second preference over a
 * fresh store. A read starts from the caller's value, and much of what is checked is when that
 * value is kept, cleared or replaced. The password takes its own path to the secret store.
 */
#include "QPPreference.h"

#include "QMColor.h"
#include "QMDirectorySpec.h"
#include "QMFileSpec.h"
#include "QMFontSpec.h"
#include "QMPreference.h"
#include "QMRect.h"
#include "QMLog.h"
#include "QMRegistryDisk.h"
#include "QMRegistryStore.h"
#include "QMSecretStore.h"
#include "QMTestSupport.h"
#include "QPDirectorySpec.h"
#include "QPFileSystemFactory.h"

#include <gtest/gtest.h>

namespace {

// Key paths are joined with a backslash; the tests reach subkeys by adding one and a name to this
// root.
constexpr const char* kPreferenceRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

class QPPreferenceTest : public testing::Test {
protected:
    // A secret store of the test's own stands in for the desktop keyring:
    // it outlives the settings stores, as the keyring outlives a run.
    void SetUp() override {
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        auto keyring = std::make_unique<QMMemorySecretStore>();
        // The pointer is taken before the move and is to be used until TearDown installs null
        // instead.
        fKeyring = keyring.get();
        QMSecretStore::Install(std::move(keyring));
    }
    void TearDown() override {
        QMFileSystemFactory::DestroyInstance();
        QMSecretStore::Install(nullptr);
    }
    // A preference over a fresh store on the same file, as a later run sees it.
    QMPreference NextRun() {
        // Held by the fixture so that the store lives as long as the preference returned. A second
        // call replaces it, so an earlier preference must no longer be used.
        fNextStore = std::make_unique<QMRegistryStore>(File());
        return QMPreference(std::make_shared<QPPreference>(kPreferenceRoot, *fNextStore));
    }
    std::filesystem::path File() const { return fDir.Path() / "registry.conf"; }

    // The order of these fields matters: File() reads fDir while fStore is being initialised, and
    // fPref is built over fStore.
    qmtest::TempDir fDir;
    QMRegistryStore fStore{File()};
    QMPreference fPref{std::make_shared<QPPreference>(kPreferenceRoot, fStore)};
    std::unique_ptr<QMRegistryStore> fNextStore;
    QMMemorySecretStore* fKeyring = nullptr;
};

TEST_F(QPPreferenceTest, OnAnEmptyStoreEveryReadKeepsItsDefault) {
    int32_t i = 7;
    bool b = true;
    std::string s = "default";
    QMColor c(1, 2, 3);
    QMRect r(1, 2, 3, 4);
    QMFontSpec f("Courier", 12, 0, QMColor(), QMColor(), 0, 0);
    const QMFontSpec fontBefore = f;
    std::map<std::string, std::string> set{{"k", "v"}};
    QMDirectorySpec d;
    QMFileSpec file;
    fPref.GetInt("I", i);
    fPref.GetBool("B", b);
    fPref.GetString("S", s);
    fPref.GetColor("C", c);
    fPref.GetRect("R", r);
    fPref.GetFont("F", f);
    fPref.EnumerateValues("Set", set);
    fPref.GetDirectorySpec("D", d);
    fPref.GetFileSpec("File", file);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "default");
    EXPECT_EQ(c, QMColor(1, 2, 3));
    EXPECT_EQ(r, QMRect(1, 2, 3, 4));
    EXPECT_EQ(f, fontBefore);
    EXPECT_EQ(set, (std::map<std::string, std::string>{{"k", "v"}}));
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_FALSE(fPref.Exists("I"));
    // Reading alone must not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(QPPreferenceTest, EveryTypeRoundTripsThroughTheFileAndNamesIgnoreCase) {
    // The first write creates the root key: nothing is silently dropped.
    fPref.SetInt("Backup Maximum Files", -50);
    fPref.SetBool("Ruler Shown", false);
    // Bytes above 0x7F that are not valid UTF-8 have to come back unchanged.
    fPref.SetString("Name", "Caf\xE9 \x93quoted\x94");
    // The components have equal high and low bytes, such as 0x8080, because a stored colour keeps
    // one byte of each.
    fPref.SetColor("Color", QMColor(0xFFFF, 0x8080, 0x0101));
    fPref.SetRect("NSWindow Frame Navigator", QMRect(-10, 20, 640, 480));
    fPref.SetFont("Font", QMFontSpec("Courier Prime", 12, 3, QMColor(0, 0, 0xFFFF), QMColor(0xFFFF, 0xFFFF, 0xFFFF), 5, 6));
    fPref.ReplaceValues("Set", {{"alpha", "one"}, {"beta", ""}});

    QMPreference next = NextRun();
    int32_t i = 0;
    bool b = true;
    std::string s;
    QMColor c;
    QMRect r;
    // Starts with 9 and 9 where the stored font had 5 and 6, to show that those two are not read
    // back.
    QMFontSpec f("", 0, 0, QMColor(), QMColor(), 9, 9);
    std::map<std::string, std::string> set;
    next.GetInt("BACKUP maximum FILES", i);
    next.GetBool("ruler shown", b);
    next.GetString("name", s);
    next.GetColor("COLOR", c);
    next.GetRect("nswindow frame navigator", r);
    next.GetFont("font", f);
    next.EnumerateValues("SET", set);
    EXPECT_EQ(i, -50);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "Caf\xE9 \x93quoted\x94");
    EXPECT_EQ(c, QMColor(0xFFFF, 0x8080, 0x0101));
    EXPECT_EQ(r, QMRect(-10, 20, 640, 480));
    // The font keeps the custom and adornment styles it had; the rest is stored.
    EXPECT_EQ(f, QMFontSpec("Courier Prime", 12, 3, QMColor(0, 0, 0xFFFF), QMColor(0xFFFF, 0xFFFF, 0xFFFF), 9, 9));
    EXPECT_EQ(set, (std::map<std::string, std::string>{{"alpha", "one"}, {"beta", ""}}));
    EXPECT_TRUE(next.Exists("NAME"));
    // A rectangle is a subkey rather than a value; Exists answers for both.
    EXPECT_TRUE(next.Exists("nswindow FRAME navigator"));
}

TEST_F(QPPreferenceTest, ColoursKeepOnlyTheHighByteOfEachComponent) {
    // 0xABCD is stored as 0xAB and read back as 0xABAB, and 0x00FF becomes 0. The stored number
    // holds red in its lowest byte, then green, then blue: 0x00AB12.
    fPref.SetColor("C", QMColor(0x1234, 0xABCD, 0x00FF));
    QMColor c;
    fPref.GetColor("C", c);
    EXPECT_EQ(c, QMColor(0x1212, 0xABAB, 0x0000));
    EXPECT_EQ(fStore.GetValue(kPreferenceRoot, "C"), QMRegistryValue::Integer(0x00AB12));
}

TEST_F(QPPreferenceTest, ValuesOfTheWrongKindLeaveTheOutputAloneOrEmpty) {
    fStore.CreateKey(std::string(kPreferenceRoot) + "\\OnlyAKey");
    fStore.SetValue(kPreferenceRoot, "Text", QMRegistryValue::String("12"));
    fStore.SetValue(kPreferenceRoot, "Number", QMRegistryValue::Integer(12));
    fStore.SetValue(kPreferenceRoot, "Capital", QMRegistryValue::String("True"));
    fStore.SetValue(kPreferenceRoot, "One", QMRegistryValue::String("1"));
    // A text of exactly the limit is already too long, as the loop below shows.
    fStore.SetValue(kPreferenceRoot, "Long", QMRegistryValue::String(std::string(QPPreference::kMaxStringLength, 'x')));
    // The length is given because the constructor would otherwise stop at the zero byte. Reading
    // back cuts the text there, giving "ab".
    fStore.SetValue(kPreferenceRoot, "Nul", QMRegistryValue::String(std::string("ab\0cd", 5)));
    int32_t i = 5;
    fPref.GetInt("Text", i);
    EXPECT_EQ(i, 5);
    bool b = false;
    // Neither "True" nor "1" is read as true.
    fPref.GetBool("Capital", b);
    fPref.GetBool("One", b);
    EXPECT_FALSE(b);
    // GetString differs from the other reads here: a name that exists but holds no usable text
    // empties the output, whereas an absent name leaves it alone, as the empty-store test shows.
    for (const char* name : {"Number", "OnlyAKey", "Long"}) {
        std::string s = "before";
        fPref.GetString(name, s);
        EXPECT_EQ(s, "") << name;
    }
    std::string s;
    fPref.GetString("Nul", s);
    EXPECT_EQ(s, "ab");
    // A rectangle missing one of its values is not pieced together.
    const std::string rect = std::string(kPreferenceRoot) + "\\R";
    fStore.CreateKey(rect);
    for (const char* name : {"X Position", "Y Position", "Width"}) fStore.SetValue(rect, name, QMRegistryValue::Integer(1));
    QMRect r(9, 9, 9, 9);
    fPref.GetRect("R", r);
    EXPECT_EQ(r, QMRect(9, 9, 9, 9));
}

TEST_F(QPPreferenceTest, FilesAndFoldersAreStoredByPath) {
    const auto folder = QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(fDir.Folder()));
    const auto file = QMFileSpec::QMFileSpecInDirectory(folder, "Screenplay.qmxt");
    fPref.SetFileSpec("Default Template", file);
    fPref.SetDirectorySpec("Documents Folder", folder);
    // Folder() ends in a separator, so the file name is appended directly.
    EXPECT_EQ(fStore.GetValue(kPreferenceRoot, "Default Template"), QMRegistryValue::String(fDir.Folder() + "Screenplay.qmxt"));

    QMFileSpec readFile;
    QMDirectorySpec readFolder;
    fPref.GetFileSpec("Default Template", readFile);
    fPref.GetDirectorySpec("Documents Folder", readFolder);
    EXPECT_EQ(readFile.GetPath(), file.GetPath());
    EXPECT_EQ(readFile.GetName(), "Screenplay.qmxt");
    EXPECT_EQ(readFolder.GetPath(), folder.GetPath());

    // A stored folder that has gone away, or a path that names no file,
    // leaves the caller's value.
    fPref.SetString("Documents Folder", fDir.Folder() + "gone/");
    fPref.SetString("Default Template", fDir.Folder());
    QMDirectorySpec kept = folder;
    QMFileSpec keptFile = file;
    fPref.GetDirectorySpec("Documents Folder", kept);
    fPref.GetFileSpec("Default Template", keptFile);
    EXPECT_EQ(kept.GetPath(), folder.GetPath());
    EXPECT_EQ(keptFile.GetPath(), file.GetPath());
}

TEST_F(QPPreferenceTest, DeletingAndReplacing) {
    fPref.SetRect("Frame", QMRect(1, 2, 3, 4));
    // The same call removes a whole subkey or a plain value, and the case of the name does not
    // matter.
    fPref.DeleteValue("frame");
    EXPECT_FALSE(fStore.KeyExists(std::string(kPreferenceRoot) + "\\Frame"));
    fPref.SetInt("N", 1);
    fPref.DeleteValue("n");
    EXPECT_FALSE(fPref.Exists("N"));

    fPref.ReplaceValues("Set", {{"old", "1"}, {"gone", "2"}});
    // Replacing with nothing clears the entries but leaves the key in place.
    fPref.ReplaceValues("Set", {});
    EXPECT_TRUE(fStore.KeyExists(std::string(kPreferenceRoot) + "\\Set"));
    EXPECT_TRUE(fStore.GetValues(std::string(kPreferenceRoot) + "\\Set").empty());
}

TEST_F(QPPreferenceTest, EnumerationSkipsValuesThatAreNotEntriesAndKeepsEarlierEntries) {
    const std::string set = std::string(kPreferenceRoot) + "\\Set";
    fStore.CreateKey(set);
    fStore.SetValue(set, "number", QMRegistryValue::Integer(3));
    // As with plain strings, reaching the limit is already too long, for the text here and for the
    // name below.
    fStore.SetValue(set, "long", QMRegistryValue::String(std::string(QPPreference::kMaxSetTextLength, 'x')));
    fStore.SetValue(set, std::string(QPPreference::kMaxSetNameLength, 'n'), QMRegistryValue::String("long name"));
    fStore.SetValue(set, "kept", QMRegistryValue::String("stored"));
    fStore.SetValue(set, "after", QMRegistryValue::String("still read"));
    // An entry the caller already has wins over the stored one of the same name.
    std::map<std::string, std::string> values{{"kept", "mine"}};
    fPref.EnumerateValues("Set", values);
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"kept", "mine"}, {"after", "still read"}}));
}

TEST_F(QPPreferenceTest, WritesSayWhetherTheyReachedTheFile) {
    EXPECT_EQ(fPref.SetInt("Backup Maximum Files", 20), QMSettingsStatus::kSaved);
    // Too large to be a settings file: it is neither read nor replaced.
    qmtest::WriteFile(File(), std::string(QMRegistryDisk::kMaxFileSize + 1, ';'));
    // Swallows the log messages of the failing writes; the old sink goes back below. The
    // expectations in between are non-fatal, so that line is reached.
    const auto old = QMLog::SetSink([](std::string_view) {});
    // The store saved to this file a moment ago, so a write must look at the file as it is now and
    // not rely on what was loaded before.
    EXPECT_EQ(fPref.SetInt("Backup Maximum Files", 30), QMSettingsStatus::kNotSaved);
    EXPECT_EQ(fPref.SetRect("Frame", QMRect(1, 2, 3, 4)), QMSettingsStatus::kNotSaved);
    EXPECT_EQ(fPref.SetBool("Ruler Shown", false), QMSettingsStatus::kNotSaved);
    QMLog::SetSink(old);
    EXPECT_EQ(std::filesystem::file_size(File()), static_cast<uintmax_t>(QMRegistryDisk::kMaxFileSize + 1));
}

TEST_F(QPPreferenceTest, TheCloudPasswordGoesToTheKeyringNeverToTheFile) {
    fPref.SetString("Tarnbeck Username", "writer");
    fPref.SetString("Tarnbeck Password", "s3cret!");
    std::string password;
    fPref.GetString("Tarnbeck Password", password);
    EXPECT_EQ(password, "s3cret!");
    EXPECT_TRUE(fPref.Exists("tarnbeck password"));
    EXPECT_EQ(qmtest::ReadFile(File()).find("s3cret"), std::string::npos);
    // Checked apart from the file, so that the password is not sitting in the store waiting for a
    // later save.
    EXPECT_FALSE(fStore.ValueExists(kPreferenceRoot, "Tarnbeck Password"));
    EXPECT_EQ(fKeyring->Get("Tarnbeck Password"), "s3cret!");

    // After a restart the automatic sign-in finds both again.
    std::string user, again;
    QMPreference next = NextRun();
    // The keyring is the same object in both runs; the user name has to come from the file.
    next.GetString("Tarnbeck Username", user);
    next.GetString("Tarnbeck Password", again);
    EXPECT_EQ(user, "writer");
    EXPECT_EQ(again, "s3cret!");

    // Deleting has to reach the secret store as well, or Exists would still find the password
    // there.
    fPref.DeleteValue("Tarnbeck Password");
    EXPECT_FALSE(fPref.Exists("Tarnbeck Password"));

    // One left in the file by hand is neither read nor kept.
    fStore.SetValue(kPreferenceRoot, "Tarnbeck Password", QMRegistryValue::String("old"));
    std::string read = "none";
    fPref.GetString("Tarnbeck Password", read);
    EXPECT_EQ(read, "none");
    // Saving a new password also removes the plain entry left in the store.
    fPref.SetString("Tarnbeck Password", "new");
    EXPECT_FALSE(fStore.ValueExists(kPreferenceRoot, "Tarnbeck Password"));
}

}  // namespace
