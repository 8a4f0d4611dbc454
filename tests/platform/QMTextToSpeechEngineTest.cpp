// The speech engine over a fake synthesiser: which voice the settings get,
// and which reports reach the callback object.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSpeechBinding.h"
#include "QMTextToSpeechEngine.h"

namespace speech_engine_test {

// The fixture maps this key to the installed voice "woman".
const std::string kMaryKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary";

// Each voice has its id, its listed name, its gender and its age. The order matters: "girl" is the
// first female voice, and "old man" stands before "man", so a choice by gender alone would not
// find the adult.
std::vector<QMInstalledVoice> Voices() {
    return {{"girl", "Girl", 1, 0},         {"woman", "Woman", 1, 2},  {"old man", "Old Man", 0, 3},
            {"man", "Man", 0, 2},            {"robot", "Robot", 3, 4}};
}

class Recorder : public QMSpeechCallbackObject {
public:
    void OnSpeechFinished() override { log.push_back("finished"); }
    void OnWordBoundary(int32_t start, int32_t end) override {
        log.push_back("word " + std::to_string(start) + "-" + std::to_string(end));
    }
    // Reports in order of arrival, which lets a test check both what came and in which sequence.
    std::vector<std::string> log;
};

class QMTextToSpeechEngineTest : public testing::Test {
protected:
    QMTextToSpeechEngineTest() {
        auto binding = std::make_unique<FakeSpeechBinding>(Voices(), std::vector<std::pair<std::string, std::string>>{
                                                                         {kMaryKey, "woman"}});
        // The pointer is taken before the move, since the engine owns the binding afterwards. It
        // is valid only as long as the engine lives.
        fake = binding.get();
        engine = std::make_unique<QMTextToSpeechEngine>(std::move(binding));
    }
    FakeSpeechBinding* fake = nullptr;
    std::unique_ptr<QMTextToSpeechEngine> engine;
};

struct VoiceCase {
    const char* name;
    QMVoiceSpec asked;
    // What the engine should settle on, checked both in the resolved settings and in what reaches
    // the synthesiser.
    QMVoiceSpec spoken;
};

TEST_F(QMTextToSpeechEngineTest, TheVoiceAskedForIsSpokenWithAnInstalledOne) {
    // After the id come rate, pitch, gender and age. A replaced voice changes the id, rate and
    // pitch only: "gone" with 4, 0, 1, 0 becomes "man" with 2, 2, 1, 0, still carrying the gender
    // and age asked for.
    const VoiceCase cases[] = {
        {"installed: kept with its rate and pitch", QMVoiceSpec("woman", 4, 0, 1, 2), QMVoiceSpec("woman", 4, 0, 1, 2)},
        // Whatever gender and age it stands for, a missing voice becomes
        // the first male adult one at the normal rate and pitch.
        {"missing", QMVoiceSpec("gone", 4, 0, 1, 0), QMVoiceSpec("man", 2, 2, 1, 0)},
        {"empty", QMVoiceSpec("", 0, 4, 1, 1), QMVoiceSpec("man", 2, 2, 1, 1)},
        // A standard voice key stands for its voice: the writer's rate and
        // pitch stay.
        {"standard key", QMVoiceSpec(kMaryKey, 3, 4, 1, 1), QMVoiceSpec("woman", 3, 4, 1, 1)},
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine->ResolveVoiceSpec(c.asked), c.spoken);
        Recorder target;
        ASSERT_TRUE(engine->Speak("Hi", c.asked, &target));
        // Earlier rounds leave their entries in the list, so the last one belongs to this case.
        EXPECT_EQ(fake->spoken.back().voice, c.spoken.GetVoiceId());
        EXPECT_EQ(fake->spoken.back().rate, c.spoken.GetRate());
        EXPECT_EQ(fake->spoken.back().pitch, c.spoken.GetPitch());
    }
}

TEST_F(QMTextToSpeechEngineTest, VoicesAreFilteredByGenderAndAgeWithAnyForNeutralAndAll) {
    using Ids = std::vector<std::string>;
    // The arguments are gender, then age. Age 4 admits every age and genders 2 and 3 admit every
    // gender, so (2, 2) finds "woman" and "man". Results keep the order of installation.
    EXPECT_EQ(engine->ListVoices(1, 4), (Ids{"girl", "woman"}));
    EXPECT_EQ(engine->ListVoices(0, 3), (Ids{"old man"}));
    EXPECT_EQ(engine->ListVoices(2, 2), (Ids{"woman", "man"}));
    EXPECT_EQ(engine->ListVoices(3, 4).size(), 5u);
    EXPECT_EQ(engine->ValidateVoice(QMVoiceSpec("gone", 2, 2, 1, 3)), "girl");  // no old woman: any female
    EXPECT_EQ(engine->GetVoiceGender("robot"), 3);
    EXPECT_EQ(engine->GetVoiceAge("robot"), 4);
    // An unknown voice answers 3, the same value "robot" has, so the answer does not tell whether
    // a voice is installed.
    EXPECT_EQ(engine->GetVoiceGender("gone"), 3);
}

TEST_F(QMTextToSpeechEngineTest, DocumentsCarryListedNamesAndUnknownNamesPassUnchanged) {
    EXPECT_EQ(QMTextToSpeechEngine::ListedName("old man"), "Old Man");
    EXPECT_EQ(QMTextToSpeechEngine::StoredName("Old Man"), "old man");
    // A name that matches no voice passes both ways unchanged, so converting it for a document and
    // back does not lose it.
    EXPECT_EQ(QMTextToSpeechEngine::ListedName("Unheard"), "Unheard");
    EXPECT_EQ(QMTextToSpeechEngine::StoredName("Unheard"), "Unheard");
}

// A plain TEST without the fixture, whose engine would already be installed and make this second
// one throw.
TEST(QMTextToSpeechEngineNoVoices, SpeakAnswersFalseAndSpeaksNothing) {
    auto binding = std::make_unique<FakeSpeechBinding>(std::vector<QMInstalledVoice>{});
    FakeSpeechBinding& fake = *binding;
    QMTextToSpeechEngine engine(std::move(binding));
    Recorder target;
    EXPECT_THROW(engine.ValidateVoice(QMVoiceSpec()), QMTextToSpeechException);
    // Validation throws when no voice exists, but Speak turns that into false, so its callers need
    // not catch anything.
    EXPECT_FALSE(engine.Speak("Hello", QMVoiceSpec(), &target));
    EXPECT_TRUE(fake.spoken.empty());
}

TEST_F(QMTextToSpeechEngineTest, ASecondEngineIsRefusedAndTheFirstStaysInstalled) {
    // The failed construction must not disturb the installed engine, which the next line checks.
    EXPECT_THROW(QMTextToSpeechEngine(std::make_unique<FakeSpeechBinding>(Voices())), std::runtime_error);
    EXPECT_EQ(QMTextToSpeechEngine::Get(), engine.get());
    // Destroying the engine also removes it as the installed one. The binding goes with it, so the
    // fake must not be used after this.
    engine.reset();
    EXPECT_EQ(QMTextToSpeechEngine::Get(), nullptr);
}

TEST_F(QMTextToSpeechEngineTest, ReportsOfTheNewestTextReachItsCallbackInOrder) {
    Recorder first;
    Recorder second;
    engine->Speak("one two", QMVoiceSpec(), &first);
    // Characters 0 to 3 are the word "one". Without a last argument the report belongs to the
    // newest text; the 1 passed further down names the first.
    fake->Report(QMSpeechEvent::Kind::kWord, 0, 3);
    engine->Speak("three", QMVoiceSpec(), &second);
    // The purged text's late reports are dropped.
    fake->Report(QMSpeechEvent::Kind::kWord, 4, 7, 1);
    fake->Report(QMSpeechEvent::Kind::kFinished, 0, 0, 1);
    fake->Report(QMSpeechEvent::Kind::kWord, 0, 5);
    fake->Finish();
    // The first callback never hears "finished", because its text was replaced before it ended.
    EXPECT_EQ(first.log, (std::vector<std::string>{"word 0-3"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"word 0-5", "finished"}));
}

TEST_F(QMTextToSpeechEngineTest, PausedReportsWaitForResumeAndStopWhilePausedEndsWithoutFinishing) {
    Recorder target;
    engine->Speak("one two", QMVoiceSpec(), &target);
    engine->Pause();
    // Pauses are not counted: the single Resume below is enough to end both.
    engine->Pause();  // once
    EXPECT_TRUE(engine->IsPaused());
    EXPECT_TRUE(fake->paused);
    // The report is held back while paused and delivered by Resume, so the log is empty until
    // then.
    fake->Report(QMSpeechEvent::Kind::kWord, 0, 3);
    EXPECT_TRUE(target.log.empty());
    engine->Resume();
    EXPECT_FALSE(fake->paused);
    EXPECT_EQ(target.log, (std::vector<std::string>{"word 0-3"}));

    engine->Pause();
    fake->Report(QMSpeechEvent::Kind::kWord, 4, 7);
    // Stop discards the held report for 4 to 7 and ends the pause. The Finish that follows belongs
    // to no current text, so the log keeps its single entry.
    engine->Stop();
    EXPECT_FALSE(engine->IsPaused());
    fake->Finish();
    EXPECT_EQ(target.log, (std::vector<std::string>{"word 0-3"}));
}

TEST_F(QMTextToSpeechEngineTest, PauseOnlyWhileSpeakingAndACallbackThatIsGoneHearsNothing) {
    engine->Pause();
    EXPECT_FALSE(engine->IsPaused());
    engine->Resume();  // not paused: nothing to resume
    EXPECT_FALSE(fake->paused);
    {
        // The block destroys the callback object between Speak and Finish, while its text is still
        // being spoken.
        Recorder gone;
        engine->Speak("one", QMVoiceSpec(), &gone);
    }
    fake->Finish();  // would reach a destroyed object
    // There is no value left to compare; the test passes when Finish returns without using the
    // destroyed object.
    SUCCEED();
}

}  // namespace speech_engine_test
