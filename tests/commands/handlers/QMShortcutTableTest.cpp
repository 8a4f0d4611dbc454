// The keyboard shortcut table in the settings: its exact bytes, reading a
// blob written by hand, the menu texts, and blobs that must not be taken.

#include "QMShortcutTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "QMCommandIDs.h"
#include "QMLogCapture.h"
#include "QMRegistryStore.h"
#include "QMSettingsTags.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"

namespace {

// Turns a commented hex listing into bytes. Text from a '#' onwards is cut; a line without one is
// kept whole, since find then gives npos. The added space keeps the last byte of a line apart from
// the first of the next.
std::string ShortcutFixture(const char* name) {
    std::istringstream lines(qmtest::ReadFile(qmtest::Fixture(std::string("shortcuts/") + name)));
    std::string hex;
    for (std::string line; std::getline(lines, line);) hex += line.substr(0, line.find('#')) + " ";
    return qmtest::Hex(hex);
}

// The settings in memory, with the "Shct" value given.
struct Settings {
    QMRegistryStore store{""};
    void PutShortcuts(const std::string& bytes) {
        store.CreateKey(QPPreferencesFactory::kRootKeyPath);
        store.SetValue(QPPreferencesFactory::kRootKeyPath, QMSettingsTags::kShortcuts, QMRegistryValue::Binary(bytes));
    }
    std::string Shortcuts() {
        const auto value = store.GetValue(QPPreferencesFactory::kRootKeyPath, QMSettingsTags::kShortcuts);
        return value ? value->bytes : "<none>";
    }
};

constexpr int32_t kSave = QMCommandIDs::kSave;
// Ctrl+S and F12 carry the same command, which lets the tests tell which of two shortcuts a menu
// shows.
const QMShortcut kCtrlS{QMShortcutFlags::kVirtualKey | QMShortcutFlags::kControl, 'S', uint16_t(kSave)};
const QMShortcut kF12{QMShortcutFlags::kVirtualKey, 0x7B, uint16_t(kSave)};

}  // namespace

TEST(QMShortcutTable, AnEmptyTableSavesAsItsEightBytes) {
    Settings settings;
    ASSERT_TRUE(QMShortcutTable().SaveToRegistry(settings.store));
    EXPECT_EQ(qmtest::ToHex(settings.Shortcuts()), qmtest::ToHex(ShortcutFixture("empty-table.hex")));
}

TEST(QMShortcutTable, AHandMadeTwoRecordBlobLoadsAndTheUndoMenuShowsTheLast) {
    Settings settings;
    settings.PutShortcuts(ShortcutFixture("two-records.hex"));
    // Starts with Ctrl+S so the load can be seen to replace the table: afterwards there are two
    // entries and the first key is 'Z', where appending would give three.
    QMShortcutTable table({kCtrlS});
    ASSERT_TRUE(table.LoadFromRegistry(settings.store));
    ASSERT_EQ(table.GetShortcuts().size(), 2u);
    EXPECT_EQ(table.GetShortcuts()[0].key, 'Z');
    EXPECT_EQ(table.GetShortcutText(QMCommandIDs::kUndo), "Alt+Backspace");
    EXPECT_EQ(table.AppendShortcutText("&Undo", QMCommandIDs::kUndo), "&Undo\tAlt+Backspace");
    // Saved again, the table is the same bytes.
    ASSERT_TRUE(table.SaveToRegistry(settings.store));
    EXPECT_EQ(settings.Shortcuts(), ShortcutFixture("two-records.hex"));
}

TEST(QMShortcutTable, AnyOtherCommandShowsItsFirstShortcutAndNoneWithout) {
    // F12 stands first, so it is the one shown for Save. Undo, in the test above, is the exception
    // that shows its last.
    const QMShortcutTable table({kF12, kCtrlS});
    EXPECT_EQ(table.AppendShortcutText("&Save", kSave), "&Save\tF12");
    // No entry has this command id, so the text comes back unchanged, without even a tab.
    EXPECT_EQ(table.AppendShortcutText("&Print...", 57607), "&Print...");
    EXPECT_EQ(QMShortcutTable::HotKeyText({QMShortcutFlags::kVirtualKey | QMShortcutFlags::kControl |
                                               QMShortcutFlags::kShift,
                                           0x2E, 1}),
              "Ctrl+Shift+Del");
}

TEST(QMShortcutTable, MoreThanAShortCountOfRecordsRoundTrips) {
    QMShortcutTable table(std::vector<QMShortcut>(0x10000, kF12));
    const std::string blob = table.ToBlob();
    // A count of 0x10000 is one more than 16 bits can hold. The count field at byte 6 is therefore
    // ff ff, followed by the real count in four bytes, lowest first: 00 00 01 00.
    EXPECT_EQ(qmtest::ToHex(blob.substr(6, 6)), "ff ff 00 00 01 00");
    QMShortcutTable read;
    ASSERT_EQ(read.FromBlob(blob), QMShortcutBlob::kLoaded);
    EXPECT_EQ(read.GetShortcuts().size(), 0x10000u);
}

namespace {

struct BadBlob {
    // Also becomes the last part of the test's name through the lambda below, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    std::string bytes;
    QMShortcutBlob status;
};

class QMShortcutTableBadBlob : public testing::TestWithParam<BadBlob> {};

}  // namespace

TEST_P(QMShortcutTableBadBlob, KeepsTheShortcutsItHadAndLogsWhy) {
    Settings settings;
    settings.PutShortcuts(GetParam().bytes);
    QMShortcutTable table({kCtrlS});
    // FromBlob runs on a temporary copy, so table still holds just Ctrl+S for the load below. The
    // status is checked here because LoadFromRegistry only tells success from failure. Capturing
    // starts afterwards, so the single line expected comes from the load alone.
    EXPECT_EQ(QMShortcutTable(table).FromBlob(GetParam().bytes), GetParam().status);
    const QMLogCapture log;
    EXPECT_FALSE(table.LoadFromRegistry(settings.store));
    EXPECT_EQ(table.GetShortcuts(), std::vector<QMShortcut>{kCtrlS});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("keyboard shortcuts"), std::string::npos);
}

// The first two blobs are complete but have a wrong mark or version; the other three end before
// the data they announce, in the header, among the records, or right after a huge count.
INSTANTIATE_TEST_SUITE_P(
    Blobs, QMShortcutTableBadBlob,
    testing::Values(BadBlob{"WrongMagic", qmtest::Hex("4d 41 43 53 01 00 00 00"), QMShortcutBlob::kWrongMagic},
                    BadBlob{"NewerVersion", qmtest::Hex("4d 41 43 52 02 00 00 00"), QMShortcutBlob::kOtherVersion},
                    BadBlob{"CutInTheHeader", qmtest::Hex("4d 41 43 52 01"), QMShortcutBlob::kTruncated},
                    BadBlob{"CutInARecord", qmtest::Hex("4d 41 43 52 01 00 02 00 09 00 5a 00 2b e1 11 00"),
                            QMShortcutBlob::kTruncated},
                    BadBlob{"CountPromisesMore", qmtest::Hex("4d 41 43 52 01 00 ff ff ff ff ff ff"),
                            QMShortcutBlob::kTruncated}),
    [](const testing::TestParamInfo<BadBlob>& info) { return std::string(info.param.name); });

TEST(QMShortcutTable, AMissingValueLoadsNothingAndLogsNothing) {
    // Neither the key nor the value is created here. The load returns false as it does for a bad
    // blob, but absent settings are an ordinary state, so the log stays empty and the shortcuts
    // are kept.
    Settings settings;
    QMShortcutTable table({kCtrlS});
    const QMLogCapture log;
    EXPECT_FALSE(table.LoadFromRegistry(settings.store));
    EXPECT_EQ(table.GetShortcuts().size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}
