/*
 * Checks how the Typefill settings pass between a manager object and the settings file, and tests
 * the default window rectangle, the list captions and the learning of locations. The settings
 * tests share a fixture that points XDG_CONFIG_HOME at a temporary folder, so the functions under
 * test and the fixture's own store meet in one file there. The caption tests keep a shipped string
 * table alive while they look texts up.
 */
#include "QMTypefillSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMTypefillLists.h"
#include "QMTypefillMgrImp.h"
#include "QPPreferencesFactory.h"
#include "TypefillKeys.h"
#include "ShippedStrings.h"
#include "TypefillScript.h"

namespace {

constexpr const char* kTypefillPrefKey = "SOFTWARE\\Quillmate\\Quillmate\\9.0";
const std::string kTypefillRectKey = std::string(kTypefillPrefKey) + "\\Typefill Window Rect";

// The preferences in a settings file of a temporary folder.
class QMTypefillSettingsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so XDG_CONFIG_HOME already names the temporary
    // folder when the factory goes in. The destructor's body likewise runs before the folder and
    // the variable go.
    QMTypefillSettingsTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    }
    ~QMTypefillSettingsTest() override {
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    // Each call opens a new store on the file instead of asking the default one, so a check sees
    // what reached the disk.
    QMRegistryStore File() { return QMRegistryStore(dir.Path() / "Quillmate" / "registry.conf"); }
    std::optional<QMRegistryValue> Stored(const std::string& path, const char* name) {
        return File().GetValue(path, name);
    }

    // Must stay above config, whose initializer calls dir.Path().
    qmtest::TempDir dir;
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.Path().string()};
    QMTypefillMgrImp typefill;
};


// Switches are the words true and false, the colour one RGB number (red in
// the low byte), the rectangle a key of its own.
TEST_F(QMTypefillSettingsTest, WritingStoresEachSettingInItsForm) {
    typefill.SceneHeadingOn = false;
    typefill.TabToCharacterExtension = true;
    // The numbers are x, y, width and height: 220 and 170 are stored as sizes, not as right and
    // bottom edges.
    typefill.WindowRect = QMRect(40, 60, 220, 170);
    QMWriteTypefillPreferences(typefill);

    const struct {
        const char* name;
        QMRegistryValue value;
    } cases[] = {
        {"Typefill Character", QMRegistryValue::String("true")},
        {"Typefill Scene Heading", QMRegistryValue::String("false")},
        {"Typefill Transition", QMRegistryValue::String("true")},
        {"Typefill Use Typefill Window", QMRegistryValue::String("true")},
        {"Typefill Alphabetize Typefill", QMRegistryValue::String("false")},
        {"Typefill Guess Characters", QMRegistryValue::String("true")},
        {"Typefill Auto Position Window", QMRegistryValue::String("true")},
        {"Typefill Tab To Character Extension", QMRegistryValue::String("true")},
        // The default suggestion colour is mid grey.
        {"Typefill Color", QMRegistryValue::Integer(0x808080)},
    };
    for (const auto& c : cases) EXPECT_EQ(Stored(kTypefillPrefKey, c.name), std::optional(c.value)) << c.name;
    EXPECT_EQ(Stored(kTypefillRectKey, "X Position"), std::optional(QMRegistryValue::Integer(40)));
    EXPECT_EQ(Stored(kTypefillRectKey, "Y Position"), std::optional(QMRegistryValue::Integer(60)));
    EXPECT_EQ(Stored(kTypefillRectKey, "Width"), std::optional(QMRegistryValue::Integer(220)));
    EXPECT_EQ(Stored(kTypefillRectKey, "Height"), std::optional(QMRegistryValue::Integer(170)));
}

// Values put into the settings file by hand come back as the settings.
TEST_F(QMTypefillSettingsTest, ReadingTakesStoredValuesAndLeavesTheRest) {
    QMRegistryStore file = File();
    ASSERT_EQ(file.CreateKey(kTypefillRectKey), QMRegistryStatus::kOk);
    file.SetValue(kTypefillPrefKey, "Typefill Scene Heading", QMRegistryValue::String("false"));
    file.SetValue(kTypefillPrefKey, "Typefill Alphabetize Typefill", QMRegistryValue::String("true"));
    file.SetValue(kTypefillPrefKey, "Typefill Color", QMRegistryValue::Integer(0x0000FF));
    file.SetValue(kTypefillPrefKey, "Typefill Tab To Character Extension", QMRegistryValue::String("yes"));
    for (const char* name : {"X Position", "Y Position", "Width", "Height"})
        file.SetValue(kTypefillRectKey, name, QMRegistryValue::Integer(300));
    // The values went in through a separate store, so the default one is reset to make the read
    // below start from the changed file.
    QMRegistryStore::ResetDefault();

    // These start out different from what a stored value or a default would give, so the checks
    // can tell a setting that was read or defaulted from one left alone.
    typefill.CharacterOn = false;
    typefill.Color = QMColor(0, 0, 0);
    typefill.GuessCharacters = false;
    QMReadTypefillPreferences(typefill);
    EXPECT_TRUE(typefill.CharacterOn) << "no stored value: character completion is on";
    EXPECT_FALSE(typefill.SceneHeadingOn);
    EXPECT_TRUE(typefill.Alphabetize);
    // Each stored byte widens to 16 bits by repeating: red 0xFF becomes 0xFFFF, as 0x80 becomes
    // 0x8080 for the grey in the next test.
    EXPECT_EQ(typefill.Color, QMColor(0xFFFF, 0, 0));
    EXPECT_FALSE(typefill.TabToCharacterExtension) << "only true and false are switches";
    EXPECT_FALSE(typefill.GuessCharacters) << "not stored: left as it was";
    EXPECT_EQ(typefill.WindowRect, QMRect(300, 300, 300, 300));
}

// Nothing is stored here, yet the black set beforehand is overwritten: a missing colour falls back
// to the default, unlike GuessCharacters, which keeps its value.
TEST_F(QMTypefillSettingsTest, AMissingColourIsMidGrey) {
    typefill.Color = QMColor(0, 0, 0);
    QMReadTypefillPreferences(typefill);
    EXPECT_EQ(typefill.Color, QMColor(0x8080, 0x8080, 0x8080));
    EXPECT_EQ(QMNullTypefillMgr().Color, QMColor(0x8080, 0x8080, 0x8080));
}

// The window is 200 by 150 in each case. In the 1000 by 750 area, 800 are left over across and
// half, 400, goes on the left; 600 are left over down and a third, 200, goes above. The odd sizes
// leave 801 and 601, which round down to the same place, and the last case adds the area's own
// origin.
TEST(QMTypefillWindowRect, TheDefaultIsCentredAcrossAThirdDown) {
    const struct {
        QMRect area;
        QMRect expected;
    } cases[] = {
        {QMRect(0, 0, 1000, 750), QMRect(400, 200, 200, 150)},
        {QMRect(0, 0, 1001, 751), QMRect(400, 200, 200, 150)},
        {QMRect(100, 30, 1000, 750), QMRect(500, 230, 200, 150)},
    };
    for (const auto& c : cases) EXPECT_EQ(QMDefaultTypefillWindowRect(c.area), c.expected);
}

// The captions are the shipped texts; a list type past the five has none.
TEST(QMTypefillCaptions, CaptionsComeFromTheShippedStringLists) {
    const ShippedStrings strings;
    const std::pair<int32_t, std::string> cases[] = {
        {0, "Characters"}, {1, "Extensions"}, {2, "Scene Intros"}, {3, "Locations"}, {4, "Times of Day"}, {5, ""},
        {-1, ""},
    };
    for (const auto& [type, caption] : cases) EXPECT_EQ(QMTypefillListCaption(type), caption) << type;
    EXPECT_EQ(QMTypefillCompletionCaption(), "Typefill");
    EXPECT_EQ(QMTypefillElementListCaption(), "Elements");
}

// The manager names the list the caret's part completes from, in cues and
// headings only.
TEST(QMTypefillCaptions, TheListCaptionFollowsTheCaretsPart) {
    const ShippedStrings strings;
    InstalledTypefill typefill;
    TypefillScript s;
    // Counting one character for a paragraph break, the heading fills 0 to 15, BOB starts at 17
    // and Walks. at 21. So carets 2, 8 and 15 fall in INT., HOUSE and DAY, 19 in the cue and 26 in
    // the action.
    s.PutWithCaretIn({{"INT. HOUSE - DAY", "Scene Heading"}, {"BOB", "Character"}, {"Walks.", "Action"}}, 0);
    const struct {
        int32_t caret;
        const char* element;
        const char* caption;
    } cases[] = {
        {2, "Scene Heading", "Scene Intros"}, {8, "Scene Heading", "Locations"}, {15, "Scene Heading", "Times of Day"},
        {19, "Character", "Characters"},      {26, "Action", ""},
    };
    for (const auto& c : cases) {
        s.Text().SetSelection({c.caret, c.caret});
        typefill->StartSession(&s.Text(), s.Text().GetTypeCodeAt(c.caret));
        EXPECT_EQ(typefill->GetListCaption(&s.Text(), &s.Element(c.element)), c.caption) << c.caret;
    }
}

// The location text a heading shows before the writer names one is never
// learned.
TEST(QMTypefillCaptions, TheNoLocationTextIsNeverLearned) {
    const ShippedStrings strings;
    TypefillScript s;
    QMTypefillLists lists(s.Text());
    // The comparison ignores case, so both spellings are refused, and the list of type 3, the
    // locations, ends up holding HOUSE alone.
    EXPECT_FALSE(lists.AddLocation("(NEW LOCATION)"));
    EXPECT_FALSE(lists.AddLocation("(new location)"));
    EXPECT_TRUE(lists.AddLocation("HOUSE"));
    EXPECT_EQ(lists.NamesOfType(3), std::vector<std::string>{"HOUSE"});
}

}  // namespace
