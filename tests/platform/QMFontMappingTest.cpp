// Font mapping against a font table of our own: which fonts count as
// installed decides every answer, and an entry whose substitute is missing
// leaves the table and the stored settings.

#include "QMFontMappingMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QMFontTable.h"
#include "QMRegistryStore.h"
#include "QMSettingsTags.h"
#include "QMPrefsDataStore.h"
#include "QPPrefsDataStore.h"
#include "QMTestSupport.h"

namespace {

using qmtest::Hex;

// The program's font table lists these families while it lives.
class InstalledFonts {
public:
    explicit InstalledFonts(std::vector<std::string> names) {
        QMFontTable::SetSource([names] {
            std::vector<QMFontTable::Entry> entries;
            for (const std::string& name : names) entries.push_back({name, 0});
            return entries;
        });
    }
    ~InstalledFonts() { QMFontTable::SetSource(nullptr); }
};

TEST(QMFontMapping, TheFiveCases) {
    const struct {
        const char* what;
        std::vector<std::string> installed;
        const char* name;
        const char* mapped;
        size_t tableAfter;
    } cases[] = {
        {"courier in lower case goes through the table", {"Courier Quillmate"}, "courier", "Courier Quillmate", 5},
        {"Courier without the program's font", {"Courier New"}, "Courier", "Courier New", 5},
        {"Geneva with its substitute", {"Times New Roman"}, "Geneva", "Times New Roman", 5},
        {"Geneva without it drops the entry", {"Arial"}, "Geneva", "Courier Quillmate", 4},
        {"an installed font stays, entry or not", {"Times"}, "Times", "Times", 5},
        {"Courier with the program's font", {"Courier Quillmate"}, "Courier", "Courier Quillmate", 5},
        {"an unknown name", {"Arial"}, "Garamond", "Courier Quillmate", 5},
    };
    for (const auto& c : cases) {
        InstalledFonts fonts(c.installed);
        QMFontMappingMgr mapping;
        EXPECT_EQ(mapping.MapFontName(c.name), c.mapped) << c.what;
        EXPECT_EQ(mapping.GetTable().size(), c.tableAfter) << c.what;
    }
}

TEST(QMFontMapping, AnUninstalledSubstituteIsNotLookedUpAgain) {
    // "Quillmate Heavy" maps to "Courier Quillmate", which is missing: the
    // entry goes and the answer is the program's font all the same.
    InstalledFonts fonts({"Arial"});
    QMFontMappingMgr mapping;
    EXPECT_EQ(mapping.MapFontName("Quillmate Heavy"), "Courier Quillmate");
    EXPECT_EQ(mapping.GetTable().size(), 4u);
    EXPECT_EQ(mapping.MapFontName("Quillmate Heavy"), "Courier Quillmate");
}

class QMFontMappingStoreTest : public testing::Test {
protected:
    void SetUp() override {
        QMRegistryStore::ResetDefault();
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    void TearDown() override {
        QMPrefsDataStore::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    qmtest::TempDir fConfig;
    qmtest::ScopedEnv fConfigHome{"XDG_CONFIG_HOME", fConfig.Folder()};
};

TEST_F(QMFontMappingStoreTest, ADroppedEntryIsGoneFromTheStoredTable) {
    InstalledFonts fonts({"Arial"});
    QMFontMappingMgr mapping;
    mapping.MapFontName("Geneva");
    ASSERT_EQ(mapping.SaveToPreferences(), QMSettingsStatus::kSaved);
    // The settings record (its length), the count, then each entry as a
    // record of two strings, written out by hand: four entries, no Geneva.
    const std::string expected =
        Hex("00 00 00 a4 00 00 00 04") +                                                          //
        Hex("00 00 00 20 00 00 00 07") + "Courier" + Hex("00 00 00 11") + "Courier Quillmate" +   //
        Hex("00 00 00 1c 00 00 00 05") + "Times" + Hex("00 00 00 0f") + "Times New Roman" +        //
        Hex("00 00 00 28 00 00 00 0f") + "Quillmate Heavy" + Hex("00 00 00 11") + "Courier Quillmate" +
        Hex("00 00 00 2c 00 00 00 13") + "VTScreenplayCourier" + Hex("00 00 00 11") + "Courier Quillmate";
    QMRegistryStore::ResetDefault();
    const auto stored = QMRegistryStore::Default().GetValue("SOFTWARE\\Quillmate\\Quillmate\\9.0", "FmaP");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes, expected);
    // Read back, it is the same table.
    QMFontMappingMgr again;
    again.LoadFromPreferences();
    EXPECT_EQ(again.GetTable(), mapping.GetTable());
}

TEST(QMFontTable, LooksUpExactlyAndSortsWithoutCase) {
    const QMFontTable table({{"courier prime", 0x30}, {"Arial", 0x20}, {"Courier Prime", 0x30}, {"Zapf", 0}});
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetEntry(0)->name, "Arial");
    EXPECT_EQ(table.GetEntry(3)->name, "Zapf");
    EXPECT_EQ(table.GetEntry(4), nullptr);
    EXPECT_EQ(table.GetEntry(-1), nullptr);
    EXPECT_TRUE(table.HasFont("Courier Prime"));
    EXPECT_EQ(table.GetEntry(table.IndexOf("Courier Prime"))->name, "Courier Prime");
    EXPECT_FALSE(table.HasFont("COURIER PRIME"));
    EXPECT_FALSE(table.HasFont("Courier"));
    EXPECT_EQ(QMFontTable().IndexOf("Arial"), -1);
    EXPECT_TRUE(QMFontTable::CompareFontNames("Courier", "Courier New"));
    EXPECT_TRUE(QMFontTable::CompareFontNames("arial", "Courier"));
}

}  // namespace
