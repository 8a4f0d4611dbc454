// Reading a script aloud over a fake synthesiser: which paragraphs are
// spoken, in which voice and with which words, where reading stops, and
// what the display shows meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeSpeechBinding.h"
#include "QMDialogFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMRangeSpec.h"
#include "QMSPTextData.h"
#include "QMTextDisplay.h"
#include "QMTextToSpeechEngine.h"
#include "QMTextToSpeechPlayer.h"
#include "ScriptDocumentSupport.h"

namespace readaloud_player_test {

using doctest::Paragraphs;

// The display that reading selects paragraphs in.
class RecordingDisplay : public QMTextDisplay {
public:
    // Holds a reference to the text, not a copy, so the text must outlive the display.
    explicit RecordingDisplay(QMSPText& text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return nullptr; }
    // Moves the selection but adds nothing to shown, so shown counts only the calls that also ask
    // for the range to be made visible.
    void SelectRange(const QMRangeSpec& range, QMRedraw) override { fText.SetSelection(range.GetOffsets()); }
    void SelectRangeAndShow(int32_t, const QMRangeSpec& range) override {
        shown.push_back(range.GetOffsets());
        fText.SetSelection(range.GetOffsets());
    }
    QMGenericRange<int> GetSelectionRange() override { return fText.GetSelectionRange(); }
    std::vector<QMGenericRange<int>> shown;

private:
    QMSPText& fText;
};

// Answers the end-of-script question as told, and counts the questions.
class Answering : public QMNullDialogFactory {
public:
    // Answers before it returns, so whether reading goes on or stops is settled inside the fake's
    // Finish call for the last paragraph.
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        questions.push_back(message);
        return answer;
    }
    // No by default, so a test that says nothing else ends at the last paragraph instead of going
    // round again.
    int answer = kQMAlertNo;
    std::vector<std::string> questions;
};

// Counts whatever it is told of; the choice of notification is made by the name given to
// AddObserver.
struct FinishedCounter : QMObserver {
    void Notify(const QMNotification&) override { ++count; }
    int count = 0;
};

// The bytes are Windows-1252: \x85 is an ellipsis, \x93 and \x94 are curly quotes. Tests rely on
// the order, for instance John's speech being index 3 when everything is read. The cue "JOHN
// (V.O.)" must still find the character "john", and the last heading has no full stop, so it must
// be read as it stands.
const Paragraphs kScript = {
    {"int. kitchen - day", "Scene Heading"},
    {"Toast burns\x85 then more... smoke.", "Action"},
    {"JOHN (V.O.)", "Character"},
    {"\x93It's fine,\x94 he says.", "Dialogue"},
    {"Mary", "Character"},
    {"It isn't.", "Dialogue"},
    {"EXT", "Scene Heading"},
};

class QMTextToSpeechPlayerTest : public testing::Test {
protected:
    QMTextToSpeechPlayerTest() {
        doctest::Put(script.document, kScript);
        QMSPTextData& data = Text().GetTextData();
        // "narrator" stands before "Narrator" and differs only in case, so a lookup that ignored
        // case would take the "wrong" voice. Deep's numbers begin 1, 0, which the first reading
        // test finds again as rate 1 and pitch 0.
        data.GetActors() = {QMActor("Deep", QMVoiceSpec("deep", 1, 0, 0, 2)),
                            QMActor("High", QMVoiceSpec("high", 3, 4, 1, 2)),
                            QMActor("narrator", QMVoiceSpec("wrong", 2, 2, 0, 2)),
                            QMActor("Narrator", QMVoiceSpec("narr", 2, 1, 0, 3))};
        // Character names match in any letter case; actor names exactly.
        data.GetTypefillCharacters() = {QMCharacter("john", "Deep"), QMCharacter("MARY", "High")};
        data.GetVoicePrefs().SetNarrator(QMCharacter("Narrator", "Narrator"));
        // No actor uses "man" and no installed voice is called "wrong", so hearing anything but
        // deep, high or narr in a test points to the casting lookup.
        auto binding = std::make_unique<FakeSpeechBinding>(std::vector<QMInstalledVoice>{
            {"man", "Man", 0, 2}, {"deep", "Deep", 0, 2}, {"high", "High", 1, 2}, {"narr", "Narr", 0, 3}});
        // The plain pointer has to be taken before the move, which leaves binding empty. It stays
        // good only as long as the engine that now owns the fake.
        fake = binding.get();
        engine = std::make_unique<QMTextToSpeechEngine>(std::move(binding));
        QMDialogFactory::SetInstance(&alerts);
        // The player gets its display and text through this callback. The callback captures the
        // fixture, so it must not be called once the fixture is gone.
        player = std::make_unique<QMTextToSpeechPlayer>([this] {
            return QMTextToSpeechPlayer::Target{&display, &Text()};
        });
    }
    ~QMTextToSpeechPlayerTest() override {
        // The player goes first, while the engine, the display and the alerts it may use are all
        // still there. Only then is the pointer to the alerts member withdrawn, before that member
        // is destroyed.
        player.reset();
        QMDialogFactory::SetInstance(nullptr);
    }

    QMSPText& Text() { return script.document.GetSPText(); }
    int32_t At(const std::string& what) { return script.Offset(what); }

    // What was spoken, one "voice: words" a paragraph, finishing each in
    // turn until reading stops (at most `most` paragraphs).
    std::vector<std::string> ReadAll(size_t most = 20) {
        // Expects one spoken paragraph not yet heard, as after a first Speak. Each Finish may
        // start another: with 1 spoken and 0 heard the loop runs, and if Finish starts a second, 2
        // against 1 runs it again. When Finish starts nothing the two counts are equal and the
        // loop ends.
        std::vector<std::string> heard;
        for (size_t i = 0; i < most && fake->spoken.size() > heard.size(); ++i) {
            // Finish can add to spoken, so the voice and words are copied out before it is called
            // and this reference is not used afterwards.
            const FakeSpeechBinding::Spoken& last = fake->spoken.back();
            heard.push_back(last.voice + ": " + last.text);
            fake->Finish();
        }
        return heard;
    }

    // Members are built in this order and destroyed in reverse: the text engine is there before
    // the script and outlasts it, and the display can take its reference from a finished script.
    doctest::Engine txEngine;
    doctest::ScriptDocument script;
    RecordingDisplay display{script.document.GetSPText()};
    Answering alerts;
    // Not owned; it points into the engine declared next.
    FakeSpeechBinding* fake = nullptr;
    std::unique_ptr<QMTextToSpeechEngine> engine;
    std::unique_ptr<QMTextToSpeechPlayer> player;
};

TEST_F(QMTextToSpeechPlayerTest, EachParagraphIsReadInItsVoiceFromTheTopToTheEnd) {
    // An empty range only says where to start, so reading runs on to the end of the script.
    ASSERT_TRUE(player->Speak(QMRangeSpec(0, 0)));
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kSpeaking);
    // Only the spoken words change, not the script. "more... smoke." gets a space on either side
    // of the dots and keeps its own, hence two spaces before "smoke". Cues are read by the
    // narrator; the speech below takes the voice of the character named in the cue.
    const std::vector<std::string> expected = {
        "narr: Interior kitchen - day",
        "narr: Toast burns\x85 then more ...  smoke.",
        "narr: JOHN (V.O.)",
        "deep: \"It's fine,\" he says.",
        "narr: Mary",
        "high: It isn't.",
        "narr: EXT",
    };
    EXPECT_EQ(ReadAll(), expected);
    // At the end the writer is asked, and No stops.
    ASSERT_EQ(alerts.questions.size(), 1u);
    EXPECT_NE(alerts.questions[0].find("reached the end"), std::string::npos);
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kStopped);
    // Index 3 is John's speech, so these are the settings of the actor Deep.
    EXPECT_EQ(fake->spoken[3].rate, 1);
    EXPECT_EQ(fake->spoken[3].pitch, 0);
}

TEST_F(QMTextToSpeechPlayerTest, ReadingFollowsTheParagraphBeingRead) {
    player->Speak(QMRangeSpec(0, 0));
    // Speak shows the first paragraph and each Finish starts and shows the next, which makes
    // three, the last being John's cue.
    fake->Finish();
    fake->Finish();
    ASSERT_EQ(display.shown.size(), 3u);
    const int32_t cue = At("JOHN");
    EXPECT_EQ(display.shown[2].GetStart(), cue);
    EXPECT_EQ(Text().GetSelectionRange().GetStart(), cue);
    EXPECT_EQ(player->GetPosition(), cue);

    player->Stop();
    player->SetFollow(false);
    player->Speak(QMRangeSpec(0, 0));
    // Still the three from before: with following off, a new reading shows nothing.
    EXPECT_EQ(display.shown.size(), 3u);
}

TEST_F(QMTextToSpeechPlayerTest, ReadingStartsAtTheTopOfTheParagraphAndASelectionIsReadToItsEnd) {
    const int32_t middle = At("then");
    // The range starts inside the second paragraph and ends two characters into the cue. Both
    // paragraphs are read whole, and since the end of the selection stops the reading, the
    // end-of-script question is not asked.
    player->Speak(QMRangeSpec(middle, At("JOHN") + 2));
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"narr: Toast burns\x85 then more ...  smoke.", "narr: JOHN (V.O.)"}));
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kStopped);
    EXPECT_TRUE(alerts.questions.empty());
}

TEST_F(QMTextToSpeechPlayerTest, SkippedElementsAreLeftOutButDialogueIsAlwaysRead) {
    // The names are in capitals while the script's are not, so this also checks that case is
    // ignored. Leaving out the cues must not lose the voices: John's speech is still read by deep.
    Text().GetTextData().GetVoicePrefs().SetSkippedElements({"ACTION", "CHARACTER", "DIALOGUE"});
    player->Speak(QMRangeSpec(0, 0));
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"narr: Interior kitchen - day", "deep: \"It's fine,\" he says.",
                                                   "high: It isn't.", "narr: EXT"}));
}

TEST_F(QMTextToSpeechPlayerTest, YesAtTheEndReadsOnFromTheTop) {
    alerts.answer = kQMAlertYes;
    player->Speak(QMRangeSpec(At("EXT"), At("EXT")));
    // The limit matters here, as answering Yes each time would send the reading round without end.
    // The third Finish has already started a fourth paragraph, so the player is still speaking
    // afterwards.
    const std::vector<std::string> heard = ReadAll(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"narr: EXT", "narr: Interior kitchen - day",
                                               "narr: Toast burns\x85 then more ...  smoke."}));
    EXPECT_EQ(alerts.questions.size(), 1u);
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kSpeaking);
}

TEST_F(QMTextToSpeechPlayerTest, EveryParagraphSpokenToItsEndPostsFinishedSpeaking) {
    QMNotificationCenter& centre = *QMNotificationCenter::Instance();
    FinishedCounter finished;
    centre.AddObserver(&finished, QMNotificationNames::kFinishedSpeaking);
    // One character of the cue is selected, so exactly one paragraph is spoken and one
    // notification is due.
    player->Speak(QMRangeSpec(At("Mary"), At("Mary") + 1));
    ReadAll();
    EXPECT_EQ(finished.count, 1);
    // The centre is shared and the counter is a local, so it must be taken off before the test
    // returns.
    centre.RemoveObserver(&finished, "");
}

TEST_F(QMTextToSpeechPlayerTest, PauseResumeAndStopDriveTheEngine) {
    player->Speak(QMRangeSpec(0, 0));
    player->Pause();
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kPaused);
    EXPECT_TRUE(player->IsPaused());
    fake->Finish();  // held while paused
    EXPECT_EQ(fake->spoken.size(), 1u);
    // The end that came during the pause takes effect now, so resuming goes straight to the second
    // paragraph.
    player->Resume();
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kSpeaking);
    EXPECT_EQ(fake->spoken.size(), 2u);
    player->Stop();
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kStopped);
    fake->Finish();  // a stopped text reports nothing
    EXPECT_EQ(fake->spoken.size(), 2u);
}

// A second reader (another window) takes the engine over: the first one
// stops, and its Stop and Pause no longer touch the second one's reading.
TEST_F(QMTextToSpeechPlayerTest, AnotherReaderTakesTheEngineAndTheFirstLetsItBe) {
    // Neither player is handed an engine; both find the one the fixture made.
    QMTextToSpeechPlayer other([this] { return QMTextToSpeechPlayer::Target{&display, &Text()}; });
    player->Speak(QMRangeSpec(0, 0));
    ASSERT_TRUE(other.Speak(QMRangeSpec(At("Mary"), At("Mary"))));
    EXPECT_EQ(player->GetState(), QMTextToSpeechPlayer::kStopped);
    player->Pause();
    player->Stop();
    EXPECT_EQ(other.GetState(), QMTextToSpeechPlayer::kSpeaking);
    EXPECT_FALSE(other.IsPaused());
    // The end of the cue is reported to the second player, which moves on to Mary's speech.
    fake->Finish();
    EXPECT_EQ(fake->spoken.back().text, "It isn't.");
    other.Stop();
}

// The pane being read is destroyed ("Text Pane Destroyed"): reading stops
// there, and the next start reads through the pane active then; another
// pane's going changes nothing.
TEST_F(QMTextToSpeechPlayerTest, ThePaneBeingReadDestroyedStopsTheReading) {
    auto pane = std::make_unique<RecordingDisplay>(Text());
    RecordingDisplay* active = pane.get();
    // Captures by reference, so changing active below changes the pane the reader is given next.
    QMTextToSpeechPlayer reader([&] { return QMTextToSpeechPlayer::Target{active, &Text()}; });
    ASSERT_TRUE(reader.Speak(QMRangeSpec(0, 0)));
    { RecordingDisplay other(Text()); }
    EXPECT_EQ(reader.GetState(), QMTextToSpeechPlayer::kSpeaking);

    // The living display is made active before the old pane goes. If the reader merely carried on
    // with whatever pane is active, it would show up in display.shown, which must stay empty.
    active = &display;
    pane.reset();
    EXPECT_EQ(reader.GetState(), QMTextToSpeechPlayer::kStopped);
    const size_t spoken = fake->spoken.size();
    fake->Finish();
    EXPECT_EQ(fake->spoken.size(), spoken);
    EXPECT_TRUE(display.shown.empty());

    ASSERT_TRUE(reader.Speak(QMRangeSpec(At("Mary"), At("Mary"))));
    EXPECT_FALSE(display.shown.empty());
    reader.Stop();
}

TEST_F(QMTextToSpeechPlayerTest, SteppingMovesAParagraphAndBackFromTheTopStaysAtTheTop) {
    Text().GetTextData().GetVoicePrefs().SetSkippedElements({"CHARACTER"});
    player->Speak(QMRangeSpec(At("It isn't"), At("It isn't")));
    // The cue "Mary" lies between the two speeches and is skipped in both directions.
    player->PreviousParagraph();  // over the unread cue
    EXPECT_EQ(fake->spoken.back().text, "\"It's fine,\" he says.");
    player->NextParagraph();
    EXPECT_EQ(fake->spoken.back().text, "It isn't.");
    player->Stop();
    player->Speak(QMRangeSpec(0, 0));
    // There is nothing before the first paragraph, so it is read again from its start.
    player->PreviousParagraph();
    EXPECT_EQ(player->GetPosition(), 0);
    EXPECT_EQ(fake->spoken.back().text, "Interior kitchen - day");
}

// Type 3 is treated as a heading and type 4 is not, so only the former has "INT." or "EXT."
// spelled out, and only with the full stop. Every three dots become " ... ": the six in "b......c"
// are two groups, which leaves two spaces between them.
TEST(QMTextToSpeechPlayerSpokenText, QuotesDotsAndHeadings) {
    const struct {
        const char* text;
        int32_t type;
        const char* spoken;
    } cases[] = {
        {"int. kitchen - day", 3, "Interior kitchen - day"},
        {"EXT. ROAD", 3, "Exterior ROAD"},
        {"EXT", 3, "EXT"},
        {"INT. as action", 4, "INT. as action"},
        {"\x91yes\x92 \x93no\x94", 4, "'yes' \"no\""},
        {"a...b......c", 4, "a ... b ...  ... c"},
    };
    for (const auto& c : cases) EXPECT_EQ(QMTextToSpeechPlayer::SpokenText(c.text, c.type), c.spoken) << c.text;
}

}  // namespace readaloud_player_test
