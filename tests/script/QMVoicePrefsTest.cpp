// A script's reading-aloud settings on disk: the skipped element types as
// a set whose members are off, then the narrator's character record.

#include "QMVoicePrefs.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace voice_prefs_test {

std::string MemberBytes(const std::string& name, bool on) { return RecordBytes(StringBytes(name) + BoolBytes(on)); }

TEST(QMVoicePrefsTest, TheRecordHoldsTheSkippedSetThenTheNarrator) {
    QMVoicePrefs prefs;
    prefs.SetSkippedElements({"ACTION"});
    prefs.SetNarrator(QMCharacter("Narrator", "Man 1"));
    const std::string members = Int32Bytes(1) + MemberBytes("ACTION", false);
    const std::string expected =
        RecordBytes(RecordBytes(members)) + RecordBytes(StringBytes("Narrator") + StringBytes("Man 1"));
    const std::string written = WriteToBytes(prefs);
    EXPECT_EQ(written, expected);

    QMVoicePrefs read;
    ReadFromBytes(written, read);
    EXPECT_EQ(read.GetSkippedElements(), std::set<std::string>{"ACTION"});
    EXPECT_EQ(read.GetNarrator().GetName(), "Narrator");
    EXPECT_EQ(read.GetNarrator().GetActorName(), "Man 1");
}

TEST(QMVoicePrefsTest, AMemberThatIsOnNamesNothingSkippedAndAnEmptyRecordReadsAsNew) {
    const std::string members = Int32Bytes(2) + MemberBytes("SHOT", true) + MemberBytes("ACTION", false);
    QMVoicePrefs read;
    ReadFromBytes(RecordBytes(RecordBytes(members)) + RecordBytes(StringBytes("") + StringBytes("")), read);
    EXPECT_EQ(read.GetSkippedElements(), std::set<std::string>{"ACTION"});

    // Scripts saved before the record was kept hold an empty one.
    QMVoicePrefs fresh;
    fresh.SetSkippedElements({"SHOT"});
    ReadRecordFromBytes(RecordBytes(""), fresh);
    EXPECT_EQ(fresh.GetSkippedElements(), std::set<std::string>{"SHOT"}) << "nothing read, nothing changed";
}

}  // namespace voice_prefs_test
