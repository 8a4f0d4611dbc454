/*
 * Checks that edits made on one copy of a script can be written as bytes and replayed on another.
 * A delegate on the sending text records each outermost edit as two 32-bit selection offsets
 * followed by the token's record. Replay hands such bytes to ReplayEditCommand, and the tests look
 * at the result code and at the text left behind. The first test replays bytes recorded from real
 * edits, while the later ones build theirs by hand to reach the outcomes where nothing may change.
 */
#include "QMSPTextReplay.h"

#include <gtest/gtest.h>

#include <functional>

#include "QMBaseToken.h"
#include "QMException.h"
#include "QMRangeSpec.h"
#include "QMSPTextCommandDelegate.h"
#include "ScriptTestSupport.h"
#include "StreamBytes.h"

namespace {

// Sends what a collaboration delegate sends: the selection, then the token
// record, for each edit that starts forwarding.
class SendingDelegate : public QMSPTextCommandDelegate {
public:
    explicit SendingDelegate(QMSPText& text) : fText(text) {}
    // The text asks before it edits, so the selection read here is the one the edit starts from.
    // An edit made inside another finds IsForwarding() true and is not recorded, because replaying
    // the outer edit makes it again on the receiver.
    bool AllowEdit() override {
        if (!IsForwarding() && GetCurrentToken()->IsForward()) {
            const QMGenericRange<int> selection = fText.GetSelectionRange();
            sent.push_back(Int32Bytes(selection.GetStart()) + Int32Bytes(selection.GetEnd()) +
                           RecordBytes(WriteToBytes(*GetCurrentToken())));
        }
        return true;
    }
    std::vector<std::string> sent;

private:
    QMSPText& fText;
};

QMReplayResult Replay(QMSPText& text, const std::string& bytes) {
    QMMemObject block(static_cast<int32_t>(bytes.size()) + 1, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    // Reading must start at the first byte, and the block has just been written to.
    in.Rewind();
    return ReplayEditCommand(text, in);
}

// Offsets used below: BOB is 0 to 3, whispers 4 to 12 and Hello 13 to 18, so the length is 18.
const char* kReplayText = "BOB\rwhispers\rHello";
const std::vector<int32_t> kStyles = {5, 7, 7};

}  // namespace

TEST(QMSPTextReplay, PeersEndWithTheSameScript) {
    // The order matters, as each offset counts in the text the earlier edits left. Deleting 0 to 4
    // removes "BOB" and its return, so offset 5 then falls inside "whispers".
    const std::vector<std::function<void(QMSPText&, ScriptFixture&)>> edits = {
        [](QMSPText& t, ScriptFixture&) { t.InsertText("Oh ", QMRangeSpec(13, 13)); },
        [](QMSPText& t, ScriptFixture&) { t.DeleteRange(QMRangeSpec(0, 4)); },
        [](QMSPText& t, ScriptFixture& f) {
            t.SetElementOnRange(f.Element("Parenthetical"), QMRangeSpec(5, 5), QMKeepParentheses::kNo);
        },
        [](QMSPText& t, ScriptFixture&) {
            // A TypeText record holds no position, so the receiver learns of offset 2 only from
            // the selection sent ahead of it. Offset 2 in "(whispers)" lies after the w, which
            // gives "(wxhispers)".
            t.SetSelection({2, 2});
            t.TypeText("x");
        },
        [](QMSPText& t, ScriptFixture&) { t.SetForegroundColor(QMColor(1, 2, 3)); },
    };
    ScriptFixture sender(kReplayText, kStyles);
    ScriptFixture receiver(kReplayText, kStyles);
    SendingDelegate delegate(sender.Text());
    sender.Text().SetCommandDelegate(&delegate);
    for (const auto& edit : edits) edit(sender.Text(), sender);

    ASSERT_EQ(delegate.sent.size(), edits.size());  // the parentheses went with their element
    for (const auto& bytes : delegate.sent) EXPECT_EQ(Replay(receiver.Text(), bytes), QMReplayResult::kApplied);
    EXPECT_EQ(receiver.base->fText, sender.base->fText);
    // The comparison above would also pass if neither copy had changed, so the expected text is
    // spelled out too.
    EXPECT_EQ(receiver.base->fText, "(wxhispers)\rOh Hello");
    EXPECT_EQ(receiver.Text().GetTypeCodeAt(0), 6);
    EXPECT_EQ(receiver.base->fForeground, QMColor(1, 2, 3));
    sender.Text().SetCommandDelegate(nullptr);  // the delegate goes first
}

// Every range and position of a received edit must lie in this text: the
// copies hold the same text, so one outside it comes from a copy that is out
// of step or from a peer that is no copy, and clamping it would make another
// edit of it (a delete from before the start to past the end empties the
// script).
TEST(QMSPTextReplay, AnEditOutsideTheTextIsRefusedAndChangesNothing) {
    // This caret lies inside the text, so in the cases that use it only the record's own offsets
    // can cause the refusal.
    const std::string here = Int32Bytes(13) + Int32Bytes(13);
    const auto deleting = [](int32_t start, int32_t end) {
        return RecordBytes(StringBytes("DeleteText") + Int32Bytes(start) + Int32Bytes(end));
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Offset 19 is the nearest miss, one past the length of 18. CharTyped and TypeText carry no
    // offsets, so there the selection itself is out of range.
    const std::vector<Case> cases = {
        {"before the start to past the end", here + deleting(-1000, 1000000)},
        {"before the start", here + deleting(-3, 4)},
        {"past the end", here + deleting(13, 500)},
        {"wholly past the end", here + deleting(400, 500)},
        {"backwards", here + deleting(9, 4)},
        {"a selection past the end, then a typed key",
         Int32Bytes(-7) + Int32Bytes(900) +
             RecordBytes(StringBytes("CharTyped") + BoolBytes(false) + BoolBytes(false) + BoolBytes(false) +
                         StringBytes("x"))},
        {"typed text into a selection before the start",
         Int32Bytes(-2147483647 - 1) + Int32Bytes(5) + RecordBytes(StringBytes("TypeText") + StringBytes("x"))},
        {"inserted text past the end",
         here + RecordBytes(StringBytes("SetText") + StringBytes("x") + Int32Bytes(0) + Int32Bytes(19) +
                            BoolBytes(false))},
        {"a dual-dialogue block past the end", here + RecordBytes(StringBytes("InsertDualDialogue") + Int32Bytes(19))},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps a wrongly applied edit from affecting the next one.
        ScriptFixture f(kReplayText, kStyles);
        // No case sends 2,2, so the check below would notice a refused edit that still moved the
        // selection.
        f.Text().SetSelection({2, 2});
        EXPECT_EQ(Replay(f.Text(), c.bytes), QMReplayResult::kOutside) << c.name;
        EXPECT_EQ(f.base->fText, kReplayText) << c.name;
        EXPECT_EQ(f.base->fSelection, QMGenericRange<int>(2, 2)) << c.name;
    }
    // The whole text is inside it.
    ScriptFixture f(kReplayText, kStyles);
    // An end equal to the length is allowed.
    EXPECT_EQ(Replay(f.Text(), here + deleting(0, 18)), QMReplayResult::kApplied);
    EXPECT_EQ(f.base->fText, "");
}

TEST(QMSPTextReplay, UnknownNamesAndDamagedRecordsAreRefused) {
    ScriptFixture f(kReplayText, kStyles);
    const std::string here = Int32Bytes(13) + Int32Bytes(13);
    EXPECT_EQ(Replay(f.Text(), here + RecordBytes(StringBytes("FormatDisk") + Int32Bytes(0))),
              QMReplayResult::kRefused);
    // The record has no arguments after its name, yet the result is kIgnored and not an exception.
    EXPECT_EQ(Replay(f.Text(), here + RecordBytes(StringBytes("SetStyleSheetID"))), QMReplayResult::kIgnored);
    QMElement stranger;
    stranger.SetName("Montage");
    EXPECT_EQ(Replay(f.Text(), here + RecordBytes(StringBytes("ApplyElement") + RecordBytes(WriteToBytes(stranger)) +
                                                  Int32Bytes(0) + Int32Bytes(0) + BoolBytes(false))),
              QMReplayResult::kRefused);
    // Text cut off inside its argument: nothing is applied.
    EXPECT_THROW(Replay(f.Text(), here + RecordBytes(StringBytes("SetText") + Int32Bytes(50) + "ab")), QMException);
    // All the replays above share one fixture, so this covers each of them, including the one
    // whose text claims 50 bytes and has two.
    EXPECT_EQ(f.base->fText, kReplayText);
}
