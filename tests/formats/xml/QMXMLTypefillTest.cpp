// "Typefill": a script's six lists and two separators read from a
// hand-written file (entries as they stand, empty ones and items of other
// names passed over, a missing list emptied, a missing separator empty)
// and written back in list order; a file without the section keeps them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMLogCapture.h"
#include "QMSPText.h"
#include "XMLTestSupport.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace xml_typefill_test {

using namespace xmltest;
using Names = std::vector<std::string>;

template <class Entry>
Names NamesOf(const std::vector<Entry>& list) {
    Names names;
    for (const Entry& entry : list) names.push_back(entry.GetName());
    return names;
}

class QMXMLTypefillTest : public testing::Test {
protected:
    QMSPTextData& Data() { return script->GetSPText().GetTextData(); }
    XMLEngine engine;
    std::unique_ptr<QMSPDocument> script = NewLetterScript();
};

TEST_F(QMXMLTypefillTest, AHandWrittenSectionFillsEveryListAsItStands) {
    Data().GetTypefillLocations().emplace_back("OLD PLACE");
    Data().GetTypefillCharacters().emplace_back("OLD NAME", "Man 1");
    QMLogCapture log;
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/typefill.qmx")), *script);

    EXPECT_EQ(NamesOf(Data().GetTypefillCharacters()), (Names{"ELSA", "Tom Hale", "ELSA"}));
    for (const QMCharacter& character : Data().GetTypefillCharacters()) EXPECT_EQ(character.GetActorName(), "");
    EXPECT_EQ(NamesOf(Data().GetTypefillExtensions()), (Names{"(V.O.)", "(ON RADIO)"}));
    EXPECT_EQ(NamesOf(Data().GetTypefillSceneIntros()), (Names{"EXT", "INT./EXT"}));
    EXPECT_EQ(NamesOf(Data().GetTypefillLocations()), Names{}) << "no list element empties the list";
    EXPECT_EQ(NamesOf(Data().GetTypefillTimesOfDay()), (Names{"DAWN", "  LATER  "}));
    EXPECT_EQ(NamesOf(Data().GetTypefillTransitions()), (Names{"SMASH CUT TO:"}));
    EXPECT_EQ(Data().GetSceneIntroSeparator(), "");
    EXPECT_EQ(Data().GetTimeOfDaySeparator(), " -- ");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Typefill: 1 empty \"Character\" entries were passed over"}));

    const ScratchFile file(WriteXML(*script));
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"Typefill"}),
              "1 Typefill [] ''\n"
              "2 Characters [] ''\n"
              "3 Character [] 'ELSA'\n"
              "3 Character [] 'Tom Hale'\n"
              "3 Character [] 'ELSA'\n"
              "2 Extensions [] ''\n"
              "3 Extension [] '(V.O.)'\n"
              "3 Extension [] '(ON RADIO)'\n"
              "2 SceneIntros [('Separator', '')] ''\n"
              "3 SceneIntro [] 'EXT'\n"
              "3 SceneIntro [] 'INT./EXT'\n"
              "2 Locations [] ''\n"
              "2 TimesOfDay [('Separator', ' -- ')] ''\n"
              "3 TimeOfDay [] 'DAWN'\n"
              "3 TimeOfDay [] '  LATER  '\n"
              "2 Transitions [] ''\n"
              "3 Transition [] 'SMASH CUT TO:'\n");
}

TEST_F(QMXMLTypefillTest, AFileWithoutTheSectionKeepsTheListsAndSeparators) {
    Data().GetTypefillLocations().emplace_back("HARBOUR");
    Data().SetTimeOfDaySeparator(" / ");
    ReadXML("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
            "<Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content></Quillmate>",
            *script);
    EXPECT_EQ(NamesOf(Data().GetTypefillLocations()), Names{"HARBOUR"});
    EXPECT_EQ(Data().GetTimeOfDaySeparator(), " / ");
    EXPECT_EQ(Data().GetSceneIntroSeparator(), ". ");
}

}  // namespace xml_typefill_test
