// "CastList", "CharacterHighlighting" and "CharacterNavigatorPreferences":
// read from a hand-written file (exact option names, the first of two
// equal names, white for a colour that is none, -1 for a missing width)
// and written back in the file's forms; a missing section keeps what the
// script held, an empty one empties its list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMSPText.h"
#include "XMLTestSupport.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace xml_character_settings_test {

using namespace xmltest;

const std::string kHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
                          "<Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content>";

struct Highlight {
    std::string name;
    QMColor color;
    bool visible;
    friend bool operator==(const Highlight&, const Highlight&) = default;
};

class QMXMLCharacterSettingsTest : public testing::Test {
protected:
    QMScript& Script() { return script->GetScript(); }
    std::vector<Highlight> Highlights() {
        std::vector<Highlight> entries;
        for (const QMCastHighlight& h : script->GetSPText().GetTextData().GetCastHighlights())
            entries.push_back({h.name, h.color, h.visible});
        return entries;
    }
    XMLEngine engine;
    std::unique_ptr<QMSPDocument> script = NewLetterScript();
};

TEST_F(QMXMLCharacterSettingsTest, AHandWrittenFileGivesTheOrderTheHighlightsAndTheColumns) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/character-settings.qmx")), *script);
    EXPECT_EQ(Script().GetCastSortOption(), 2);
    EXPECT_EQ(Script().GetCustomCastOrder(), (std::vector<std::string>{"TOM", "ELSA"}));
    const QMColor white(0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(Highlights(), (std::vector<Highlight>{{"ELSA", QMColor(0xFFFF, 0xFFFF, 0), true},
                                                    {"Elsa", QMColor(0, 0xFFFF, 0), false},
                                                    {"TOM", white, true}}));
    EXPECT_EQ(Script().GetCastSortColumn(), "");
    EXPECT_FALSE(Script().IsCastSortAscending());
    EXPECT_EQ(Script().GetCastColumns(), (std::vector<QMCastColumn>{{"", 120, "CharacterNameColumnType"},
                                                                     {"ELSA", 80, "CharacterColumnType"},
                                                                     {"TOM", 90, "CharacterColumnType"},
                                                                     {"ELSA", -1, "CharacterArcColumnType"}}));

    const ScratchFile file(WriteXML(*script));
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()),
                           {"CastList", "CharacterHighlighting", "CharacterNavigatorPreferences"}),
              "1 CastList [('SortOption', 'Custom order')] ''\n"
              "2 CustomOrder [] ''\n"
              "3 Character [] 'TOM'\n"
              "3 Character [] 'ELSA'\n"
              "1 CharacterHighlighting [] ''\n"
              "2 Character [('Color', '#FFFFFFFF0000'), ('Name', 'ELSA'), ('Visible', 'Yes')] ''\n"
              "2 Character [('Color', '#0000FFFF0000'), ('Name', 'Elsa'), ('Visible', 'No')] ''\n"
              "2 Character [('Color', '#FFFFFFFFFFFF'), ('Name', 'TOM'), ('Visible', 'Yes')] ''\n"
              "1 CharacterNavigatorPreferences [('IsSortAscending', 'No'), ('SortColumn', '')] ''\n"
              "2 Column [('Width', '120')] 'CharacterNameColumnType'\n"
              "2 Column [('UserType', 'ELSA'), ('Width', '80')] 'CharacterColumnType'\n"
              "2 Column [('UserType', 'TOM'), ('Width', '90')] 'CharacterColumnType'\n"
              "2 Column [('UserType', 'ELSA'), ('Width', '-1')] 'CharacterArcColumnType'\n");
}

TEST_F(QMXMLCharacterSettingsTest, OptionsAndFlagsAreTakenOnlyAsTheFormatSpellsThem) {
    struct Case {
        const char* castList;
        int32_t sort;
        const char* navigator;
        bool ascending;
        const char* column;
    };
    const Case cases[] = {
        {"<CastList SortOption=\"custom order\"/>", 0, "<CharacterNavigatorPreferences IsSortAscending=\"yes\"/>",
         false, "kept"},
        {"<CastList SortOption=\"Order of appearance in each scene\"/>", 1,
         "<CharacterNavigatorPreferences SortColumn=\"Name\" IsSortAscending=\"Yes\"/>", true, "Name"},
        {"<CastList/>", 0, "<CharacterNavigatorPreferences IsSortAscending=\"No\"/>", false, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castList);
        Script().SetCastSortOption(2);
        Script().SetCustomCastOrder({"OLD"});
        Script().SetCastSortColumn("kept");
        Script().SetCastSortAscending(false);
        ReadXML(kHead + c.castList + c.navigator + "</Quillmate>", *script);
        EXPECT_EQ(Script().GetCastSortOption(), c.sort);
        EXPECT_TRUE(Script().GetCustomCastOrder().empty()) << "no CustomOrder: an empty order";
        EXPECT_EQ(Script().IsCastSortAscending(), c.ascending);
        EXPECT_EQ(Script().GetCastSortColumn(), c.column);
    }
}

TEST_F(QMXMLCharacterSettingsTest, MissingSectionsKeepTheirValuesAndEmptyOnesEmptyTheLists) {
    script->GetSPText().GetTextData().GetCastHighlights() = {{"ANN", QMColor(1, 2, 3), true}};
    Script().SetCastColumns({{"ANN", 50, "CharacterColumnType"}});
    Script().SetCastSortOption(1);
    ReadXML(kHead + "</Quillmate>", *script);
    EXPECT_EQ(Highlights().size(), 1u);
    EXPECT_EQ(Script().GetCastColumns().size(), 1u);
    EXPECT_EQ(Script().GetCastSortOption(), 1);
    ReadXML(kHead + "<CharacterHighlighting/><CharacterNavigatorPreferences/></Quillmate>", *script);
    EXPECT_TRUE(Highlights().empty());
    EXPECT_TRUE(Script().GetCastColumns().empty());
}

}  // namespace xml_character_settings_test
