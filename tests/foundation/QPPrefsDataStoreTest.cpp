/*
 * Checks how settings records pass through the data store into a registry file and back. A small
 * record object is written under a four-letter tag and the stored bytes are compared with the
 * expected hex, or bytes are planted in the store first and read back through the record object.
 * Each test has a registry file in its own temporary folder, so no value carries over from one
 * test to the next.
 */
#include "QPPrefsDataStore.h"

#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"
#include "QMRegistryStore.h"
#include "QMStreamObject.h"
#include "QMTestSupport.h"
#include "QPRegistryStreamIMP.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPrefsRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// Writes `fields` integers, reads as many as the record holds.
struct Settings : QMStreamObject {
    explicit Settings(int fieldCount = 2) : fields(fieldCount) {}
    void Read(QMIStream& in) override {
        for (auto& v : values) in.ReadInt32(v);
        in.ReadBool(flag);
    }
    void Write(QMOStream& out) const override {
        for (int i = 0; i < fields; ++i) out.WriteInt32(values[i]);
        out.WriteBool(flag);
    }
    int fields;
    int32_t values[2] = {4, 5};
    bool flag = true;
};

class QPPrefsDataStoreTest : public testing::Test {
protected:
    std::optional<QMRegistryValue> Stored(std::string_view tag) { return fStore.GetValue(kPrefsRoot, tag); }

    // The order of these three matters: the store takes its path from the folder and the data
    // object is built on the store, and members are built in the order they are declared.
    qmtest::TempDir fDir;
    QMRegistryStore fStore{fDir.Path() / "registry.conf"};
    QPPrefsDataStore fData{fStore};
};

TEST_F(QPPrefsDataStoreTest, StoresExactlyTheRecordAsABinaryValue) {
    Settings s;
    s.values[0] = 0x01020304;
    fData.Write(s, "ChrT");
    ASSERT_TRUE(Stored("ChrT"));
    EXPECT_EQ(Stored("ChrT")->type, QMRegistryType::Binary);
    // The first four bytes count what follows, high byte first: two integers of 4 bytes and a flag
    // of 2 make 10, or 0a. The second integer is the default 5.
    EXPECT_EQ(qmtest::ToHex(Stored("ChrT")->bytes), "00 00 00 0a 01 02 03 04 00 00 00 05 00 01");
    // The first write also made the root key.
    EXPECT_TRUE(fStore.KeyExists(kPrefsRoot));
}

// A settings file that cannot be read is not replaced, and the writer of a
// record learns that it did not reach the file.
TEST_F(QPPrefsDataStoreTest, AWriteThatDoesNotReachTheFileSaysSo) {
    std::filesystem::create_directory(fStore.GetFilePath());  // a folder in its place
    const auto old = QMLog::SetSink([](std::string_view) {});
    Settings s;
    EXPECT_EQ(fData.Write(s, "ChrT"), QMSettingsStatus::kNotSaved);
    QMLog::SetSink(old);
    EXPECT_TRUE(std::filesystem::is_directory(fStore.GetFilePath()));
    std::filesystem::remove(fStore.GetFilePath());
    // With the folder gone, the same store object can save again. The second store opened on the
    // path shows that the value is in the file and not only in memory.
    EXPECT_EQ(fData.Write(s, "ChrT"), QMSettingsStatus::kSaved);
    EXPECT_TRUE(QMRegistryStore(fStore.GetFilePath()).GetValue(kPrefsRoot, "ChrT"));
}

TEST_F(QPPrefsDataStoreTest, AnAbsentTagReadsFalseAndKeepsDefaultsWithoutTouchingTheFile) {
    Settings s;
    s.values[0] = 99;
    EXPECT_FALSE(fData.Read(s, "Nope"));
    EXPECT_EQ(s.values[0], 99);
    EXPECT_FALSE(std::filesystem::exists(fStore.GetFilePath()));
}

TEST_F(QPPrefsDataStoreTest, AShorterRecordReplacesTheWholeValue) {
    fData.Write(Settings(2), "StrT");
    fData.Write(Settings(0), "StrT");
    // Only the flag is left, so the length is 2 and nothing of the earlier 14 bytes remains.
    EXPECT_EQ(qmtest::ToHex(Stored("StrT")->bytes), "00 00 00 02 00 01");
}

TEST_F(QPPrefsDataStoreTest, ANewerRecordWithMoreFieldsReadsItsKnownFields) {
    // Stored by a writer that adds an unknown 32-bit field after ours.
    fStore.CreateKey(kPrefsRoot);
    // The length 0e is 14: 4 + 4 + 2 for the known fields and 4 for the extra one.
    fStore.SetValue(kPrefsRoot, "SprT",
                    QMRegistryValue::Binary(qmtest::Hex("00 00 00 0e  00 00 00 07 00 00 00 08 00 00  ff ff ff ff")));
    Settings s;
    EXPECT_TRUE(fData.Read(s, "SprT"));
    EXPECT_EQ(s.values[0], 7);
    EXPECT_EQ(s.values[1], 8);
    EXPECT_FALSE(s.flag);
}

TEST_F(QPPrefsDataStoreTest, ADamagedValueGivesFalseAndAWarningNotAnException) {
    fStore.CreateKey(kPrefsRoot);
    std::vector<std::string> log;
    const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
    // In turn: a length of 64 with 2 bytes after it, too few bytes to hold a length, and the
    // largest signed 32-bit length with 1 byte after it.
    for (const char* hex : {"00 00 00 40 00 00", "00 00", "7f ff ff ff 01"}) {
        fStore.SetValue(kPrefsRoot, "LorT", QMRegistryValue::Binary(qmtest::Hex(hex)));
        Settings s;
        EXPECT_FALSE(fData.Read(s, "LorT")) << hex;
    }
    QMLog::SetSink(old);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(QPPrefsDataStoreTest, AValueOfAnotherTypeReadsAsNone) {
    fStore.CreateKey(kPrefsRoot);
    fStore.SetValue(kPrefsRoot, "ScrT", QMRegistryValue::String("not binary"));
    Settings s;
    EXPECT_FALSE(fData.Read(s, "ScrT"));
}

TEST_F(QPPrefsDataStoreTest, TheBackEndStoresOnlyWhatWasWritten) {
    { QPRegistryStreamIMP imp("CarT", fStore); EXPECT_EQ(imp.GetLength(), 0); }
    EXPECT_FALSE(std::filesystem::exists(fStore.GetFilePath()));
    {
        QPRegistryStreamIMP imp("CarT", fStore);
        imp.Write("abcdef", 6);
    }
    // Looked up only after the block above has closed, so the stream back end is already
    // destroyed.
    EXPECT_EQ(Stored("CarT"), QMRegistryValue::Binary("abcdef"));
    {
        // Emptying the block does not empty the value.
        QPRegistryStreamIMP imp("CarT", fStore);
        EXPECT_EQ(imp.GetLength(), 6);
        imp.SetLength(0);
    }
    EXPECT_EQ(Stored("CarT"), QMRegistryValue::Binary("abcdef"));
}

}  // namespace
