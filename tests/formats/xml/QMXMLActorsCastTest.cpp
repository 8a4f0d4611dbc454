// "Actors" and "Cast": the voices of reading aloud read from a
// hand-written file (actors by exact name, voices under the speech
// engine's listed names, speed and pitch by name; the cast's actors by
// names compared without letter case) and written back; what a missing or
// odd narrator, member or actor list gives.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "QMLogCapture.h"
#include "QMSPText.h"
#include "FakeSpeechBinding.h"
#include "QMTextToSpeechEngine.h"
#include "XMLTestSupport.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace xml_cast_test {

using namespace xmltest;

// A speech engine that lists two voices under names of its own.
std::unique_ptr<QMTextToSpeechBinding> ListingBinding() {
    return std::make_unique<FakeSpeechBinding>(
        std::vector<QMInstalledVoice>{{"tokens/anna", "Anna"}, {"tokens/victoria", "Victoria"}});
}

struct ActorExpected {
    const char* name;
    const char* voiceId;
    const char* secondVoice;
    int32_t rate, pitch;
};

const std::string kHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
                          "<Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content>";

class QMXMLActorsCastTest : public testing::Test {
protected:
    QMXMLActorsCastTest() : fEngine(ListingBinding()) {}
    QMSPTextData& Data() { return script->GetSPText().GetTextData(); }
    std::vector<std::pair<std::string, std::string>> Cast() {
        std::vector<std::pair<std::string, std::string>> cast;
        for (const QMCharacter& c : Data().GetTypefillCharacters()) cast.emplace_back(c.GetName(), c.GetActorName());
        return cast;
    }
    QMTextToSpeechEngine fEngine;
    XMLEngine engine;
    std::unique_ptr<QMSPDocument> script = NewLetterScript();
};

TEST_F(QMXMLActorsCastTest, AHandWrittenFileGivesTheActorsTheNarratorAndTheCastsActors) {
    QMLogCapture log;
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/actors-cast.qmx")), *script);

    // "ANN" differs in letter case and stays; the second "Ann" and the
    // nameless actor go. Gender and age are not in the file.
    const ActorExpected expected[] = {{"Ann", "tokens/anna", "tokens/victoria", 3, 4},
                                      {"ANN", "Unheard Voice", "", 2, 2},
                                      {"Bo", "", "", 0, 0}};
    const std::vector<QMActor>& actors = Data().GetActors();
    ASSERT_EQ(actors.size(), std::size(expected));
    for (size_t i = 0; i < actors.size(); ++i) {
        SCOPED_TRACE(i);
        const QMVoiceSpec voice = actors[i].GetVoiceSpec();
        EXPECT_EQ(actors[i].GetName(), expected[i].name);
        EXPECT_EQ(voice.GetVoiceId(), expected[i].voiceId);
        EXPECT_EQ(voice.GetSecondVoice(), expected[i].secondVoice);
        EXPECT_EQ(voice.GetRate(), expected[i].rate);
        EXPECT_EQ(voice.GetPitch(), expected[i].pitch);
        EXPECT_EQ(voice.GetGender(), 0);
        EXPECT_EQ(voice.GetAge(), 2);
    }
    const QMVoicePrefs& prefs = Data().GetVoicePrefs();
    EXPECT_EQ(prefs.GetNarrator().GetName(), "Narrator");
    EXPECT_EQ(prefs.GetNarrator().GetActorName(), "Bo");
    EXPECT_EQ(prefs.GetSkippedElements(), (std::set<std::string>{"SHOT", "TRANSITION"}));
    // Every character first gets the first actor; "elsa" then gets "ann"
    // as the file spells it; a member naming no actor, or no character of
    // the cast, changes nothing.
    EXPECT_EQ(Cast(), (std::vector<std::pair<std::string, std::string>>{
                          {"ELSA", "ann"}, {"Tom", "Ann"}, {"MAYOR", "Ann"}}));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "2 \"Actor\" entries without a name or named twice were passed over",
                  "2 \"Member\" entries naming no actor or no character of the cast were passed over"}));

    const ScratchFile file(WriteXML(*script));
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"Actors", "Cast"}),
              "1 Actors [] ''\n"
              "2 Actor [('MacVoice', 'Victoria'), ('Name', 'Ann'), ('Pitch', 'Very High'), ('Speed', 'Fast'), "
              "('WinVoice', 'Anna')] ''\n"
              "2 Actor [('MacVoice', ''), ('Name', 'ANN'), ('Pitch', 'Normal'), ('Speed', 'Medium'), "
              "('WinVoice', 'Unheard Voice')] ''\n"
              "2 Actor [('MacVoice', ''), ('Name', 'Bo'), ('Pitch', 'Very Low'), ('Speed', 'Very Slow'), "
              "('WinVoice', '')] ''\n"
              "1 Cast [] ''\n"
              "2 Narrator [('Actor', 'Bo')] ''\n"
              "3 Element [('Type', 'Transition')] ''\n"
              "3 Element [('Type', 'Shot')] ''\n"
              "2 Member [('Actor', 'ann'), ('Character', 'ELSA')] ''\n"
              "2 Member [('Actor', 'Ann'), ('Character', 'Tom')] ''\n"
              "2 Member [('Actor', 'Ann'), ('Character', 'MAYOR')] ''\n");
}

// A narrator saved without an actor keeps none, so that such a script
// (every new one) opens as it was saved.
TEST_F(QMXMLActorsCastTest, ANarratorNamingNoActorOfTheScriptReadsAsManOneAndWithoutElementsAsOneEmptyName) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Narrator/>", ""}, {"<Narrator Actor=\"\"/>", ""}, {"<Narrator Actor=\"ann\"/>", "Man 1"},
        {"<Narrator Actor=\"Zed\"/>", "Man 1"}};
    for (const auto& [narrator, actor] : cases) {
        SCOPED_TRACE(narrator);
        ReadXML(kHead + "<Actors><Actor Name=\"Ann\"/></Actors><Cast>" + narrator + "</Cast></Quillmate>", *script);
        EXPECT_EQ(Data().GetVoicePrefs().GetNarrator().GetName(), "Narrator");
        EXPECT_EQ(Data().GetVoicePrefs().GetNarrator().GetActorName(), actor);
        EXPECT_EQ(Data().GetVoicePrefs().GetSkippedElements(), std::set<std::string>{""});
    }
    // The empty name is no element: nothing of it is written.
    const std::string bytes = WriteXML(*script);
    EXPECT_NE(bytes.find("<Narrator Actor=\"Man 1\"/>"), std::string::npos) << bytes;
}

TEST_F(QMXMLActorsCastTest, WithoutCastEveryCharacterGetsTheFirstActorAndAnEmptyActorListStillReadsTheCast) {
    Data().GetTypefillCharacters() = {QMCharacter("ELSA", "Old"), QMCharacter("TOM", "")};
    ReadXML(kHead + "<Actors><Actor Name=\"Ann\"/><Actor Name=\"Bo\"/></Actors></Quillmate>", *script);
    EXPECT_EQ(Cast(), (std::vector<std::pair<std::string, std::string>>{{"ELSA", "Ann"}, {"TOM", "Ann"}}));

    // A member saved without an actor keeps none.
    ReadXML(kHead + "<Actors><Actor Name=\"Ann\"/></Actors><Cast><Member Character=\"TOM\" Actor=\"\"/></Cast>"
                    "</Quillmate>",
            *script);
    EXPECT_EQ(Cast(), (std::vector<std::pair<std::string, std::string>>{{"ELSA", "Ann"}, {"TOM", ""}}));

    // No actors: the characters keep theirs, and the narrator of "Cast",
    // which comes after, is still read.
    ReadXML(kHead + "<Actors/><Cast><Narrator Actor=\"Ann\"><Element Type=\"Action\"/></Narrator></Cast></Quillmate>",
            *script);
    EXPECT_TRUE(Data().GetActors().empty());
    EXPECT_EQ(Cast(), (std::vector<std::pair<std::string, std::string>>{{"ELSA", "Ann"}, {"TOM", ""}}));
    EXPECT_EQ(Data().GetVoicePrefs().GetNarrator().GetActorName(), "Man 1");
    EXPECT_EQ(Data().GetVoicePrefs().GetSkippedElements(), std::set<std::string>{"ACTION"});
}

TEST_F(QMXMLActorsCastTest, ASpeedOrPitchOutsideItsTableIsWrittenEmptyAndReadsAsTheMiddle) {
    Data().GetActors() = {QMActor("Odd", QMVoiceSpec("v", 7, -1, 0, 2))};
    const std::string bytes = WriteXML(*script);
    const ScratchFile file(bytes);
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"Actors"}),
              "1 Actors [] ''\n"
              "2 Actor [('MacVoice', ''), ('Name', 'Odd'), ('Pitch', ''), ('Speed', ''), ('WinVoice', 'v')] ''\n");
    ReadXML(bytes, *script);
    ASSERT_EQ(Data().GetActors().size(), 1u);
    EXPECT_EQ(Data().GetActors()[0].GetVoiceSpec().GetRate(), 2);
    EXPECT_EQ(Data().GetActors()[0].GetVoiceSpec().GetPitch(), 2);
}

}  // namespace xml_cast_test
