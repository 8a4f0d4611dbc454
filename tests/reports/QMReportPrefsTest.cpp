// The report preferences in the settings: kept across a restart, read
// from records written by hand, and edited through the dialog models.

#include <gtest/gtest.h>

#include "QMReportDialog.h"
#include "QMReportPrefs.h"
#include "QMSettingsTags.h"
#include "ReportFixture.h"

namespace {

// Four bytes, the highest first: 5000 is 0x1388 and becomes 00 00 13 88. The braces build the
// string from single characters, so zero bytes are kept.
std::string Int32(uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
// The length comes first and no terminator follows: "Page" is 00 00 00 04 and then its four
// letters.
std::string String(const std::string& s) { return Int32(static_cast<uint32_t>(s.size())) + s; }
// The length counts the body without its own four bytes. Record(String("Courier")) has a body of 4
// + 7 = 11 bytes and is 15 bytes long, which is then the length a surrounding record states.
std::string Record(const std::string& body) { return Int32(static_cast<uint32_t>(body.size())) + body; }
// A flag takes two bytes, the high one zero.
std::string Bool(bool b) { return {'\0', static_cast<char>(b ? 1 : 0)}; }

// Puts raw bytes where the preferences look for them. They are read when a preferences object is
// constructed, so a test has to call this first.
void Store(std::string_view tag, const std::string& bytes) {
    QMRegistryStore& store = QMRegistryStore::Default();
    store.CreateKey(QPPreferencesFactory::kRootKeyPath);
    store.SetValue(QPPreferencesFactory::kRootKeyPath, tag, QMRegistryValue::Binary(bytes));
}

// The marker text tells a value that was never written from one that is empty.
std::string Stored(std::string_view tag) {
    const auto value = QMRegistryStore::Default().GetValue(QPPreferencesFactory::kRootKeyPath, tag);
    return value ? value->bytes : "<none>";
}

class ReportPrefsTest : public testing::Test {
protected:
    ReportSettings settings;
};

TEST_F(ReportPrefsTest, ChoicesLastAcrossARestart) {
    {
        // Both objects write their choices when this block ends, which has to happen before the
        // store is reset below.
        QMCastReportPrefs cast;
        EXPECT_EQ(cast.SortBy, "Name, A to Z");
        cast.SortBy = "Total scenes ascending";
        cast.ShowNonSpeakingScenes = false;
        cast.SetFontName("Courier New");
        QMScriptNoteReportPrefs notes;
        notes.ExcludedTypes = {"Idea"};
        notes.HiddenColumns = {"Page"};
        notes.SortBy = "Page";
    }
    // The settings file read again, as the next run of the program does.
    QMRegistryStore::ResetDefault();
    QMCastReportPrefs cast;
    EXPECT_EQ(cast.SortBy, "Total scenes ascending");
    EXPECT_FALSE(cast.ShowNonSpeakingScenes);
    // Was not changed above, so it shows that one flag's false does not spill into its neighbour.
    EXPECT_TRUE(cast.ShowSpeakingScenes);
    // SetFontName was called once for the whole report, yet the name arrives in the single
    // elements, while each keeps its own size, such as 18 for kind 1.
    EXPECT_EQ(cast.GetElementPrefs().GetElement(7).GetFont().GetName(), "Courier New");
    EXPECT_EQ(cast.GetElementPrefs().GetElement(1).GetFont().GetSize(), 18);
    QMScriptNoteReportPrefs notes;
    EXPECT_EQ(notes.ExcludedTypes, std::vector<std::string>{"Idea"});
    EXPECT_EQ(notes.HiddenColumns, std::vector<std::string>{"Page"});
    EXPECT_EQ(notes.SortBy, "Page");
}

TEST_F(ReportPrefsTest, RecordsWrittenByHandAreReadInTheirOrder) {
    // Statistics: the three flags come before the element record.
    Store(QMSettingsTags::kStatisticsReport,
          Record(Bool(false) + Bool(true) + Bool(true) + Record(String("Courier New"))));
    // Location: a record that ends before its sort text keeps the text of
    // the first sort choice, set before reading.
    Store(QMSettingsTags::kLocationReport, Record(Record(String("Courier"))));
    QMStatisticsReportPrefs stats;
    // Only the first of the three stored flags is false, so this fails if the flags are read in
    // another order.
    EXPECT_FALSE(stats.IncludeCharacterStatistics);
    EXPECT_TRUE(stats.IncludeProfanityStatistics);
    EXPECT_EQ(stats.GetFontName(), "Courier New");
    QMLocationReportPrefs location;
    EXPECT_EQ(location.SortBy, "Script order");
    EXPECT_EQ(location.GetElementPrefs().GetElement(2).GetFont().GetName(), "Courier");
}

TEST_F(ReportPrefsTest, ADamagedRecordIsRefusedAndTheDefaultsStay) {
    // The element record is whole, but the sort text after it claims 5000 bytes and only three
    // follow. The text must not be taken over, and the default sort stays.
    Store(QMSettingsTags::kCastReport, Record(Record(String("Courier")) + Int32(5000) + "abc"));
    QMCastReportPrefs cast;
    EXPECT_EQ(cast.SortBy, "Name, A to Z");
}

TEST_F(ReportPrefsTest, SavedWithTheirStoredForm) {
    { QMSceneReportPrefs scene; }
    // The outer body is the element record, 4 + 4 + 17 = 25 bytes, followed by the sort text, 4 +
    // 34 = 38 bytes, so the outer length is 63.
    EXPECT_EQ(Stored(QMSettingsTags::kSceneReport),
              Record(Record(String("Courier Quillmate")) + String("Location, scene intro, time of day")));
}

TEST_F(ReportPrefsTest, ElementsOfEveryKindAndNone) {
    const QMReportElementPrefs prefs;
    const QMReportElement title = prefs.GetElement(1);
    EXPECT_EQ(title.GetFont().GetStyle(), 0x8005);
    EXPECT_EQ(title.GetParagraph().GetAlignment(), 1);
    EXPECT_EQ(title.GetParagraph().GetLeftIndent(), 72);
    EXPECT_EQ(title.GetParagraph().GetRightIndent(), 540);
    EXPECT_EQ(title.GetFont().GetBackgroundColor(), QMColor(65535, 65535, 65535));
    // Asking for a kind that does not exist is allowed and answers an element of kind 0 in 12
    // point, so callers get a usable font.
    for (const int32_t kind : {0, 10, -1}) {
        const QMReportElement none = prefs.GetElement(kind);
        EXPECT_EQ(none.GetKind(), 0);
        EXPECT_EQ(none.GetFont().GetSize(), 12);
    }
    QMReportElementWithIndent hanging{prefs.GetElement(7), 18};
    hanging.AddLeftIndent(18);
    EXPECT_EQ(hanging.LeftIndent(), 90);
}

// A cast dialog whose controls are fields.
class CastDialog : public QMCastReportDialog {
public:
    using QMCastReportDialog::QMCastReportDialog;
    void AddFontName(const std::string& name) override { fonts.push_back(name); }
    void SelectFontName(const std::string& name) override { font = name; }
    std::string GetFontName() override { return font; }
    void AddSortChoice(const std::string& text) override { sorts.push_back(text); }
    // Selects only a text that was added before, and otherwise leaves the choice empty. The dialog
    // therefore has to add its sort choices before it selects one.
    void SelectSortChoice(const std::string& text) override {
        sort = std::find(sorts.begin(), sorts.end(), text) != sorts.end() ? text : "";
    }
    std::string GetSortChoice() override { return sort; }
    // The order is speaking, non-speaking, total scenes, total dialogues, and the tests use these
    // positions. The getters index the vector without a check, so LoadSettings has to fill it
    // first.
    void SetColumns(bool s, bool n, bool t, bool d) override { boxes = {s, n, t, d}; }
    bool GetSpeakingScenes() override { return boxes[0]; }
    bool GetNonSpeakingScenes() override { return boxes[1]; }
    bool GetTotalScenes() override { return boxes[2]; }
    bool GetTotalDialogues() override { return boxes[3]; }
    std::vector<std::string> fonts, sorts;
    std::string font, sort;
    std::vector<bool> boxes;
};

TEST_F(ReportPrefsTest, TheCastDialogShowsAndStoresItsChoices) {
    ReportScript script;
    {
        CastDialog dialog(QMReportKind::kCast, script.document);
        dialog.LoadSettings();
        EXPECT_EQ(dialog.boxes, (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(dialog.sorts.size(), 6u);
        EXPECT_EQ(dialog.sort, "Name, A to Z");
        dialog.boxes[0] = false;
        dialog.sort = "Speaking scenes ascending";
        // StoreSettings is not called here, so the choices the second dialog finds must have been
        // read from the controls by RunReport.
        dialog.RunReport();  // no report window without a window system
    }
    // Its fields start empty, so the values checked below come from the settings.
    CastDialog again(QMReportKind::kCast, script.document);
    again.LoadSettings();
    EXPECT_EQ(again.boxes, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(again.sort, "Speaking scenes ascending");
}

}  // namespace
