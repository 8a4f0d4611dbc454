// What a writer builds up beside a script's text survives the file: a
// hand-written script with every list and setting filled, read and saved,
// then read and saved again, gives the same bytes both times and the same
// values; a new script keeps its twenty macros, Typefill lists and actors;
// long and odd lists read without harm.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "QMAppPrefs.h"
#include "QMLogCapture.h"
#include "QMRegistryStore.h"
#include "QMSPText.h"
#include "QMScriptDefaults.h"
#include "QMSpellCheckDocData.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "XMLTestSupport.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace xml_script_lists_test {

using namespace xmltest;
using Names = std::vector<std::string>;

template <class Entry>
Names NamesOf(const std::vector<Entry>& list) {
    Names names;
    for (const Entry& entry : list) names.push_back(entry.GetName());
    return names;
}

QMSPTextData& DataOf(QMSPDocument& document) { return document.GetSPText().GetTextData(); }

// Reads the bytes into a new script as the program opens a file.
std::unique_ptr<QMSPDocument> Opened(const std::string& bytes) {
    auto document = NewLetterScript();
    ReadXML(bytes, *document);
    return document;
}

// A new script's elements read the application's settings: they live in
// a scratch folder.
class QMXMLScriptListsRoundTripTest : public testing::Test {
protected:
    QMXMLScriptListsRoundTripTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    ~QMXMLScriptListsRoundTripTest() override {
        QMAppPrefs::DestroyInstance();
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    qmtest::TempDir settings;
    qmtest::ScopedEnv config{"XDG_CONFIG_HOME", settings.Path().string()};
    XMLEngine engine;
};

TEST_F(QMXMLScriptListsRoundTripTest, EverySectionFilledIsSavedTheSameWayAfterReopening) {
    const std::unique_ptr<QMSPDocument> first = Opened(qmtest::ReadFile(qmtest::Fixture("xml/every-section.qmx")));
    const std::string saved = WriteXML(*first);
    const std::unique_ptr<QMSPDocument> reopened = Opened(saved);
    EXPECT_EQ(WriteXML(*reopened), saved);

    // The reopened script holds what the hand-written file gave.
    QMSPTextData& data = DataOf(*reopened);
    EXPECT_EQ(NamesOf(data.GetTypefillCharacters()), (Names{"ELSA", "HALLORANN", "HARBOUR MASTER"}));
    EXPECT_EQ(NamesOf(data.GetTypefillLocations()), (Names{"LIGHTHOUSE - LAMP ROOM", "HARBOUR"}));
    EXPECT_EQ(NamesOf(data.GetTypefillTransitions()), (Names{"CUT TO:", "SMASH CUT TO:"}));
    ASSERT_EQ(data.GetMacros().size(), 3u);
    EXPECT_EQ(data.GetMacros()[0].GetShortcut(), "110K");
    EXPECT_EQ(data.GetMacros()[0].GetAlias(), "kp");
    EXPECT_EQ(data.GetMacros()[1].GetShortcut(), "0111");
    EXPECT_EQ(NamesOf(data.GetActors()), (Names{"Ann", "Bo", "Man 1"}));
    EXPECT_EQ(data.GetActors()[1].GetVoiceSpec().GetVoiceId(), "Bo's Voice");
    std::vector<std::string> actors;
    for (const QMCharacter& member : data.GetTypefillCharacters()) actors.push_back(member.GetActorName());
    EXPECT_EQ(actors, (Names{"Ann", "Bo", "Ann"}));
    EXPECT_EQ(data.GetVoicePrefs().GetNarrator().GetActorName(), "Man 1");
    EXPECT_EQ(data.GetVoicePrefs().GetSkippedElements(), (std::set<std::string>{"SHOT", "TRANSITION"}));
    EXPECT_EQ(reopened->GetScript().GetCastSortOption(), 2);
    EXPECT_EQ(reopened->GetScript().GetCustomCastOrder(), (Names{"HALLORANN", "ELSA"}));
    ASSERT_EQ(data.GetCastHighlights().size(), 2u);
    EXPECT_FALSE(data.GetCastHighlights()[1].visible);
    EXPECT_EQ(reopened->GetScript().GetCastSortColumn(), "Scenes");
    EXPECT_EQ(reopened->GetScript().GetCastColumns().size(), 3u);
    const QMSpellCheckDocData& spelling = reopened->GetText()->GetSpellCheckData();
    EXPECT_EQ(spelling.GetIgnoredWords(), (std::set<std::string>{"Elsa", "Hallorann"}));
    ASSERT_EQ(spelling.GetIgnoredRanges().size(), 1u);
    EXPECT_EQ(spelling.GetIgnoredRanges()[0].GetStart(), 57);
}

TEST_F(QMXMLScriptListsRoundTripTest, ANewScriptKeepsItsMacrosTypefillListsAndActors) {
    QMFilePlatformDocument peer(std::make_unique<QMSPDocument>());
    auto& created = static_cast<QMSPDocument&>(*peer.GetDocument());
    created.SetNewDocumentDefaults();
    const std::unique_ptr<QMSPDocument> reopened = Opened(WriteXML(created));
    QMSPTextData& data = DataOf(*reopened);

    const QMMacroList defaults = QMDefaultMacros();
    const QMMacroList& macros = data.GetMacros();
    ASSERT_EQ(macros.size(), 20u);
    for (size_t i = 0; i < macros.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(macros[i].GetName(), defaults[i].GetName());
        EXPECT_EQ(macros[i].GetText(), defaults[i].GetText());
        EXPECT_EQ(macros[i].GetShortcut(), defaults[i].GetShortcut());
        // An element the macro does not name comes back as "None", which
        // names none either.
        EXPECT_EQ(macros[i].GetElement(), defaults[i].GetElement().empty() ? "None" : defaults[i].GetElement());
        EXPECT_EQ(macros[i].GetAliasFlags(), defaults[i].GetAliasFlags());
    }
    const QMDefaultTypefillLists lists = QMMakeDefaultTypefillLists();
    EXPECT_EQ(NamesOf(data.GetTypefillTransitions()), NamesOf(lists.transitions));
    EXPECT_EQ(NamesOf(data.GetTypefillSceneIntros()), NamesOf(lists.sceneIntros));
    EXPECT_EQ(NamesOf(data.GetTypefillTimesOfDay()), NamesOf(lists.timesOfDay));
    EXPECT_EQ(NamesOf(data.GetTypefillExtensions()), NamesOf(lists.extensions));
    EXPECT_EQ(data.GetSceneIntroSeparator(), ". ");
    EXPECT_EQ(data.GetTimeOfDaySeparator(), " - ");
    const std::vector<QMActor> actors = QMActor::DefaultActors();
    ASSERT_EQ(data.GetActors().size(), 10u);
    for (size_t i = 0; i < actors.size(); ++i) {
        EXPECT_EQ(data.GetActors()[i].GetName(), actors[i].GetName());
        EXPECT_EQ(data.GetActors()[i].GetVoiceSpec().GetVoiceId(), actors[i].GetVoiceSpec().GetVoiceId());
        EXPECT_EQ(data.GetActors()[i].GetVoiceSpec().GetRate(), actors[i].GetVoiceSpec().GetRate());
        EXPECT_EQ(data.GetActors()[i].GetVoiceSpec().GetPitch(), actors[i].GetVoiceSpec().GetPitch());
    }
}

// A scene's cast is shown in the script's cast order, but its arc beats
// are written by name, as reading keeps them: a script saved, opened and
// saved again writes the same arc beats.
TEST_F(QMXMLScriptListsRoundTripTest, ArcBeatsAreWrittenByNameWhateverTheCastOrder) {
    const std::unique_ptr<QMSPDocument> read = Opened(
        "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
        "<Paragraph Type=\"Scene Heading\"><SceneProperties><SceneArcBeats>"
        "<CharacterArcBeat Name=\"ANN\">waits</CharacterArcBeat><CharacterArcBeat Name=\"ZED\">leaves</CharacterArcBeat>"
        "</SceneArcBeats></SceneProperties><Text>INT. HALL - DAY</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>ZED</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Bye.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>BO</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Wait.</Text></Paragraph></Content>"
        "<CastList SortOption=\"Custom order\"><CustomOrder><Character>ZED</Character><Character>BO</Character>"
        "<Character>ANN</Character></CustomOrder></CastList></Quillmate>");
    // As the program keeps it once it has looked at the scene.
    read->GetScript().RebuildAllSceneCasts();
    const QMCastEntryList cast = read->GetScript().GetScene(0).GetStoredCastList();
    ASSERT_EQ(cast.GetCount(), 3);
    EXPECT_EQ(cast.GetEntries()[0], (QMCastEntry{"ZED", "leaves", true}));
    EXPECT_EQ(cast.GetEntries()[2], (QMCastEntry{"ANN", "waits", false}));

    const std::string saved = WriteXML(*read);
    const ScratchFile file(saved);
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"SceneArcBeats"}),
              "4 SceneArcBeats [] ''\n"
              "5 CharacterArcBeat [('Name', 'ANN')] 'waits'\n"
              "5 CharacterArcBeat [('Name', 'BO')] ''\n"
              "5 CharacterArcBeat [('Name', 'ZED')] 'leaves'\n");
    EXPECT_EQ(WriteXML(*Opened(saved)), saved);
}

// A list of ten thousand names reads whole, in order, and the cast's
// look-ups stay keyed: the read does not grow with the square of it.
TEST_F(QMXMLScriptListsRoundTripTest, TenThousandEntriesReadWholeAndInOrder) {
    constexpr int kCount = 10000;
    std::string characters, members, actors;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "C" + std::to_string(i);
        characters += "<Character>" + name + "</Character>";
        actors += "<Actor Name=\"A" + std::to_string(i) + "\"/>";
        members += "<Member Character=\"" + name + "\" Actor=\"A" + std::to_string(kCount - 1 - i) + "\"/>";
    }
    const std::unique_ptr<QMSPDocument> read =
        Opened("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
               "<Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content><Typefill><Characters>" +
               characters + "</Characters></Typefill><Actors>" + actors + "</Actors><Cast>" + members +
               "</Cast></Quillmate>");
    const std::vector<QMCharacter>& cast = DataOf(*read).GetTypefillCharacters();
    ASSERT_EQ(cast.size(), size_t(kCount));
    EXPECT_EQ(cast.front().GetName(), "C0");
    EXPECT_EQ(cast.front().GetActorName(), "A9999");
    EXPECT_EQ(cast.back().GetName(), "C9999");
    EXPECT_EQ(cast.back().GetActorName(), "A0");
    EXPECT_EQ(DataOf(*read).GetActors().size(), size_t(kCount));
}

// Entries no writer's file holds are read as the format says or passed
// over with a line in the log, section by section; only the first of two
// sections of one name counts.
TEST_F(QMXMLScriptListsRoundTripTest, OddEntriesAreReadAsTheFormatSaysOrPassedOverWithAReason) {
    QMLogCapture log;
    const std::unique_ptr<QMSPDocument> read = Opened(qmtest::ReadFile(qmtest::Fixture("fuzz/xml/odd-lists.qmx")));
    QMSPTextData& data = DataOf(*read);
    EXPECT_EQ(NamesOf(data.GetTypefillCharacters()), (Names{"ELSA", "ELSA"}));
    EXPECT_EQ(NamesOf(data.GetTypefillLocations()), Names{"\tTAB\t"});
    EXPECT_TRUE(data.GetTypefillExtensions().empty());
    EXPECT_EQ(data.GetSceneIntroSeparator(), "\n");
    EXPECT_EQ(data.GetTimeOfDaySeparator(), "");

    // A shortcut is its modifiers and its last character, whatever that is.
    Names shortcuts;
    for (const QMMacroObject& macro : data.GetMacros()) shortcuts.push_back(macro.GetShortcut());
    EXPECT_EQ(shortcuts, (Names{"010+", "100t", "000+", "", ""}));
    EXPECT_EQ(data.GetMacros()[3].GetText(), "\r\r");
    EXPECT_EQ(data.GetMacros()[3].GetAliasFlags(), 0u);

    ASSERT_EQ(NamesOf(data.GetActors()), Names{"A"});
    EXPECT_EQ(data.GetActors()[0].GetVoiceSpec().GetRate(), 2) << "a number is no speed name";
    std::vector<std::string> actors;
    for (const QMCharacter& member : data.GetTypefillCharacters()) actors.push_back(member.GetActorName());
    EXPECT_EQ(actors, (Names{"a", "A"}));
    EXPECT_EQ(data.GetVoicePrefs().GetNarrator().GetActorName(), "Man 1");
    EXPECT_EQ(data.GetVoicePrefs().GetSkippedElements(), std::set<std::string>{"SHOT"});

    EXPECT_EQ(read->GetScript().GetCastSortOption(), 0);
    EXPECT_EQ(read->GetScript().GetCustomCastOrder(), Names{"X"});
    ASSERT_EQ(data.GetCastHighlights().size(), 1u);
    EXPECT_EQ(data.GetCastHighlights()[0].color, QMColor(0xFFFF, 0xFFFF, 0xFFFF));
    EXPECT_FALSE(data.GetCastHighlights()[0].visible);
    EXPECT_TRUE(read->GetScript().IsCastSortAscending());
    std::vector<int32_t> widths;
    for (const QMCastColumn& column : read->GetScript().GetCastColumns()) widths.push_back(column.width);
    EXPECT_EQ(widths, (std::vector<int32_t>{INT32_MAX, -5, -1}));

    EXPECT_EQ(log.Lines(),
              (Names{"Typefill: 1 empty \"Character\" entries were passed over",
                     "2 \"Actor\" entries without a name or named twice were passed over",
                     "2 \"Member\" entries naming no actor or no character of the cast were passed over",
                     "1 highlighted characters without a name or named twice were passed over",
                     "1 navigator columns without a name or given twice were passed over"}));
    // What was read is saved and reads back as saved, once the second
    // "ELSA" (whose "Member" gives the first one its actor) took the first
    // actor on the first reading.
    const std::string saved = WriteXML(*Opened(WriteXML(*read)));
    EXPECT_EQ(WriteXML(*Opened(saved)), saved);
}

}  // namespace xml_script_lists_test
