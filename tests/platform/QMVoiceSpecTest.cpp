// Voices and actors as a script keeps them: the fixed names of rate,
// pitch, gender and age, the record of an actor on disk, and the ten
// actors a new script starts with.

#include "QMVoiceSpec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QMActor.h"
#include "StreamBytes.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace voice_spec_test {

TEST(QMVoiceSpecTest, ValuesAndNamesConvertExactlyAndFallBackToTheDefaults) {
    EXPECT_EQ(QMRateName(3), "Fast");
    EXPECT_EQ(QMPitchName(4), "Very High");
    EXPECT_EQ(QMGenderName(3), "All Genders");
    EXPECT_EQ(QMAgeName(0), "Toddler");
    // A value outside the table gives an empty name, not the default's name; only the way from
    // name to value falls back.
    EXPECT_EQ(QMRateName(7), "");
    EXPECT_EQ(QMGenderName(4), "") << "gender has no fifth name";
    EXPECT_EQ(QMPitchName(-1), "");

    EXPECT_EQ(QMRateFromName("Very Slow"), 0);
    // "Fast" is 3, so the 2 here is the default for a name not found.
    EXPECT_EQ(QMRateFromName("fast"), 2) << "names compare with their letter case";
    EXPECT_EQ(QMPitchFromName("Very Low"), 0);
    EXPECT_EQ(QMGenderFromName("Robot"), 0);
    // No age has this name, so the answer is the default again.
    EXPECT_EQ(QMAgeFromName("Senior"), 2);
    EXPECT_EQ(QMAgeFromName("All Ages"), 4);
}

TEST(QMVoiceSpecTest, AnActorsRecordIsItsNameThenItsVoiceAsANestedRecord) {
    const QMActor actor("Ann", QMVoiceSpec("Victoria", "tokens/anna", 3, 1, 1, 4));
    // The constructor's second text is written before its first; the four numbers follow in the
    // order they were passed. Swapping the two texts would break reading of existing records.
    const std::string voice = StringBytes("tokens/anna") + StringBytes("Victoria") + Int32Bytes(3) + Int32Bytes(1) +
                              Int32Bytes(1) + Int32Bytes(4);
    const std::string written = WriteToBytes(actor);
    // The voice is wrapped as a record of its own, while the name stands directly before it.
    EXPECT_EQ(written, StringBytes("Ann") + RecordBytes(voice));

    QMActor read;
    ReadFromBytes(written, read);
    EXPECT_EQ(read.GetName(), "Ann");
    EXPECT_EQ(read.GetVoiceSpec(), actor.GetVoiceSpec());
}

TEST(QMVoiceSpecTest, ANewScriptsTenActorsHaveDistinctNamesOverTheThreeStandardVoices) {
    const std::vector<QMActor> actors = QMActor::DefaultActors();
    // Has to be fatal: the loop below uses the actor's index for a table of ten rows, and an
    // eleventh actor would read past its end.
    ASSERT_EQ(actors.size(), 10u);
    std::set<std::string> names;
    for (const QMActor& actor : actors) names.insert(actor.GetName());
    // The set drops repeated names, so ten entries mean that no two actors share one.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(actors[0].GetName(), "Man 1");
    const std::string tokens = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";
    struct Row {
        // Only the last part of the voice key; the common beginning is added in the comparison.
        const char* voice;
        int32_t gender, age, rate, pitch;
    };
    // The order of rows is part of the check, since actors are compared by position. Columns run
    // gender, age, rate, pitch. Voices repeat, and actors sharing one differ in the other numbers:
    // the third and fourth both use "MSMary", at rates 2 and 3.
    const Row rows[] = {{"MSMike", 0, 2, 2, 2}, {"MSSam", 0, 2, 2, 2}, {"MSMary", 1, 2, 2, 2}, {"MSMary", 1, 2, 3, 2},
                        {"MSMike", 0, 1, 2, 4}, {"MSSam", 0, 1, 1, 3}, {"MSMary", 1, 1, 2, 4}, {"MSMary", 1, 1, 1, 4},
                        {"MSMike", 0, 3, 1, 1}, {"MSMary", 1, 3, 1, 1}};
    for (size_t i = 0; i < actors.size(); ++i) {
        SCOPED_TRACE(i);
        const QMVoiceSpec voice = actors[i].GetVoiceSpec();
        EXPECT_EQ(voice.GetVoiceId(), tokens + rows[i].voice);
        EXPECT_EQ(voice.GetSecondVoice(), "");
        EXPECT_EQ(voice.GetGender(), rows[i].gender);
        EXPECT_EQ(voice.GetAge(), rows[i].age);
        EXPECT_EQ(voice.GetRate(), rows[i].rate);
        EXPECT_EQ(voice.GetPitch(), rows[i].pitch);
    }
}

}  // namespace voice_spec_test
