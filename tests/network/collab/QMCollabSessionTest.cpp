// Sessions between copies of the script over loopback sockets: the
// script reaches the guests whole, only the holder of control edits and
// its edits reach everyone, control passes on request, chat, leaving, and
// what a copy that has not joined can do (nothing).

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <random>

#include "CollabTestSupport.h"
#include "QMBaseToken.h"
#include "QMCollabPacket.h"
#include "QMDualDialogueEdits.h"
#include "QMElementList.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMFontDesc.h"
#include "QMLogCapture.h"
#include "QMNullPlatformDocument.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTextCommandDelegate.h"
#include "QMSPTextReplay.h"
#include "QMStringResourceFactory.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"
#include "QPStringResourceFactory.h"
#include "StreamBytes.h"
#include "XMLTestSupport.h"

using namespace collabtest;

namespace {

// Four paragraphs in four different elements, so a copy that received the words but not the
// elements would differ from the host's in its type codes.
const Paragraphs kScript = {
    {"INT. KITCHEN - DAY", "Scene Heading"},
    {"Ann cooks.", "Action"},
    {"BOB", "Character"},
    {"Hello.", "Dialogue"},
};

// Two speeches in a row with Action on either side, which is what the dual-dialogue tests need:
// the two cues with their dialogue can be joined side by side, and the outer paragraphs show that
// the rest stays put.
const Paragraphs kTwoSpeeches = {
    {"They sit.", "Action"}, {"JOHN", "Character"},    {"I know.", "Dialogue"},
    {"MARY", "Character"},   {"So do I.", "Dialogue"}, {"Silence.", "Action"},
};

// Where the copy's first dual-dialogue block stands; -1 without one.
int32_t BlockOffset(Copy& c) {
    // The search starts at offset 0 and fills a block that is only needed for the call; the offset
    // is the whole answer. Tests compare it with the offset of JOHN, since the block takes the
    // place of the first cue.
    QMEmbeddedDualDialogue block;
    return c.script.document.GetText()->FindEmbeddedRef(block, 0, QMEmbeddedRefKind::kDualDialogue);
}

// Spells the script out as one character per text offset, '0' plus the type code there, so three
// characters of code 1 give "111". Two copies with the same words but a different element on some
// paragraph get different strings, which comparing Text() alone would not show.
std::string Codes(Copy& c) {
    std::string out;
    for (int32_t at = 0; at < c.SPText().GetTextLength(); ++at) out += char('0' + c.SPText().GetTypeCodeAt(at));
    return out;
}

// Keeps the three copies that most tests need. StartThree comes first and SendScript second,
// because StartThree sets the pointers that SendScript and AllEqual follow.
class QMCollabSessionTest : public SessionTest {
protected:
    // A host and two guests, joined; the script not yet sent.
    void StartThree() {
        // The guests must give the host's passphrase exactly to be let in. The count waited for
        // below is 3 and not 2 because the host counts as joined too.
        host = &Host("Ann", "open sesame", kScript);
        bob = &Join("Bob", "open sesame");
        cy = &Join("Cy", "open sesame");
        ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 3; }));
        // The host's count says nothing about what the guests have heard so far. Waiting for the
        // notices as well means that no join message is still on its way when a test starts to
        // act.
        ASSERT_TRUE(PumpUntil([&] {
            return Contains(host->Transcript(), "Cy has joined") && Contains(bob->Transcript(), "Cy has joined") &&
                   Contains(cy->Transcript(), "Bob has joined");
        }));
    }
    void SendScript() {
        // The host's chat window starts the session, but each guest has started only once the
        // script has reached it. Waiting for both lets a test compare texts straight afterwards.
        host->controller.GetChat()->StartSession();
        ASSERT_TRUE(PumpUntil(
            [&] { return bob->controller.IsSessionStarted() && cy->controller.IsSessionStarted(); }));
    }
    // Compares the text only. An edit that changes nothing but an element leaves this true before
    // it has arrived, so tests of such edits compare Codes as well. All three pointers must be
    // set.
    bool AllEqual() { return host->Text() == bob->Text() && bob->Text() == cy->Text(); }

    // Not owned here: Host and Join hand out references, and nothing in this class deletes the
    // copies. A test that starts only two copies leaves cy null and so cannot call AllEqual.
    Copy* host = nullptr;
    Copy* bob = nullptr;
    Copy* cy = nullptr;
};

}  // namespace

TEST_F(QMCollabSessionTest, TheHostsScriptArrivesWholeAndNobodyEditsBeforeIt) {
    StartThree();
    const std::string before = host->Text();
    // Until the script is sent, even the host's typing is refused, so what goes out is the script
    // as it stood when the guests joined. Settle gives a wrongly sent edit time to arrive before
    // the texts are compared.
    host->Type("x");
    bob->Type("y");
    Settle();
    EXPECT_EQ(host->Text(), before);
    EXPECT_EQ(bob->Text(), "");
    // Once the script is out nobody else can join.
    SendScript();
    EXPECT_EQ(bob->Text(), before);
    EXPECT_EQ(cy->Text(), before);
    // Shows that the paragraph's element came along with the words.
    EXPECT_EQ(bob->script.document.GetSPText().GetTypeCodeAt(0), host->SPText().GetTypeCodeAt(0));
    EXPECT_FALSE(host->controller.GetServer()->IsListening());
    Copy& late = NewCopy();
    // Queues what the late guest enters when asked: the right address and the right passphrase.
    // The refusal can then only come from the host having stopped listening.
    factory->answers.push_back({QMNetworkAddress("127.0.0.1", port), "Dee", "open sesame"});
    EXPECT_FALSE(late.controller.StartSession(false, &late.script.document));
    // The first 40 characters are exactly the expected sentence; whatever the alert says after it
    // is not compared.
    EXPECT_EQ(alerts->alerts.back().substr(0, 40), "Could not start your Pendlewick session.");
}

namespace {

// The peer of a document in a window: it has a path and keeps the title it
// is given. It leaves the document when it goes.
class TitledPeer : public QMNullPlatformDocument {
public:
    // Registers itself with the document, so the document must outlive it. In the test below the
    // peers are locals made after the copies, and they go before the fixture lets the copies go.
    TitledPeer(QMDocument& document, std::string path) : fDocument(document), fPath(std::move(path)) {
        fDocument.SetPlatformDocument(this);
    }
    ~TitledPeer() override { fDocument.SetPlatformDocument(nullptr); }
    std::string GetPathName() const override { return fPath; }
    void SetTitle(const std::string& title) override { titles.push_back(title); }

    // Keeps each title in order instead of just the last one, so a test can also see that a title
    // was set more than once.
    std::vector<std::string> titles;

private:
    QMDocument& fDocument;
    std::string fPath;
};

}  // namespace

TEST_F(QMCollabSessionTest, AGuestIsToldTheScriptsFileNameAndNotWhereTheHostKeepsIt) {
    host = &Host("Ann", "pass", kScript);
    bob = &Join("Bob", "pass");
    // The peers are in place before the session starts, since the host's path is needed when the
    // script is sent and the guest's title is set when it arrives.
    const TitledPeer hostWindow(host->script.document, "/home/ann/private/drafts/Act One.qmx");
    TitledPeer bobWindow(bob->script.document, "");
    ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 2; }));
    host->controller.GetChat()->StartSession();
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.IsSessionStarted(); }));
    // The whole list is compared: one title, set once, being the last part of the host's path. A
    // folder name such as "drafts" in it would fail the test.
    EXPECT_EQ(bobWindow.titles, std::vector<std::string>{"Act One.qmx"});
    EXPECT_EQ(bob->Text(), host->Text());
}

TEST_F(QMCollabSessionTest, TheHoldersEditsReachEveryCopyAndOthersCannotEdit) {
    StartThree();
    SendScript();
    const QMElementList& elements = host->script.document.GetScript().GetElementList();
    // The caret stands right after "INT.", so the heading becomes "INT.ERN KITCHEN - DAY".
    // Deleting offsets 0 to 4 further down takes "INT." away again and leaves "ERN KITCHEN - DAY".
    host->SPText().SetSelection({4, 4});
    host->Type("ERN");
    host->SPText().SetSelection({host->SPText().GetTextLength(), host->SPText().GetTextLength()});
    host->Press(QMKeyCodes::kEnter);
    host->Type("Bye.");
    host->Press(QMKeyCodes::kTab);
    host->SPText().DeleteRange(QMRangeSpec(0, 4));
    // An empty range is enough to name a paragraph. The heading is 17 characters long by now, so
    // offset 20 lies inside "Ann cooks." and that paragraph becomes a Character.
    host->SPText().SetElementOnRange(*elements.FindByName("Character"), QMRangeSpec(20, 20), QMKeepParentheses::kNo);
    // The element change leaves the text as it was: wait for the elements.
    ASSERT_TRUE(PumpUntil([&] {
        return AllEqual() && Contains(cy->Text(), "Bye.") && Codes(*bob) == Codes(*host) && Codes(*cy) == Codes(*host);
    })) << cy->Text();
    // Looks at the start, at the paragraph whose element was changed and at the last character,
    // and prints the offset that differs, which the comparison of whole code strings above does
    // not.
    for (Copy* copy : {bob, cy})
        for (int32_t at : {0, 20, host->SPText().GetTextLength() - 1})
            EXPECT_EQ(copy->SPText().GetTypeCodeAt(at), host->SPText().GetTypeCodeAt(at)) << at;

    // A guest without control changes nothing, here or anywhere.
    const std::string before = host->Text();
    // Tries both ways in: typing, and a direct call on the text that passes by the keyboard. Both
    // must be refused in Bob's own copy too, or it would drift away from the others.
    bob->Type("zzz");
    bob->SPText().DeleteRange(QMRangeSpec(0, 10));
    Settle();
    EXPECT_EQ(bob->Text(), before);
    EXPECT_EQ(host->Text(), before);
    EXPECT_TRUE(AllEqual());
}

// The records a dual-dialogue edit travels as, byte for byte: its name,
// the cue's offset as a 32-bit integer and the three unused argument places
// as empty records, after the sender's selection; replayed, they make the
// same block.
TEST(QMCollabDualDialogueRecord, TheHoldersRecordIsTheWireLayoutAndReplaysToTheSameBlock) {
    // Records what a session sends for each outermost edit.
    class Recorder : public QMSPTextCommandDelegate {
    public:
        explicit Recorder(QMSPText& text) : fText(text) {}
        // Asked before the edit is carried out, so the selection written here is the one the edit
        // starts from. Edits made while another is being forwarded are skipped, because replaying
        // the outer one makes them again. Returning true lets the edit go ahead in the sender's
        // copy.
        bool AllowEdit() override {
            if (!IsForwarding() && GetCurrentToken()->IsForward())
                sent.push_back(Int32Bytes(fText.GetSelectionRange().GetStart()) +
                               Int32Bytes(fText.GetSelectionRange().GetEnd()) +
                               RecordBytes(WriteToBytes(*GetCurrentToken())));
            return true;
        }
        std::vector<std::string> sent;

    private:
        QMSPText& fText;
    };
    const Engine engine;
    QMDialogFactory::SetInstance(new qmtest::AlertRecorder);
    ScriptDocument sender;
    ScriptDocument receiver;
    // Both documents start from the same text, since a record carries offsets and not words: the
    // offset of JOHN has to mean the same place in the receiver.
    Put(sender.document, kTwoSpeeches);
    Put(receiver.document, kTwoSpeeches);
    const int32_t john = sender.Offset("JOHN");
    Recorder recorder(sender.document.GetSPText());
    // Attached only after the document is filled, so that filling it is not recorded, and taken
    // off again after the one edit. The recorder is declared after the sender and therefore
    // destroyed first; the text must not be left holding it.
    sender.document.GetSPText().SetCommandDelegate(&recorder);
    sender.document.GetSPText().SetSelection({john + 1, john + 1});
    // The caret is one character into the cue, yet the result is the start of the cue. The wire
    // text below shows the same difference: john + 1 twice for the selection, john as the
    // command's argument.
    ASSERT_EQ(QMToggleDualDialogue(sender.document.GetSPText()), john);
    sender.document.GetSPText().SetCommandDelegate(nullptr);

    const std::string empty = RecordBytes("");
    // From the outside in: selection start, selection end, then one record with its length in
    // front that holds the command's name, the cue's offset and the three empty records.
    const std::string wire = Int32Bytes(john + 1) + Int32Bytes(john + 1) +
                             RecordBytes(StringBytes("InsertDualDialogue") + Int32Bytes(john) + empty + empty + empty);
    ASSERT_EQ(recorder.sent.size(), 1u) << "the block's inner edits travel with it";
    EXPECT_EQ(recorder.sent.front(), wire);

    QMMemObject block(int32_t(wire.size()) + 1, 256);
    block.Write(wire.data(), int32_t(wire.size()));
    QMIStream in(block);
    // The stream is put back to the start so that the replay reads from the first byte, the
    // selection.
    in.Rewind();
    EXPECT_EQ(ReplayEditCommand(receiver.document.GetSPText(), in), QMReplayResult::kApplied);
    QMEmbeddedDualDialogue made;
    EXPECT_EQ(receiver.document.GetText()->FindEmbeddedRef(made, 0, QMEmbeddedRefKind::kDualDialogue), john);
    EXPECT_EQ(Chars(receiver.document), Chars(sender.document));

    // A record cut off inside its block changes nothing.
    const std::string text = Chars(receiver.document);
    // The record announces 5000 bytes, but only a name, one integer and twelve zero bytes follow.
    // The replay has to throw before it touches the text, which is compared with the copy taken
    // just above.
    const std::string cut = Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(5000) + StringBytes("ExpandDualDialogue") +
                            Int32Bytes(4000) + std::string(12, '\0');
    QMMemObject bad(int32_t(cut.size()) + 1, 256);
    bad.Write(cut.data(), int32_t(cut.size()));
    QMIStream badIn(bad);
    badIn.Rewind();
    EXPECT_ANY_THROW(ReplayEditCommand(receiver.document.GetSPText(), badIn));
    EXPECT_EQ(Chars(receiver.document), text);
    QMDialogFactory::DestroyInstance();
}

TEST_F(QMCollabSessionTest, DualDialogueMadeAndBrokenUpByTheHolderShowsInEveryCopy) {
    host = &Host("Ann", "open sesame", kTwoSpeeches);
    bob = &Join("Bob", "open sesame");
    cy = &Join("Cy", "open sesame");
    ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 3; }));
    SendScript();
    const std::string before = host->Text();
    const int32_t john = host->script.Offset("JOHN");

    // A guest without control makes no block, here or anywhere.
    bob->SPText().SetSelection({john, john});
    // A refused toggle returns a negative number where a successful one returns the block's
    // offset.
    EXPECT_LT(QMToggleDualDialogue(bob->SPText()), 0);
    Settle();
    EXPECT_EQ(bob->Text(), before);
    EXPECT_EQ(BlockOffset(*bob), -1);

    host->SPText().SetSelection({john + 1, john + 1});
    ASSERT_EQ(QMToggleDualDialogue(host->SPText()), john);
    // The block's offset is the sign that the edit has arrived. Ann's own copy has the block at
    // once; only the other two have to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return BlockOffset(*bob) == john && BlockOffset(*cy) == john; }));
    EXPECT_TRUE(AllEqual());
    EXPECT_EQ(Codes(*bob), Codes(*host));
    EXPECT_EQ(Codes(*cy), Codes(*host));
    // The speeches move into the embedded block, so the second cue is no longer part of the
    // script's own text.
    EXPECT_FALSE(Contains(cy->Text(), "MARY"));

    // Bob takes control and breaks the block up again.
    bob->controller.GetChat()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.HasControl(); }));
    bob->SPText().SetSelection({john, john});
    // The same call that made the block breaks it up when the selection stands on it, and it
    // returns the same offset. This time the edit starts at a guest and has to reach the host and
    // the other guest.
    ASSERT_EQ(QMToggleDualDialogue(bob->SPText()), john);
    ASSERT_TRUE(PumpUntil([&] { return BlockOffset(*host) == -1 && BlockOffset(*cy) == -1; }));
    EXPECT_TRUE(AllEqual());
    EXPECT_EQ(host->Text(), before);
    EXPECT_EQ(Codes(*cy), Codes(*bob));
    EXPECT_EQ(Codes(*host), Codes(*bob));
}

// The notices and alerts are numbered texts of the program's table: a
// translated table changes them, and the texts it lacks come from the
// program's own.
TEST_F(QMCollabSessionTest, NoticesAndAlertsComeFromTheNumberedStringTable) {
    // Sets the table for as long as it lives. The destructor also runs when a failed ASSERT
    // returns early, so the German texts do not leak into later tests.
    struct Strings {
        explicit Strings(const std::filesystem::path& table) {
            QMStringResourceFactory::SetInstance(new QPStringResourceFactory(table));
        }
        ~Strings() { QMStringResourceFactory::DestroyInstance(); }
    };
    qmtest::TempDir folder;
    // Each line is a number, a tab and a piece of text whose spaces count. A notice is joined from
    // pieces: ">> " and "Cy" and " ist dabei" give ">> Cy ist dabei".
    qmtest::WriteFile(folder.Path() / "NumberedStrings.txt",
                      "205\t ist dabei\n209\t>> \n221\t bittet um die Kontrolle.\n");
    const Strings strings(folder.Path() / "NumberedStrings.txt");
    host = &Host("Ann", "open sesame", kScript);
    bob = &Join("Bob", "open sesame");
    cy = &Join("Cy", "open sesame");
    ASSERT_TRUE(PumpUntil([&] { return Contains(host->Transcript(), ">> Cy ist dabei\n"); })) << host->Transcript();
    EXPECT_TRUE(Contains(host->Transcript(), ">> Bob ist dabei\n")) << host->Transcript();
    ASSERT_TRUE(PumpUntil([&] { return Contains(bob->Transcript(), ">> Cy ist dabei\n"); })) << bob->Transcript();
    SendScript();
    bob->controller.GetChat()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.HasControl(); }));
    EXPECT_EQ(alerts->alerts.back(), "Bob bittet um die Kontrolle.");
    // The table has the prefix but no text for a change of control, so the notice mixes both
    // sources: the German table's ">> " and the program's own English words.
    EXPECT_TRUE(PumpUntil([&] { return Contains(cy->Transcript(), ">> Bob has control of the script\n"); }))
        << cy->Transcript();
}

TEST_F(QMCollabSessionTest, ControlPassesOnRequestAndComesBackWhenTheHolderLeaves) {
    StartThree();
    SendScript();
    // The holder's own request is not sent.
    host->controller.GetChat()->RequestControl();
    Settle();
    EXPECT_TRUE(alerts->alerts.empty());

    bob->controller.GetChat()->RequestControl();
    // Bob may have control before Cy has heard of it, so both are waited for; otherwise the check
    // of Cy's state could run too early.
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.HasControl() && Contains(cy->Transcript(), "Bob has control"); }));
    EXPECT_EQ(alerts->alerts.back(), "Bob has requested control.");
    EXPECT_FALSE(host->controller.HasControl());
    EXPECT_FALSE(cy->controller.HasControl());
    bob->SPText().SetSelection({0, 0});
    bob->Type("BIG ");
    ASSERT_TRUE(PumpUntil([&] { return AllEqual() && Contains(host->Text(), "BIG INT."); })) << host->Text();
    // The script has no lowercase "no" of its own, so finding one would mean that the former
    // holder could still type.
    host->Type("no");
    Settle();
    EXPECT_TRUE(AllEqual());
    EXPECT_FALSE(Contains(host->Text(), "no"));

    bob->controller.GetChat()->Disconnect();
    // Checked without pumping: leaving takes effect in Bob's copy at once, while the others learn
    // of it only when the message arrives.
    EXPECT_FALSE(bob->controller.IsSessionActive());
    ASSERT_TRUE(PumpUntil([&] { return host->controller.HasControl() && Contains(cy->Transcript(), "Bob has left"); }));
    EXPECT_TRUE(Contains(cy->Transcript(), "**** Ann has control of the script"));
    // Bob's copy is his own again.
    bob->Type("!");
    EXPECT_TRUE(Contains(bob->Text(), "!"));
}

TEST_F(QMCollabSessionTest, ChatReachesEveryoneAndTheHostLeavingIsSeen) {
    StartThree();
    // Chat needs neither the script nor control: the session has not been started here and Cy is a
    // guest. The line must also show up in the sender's own transcript.
    cy->controller.GetChat()->SendChat("Hi all");
    ASSERT_TRUE(PumpUntil([&] {
        return Contains(host->Transcript(), "Cy: Hi all\n") && Contains(bob->Transcript(), "Cy: Hi all\n") &&
               Contains(cy->Transcript(), "Cy: Hi all\n");
    }));
    SendScript();
    const std::string script = bob->Text();
    host->controller.GetChat()->Disconnect();
    ASSERT_TRUE(PumpUntil([&] {
        return Contains(bob->Transcript(), "**** Connection to host lost") &&
               Contains(cy->Transcript(), "**** Connection to host lost");
    }));
    // Losing the host does not cost the guest the script already received. The session stays
    // active all the same, and Bob edits again only after disconnecting himself.
    EXPECT_EQ(bob->Text(), script);
    EXPECT_TRUE(bob->controller.IsSessionActive());  // until Bob leaves
    bob->controller.GetChat()->Disconnect();
    bob->Type("mine");
    EXPECT_TRUE(Contains(bob->Text(), "mine"));
}

TEST_F(QMCollabSessionTest, AGuestThatVanishesIsSeenLeavingAndControlComesBack) {
    StartThree();
    SendScript();
    cy->controller.GetChat()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return cy->controller.HasControl(); }));
    // Cy's copy goes without a word: its connection just closes.
    cy->controller.GetClient().GetSocket().Close();
    ASSERT_TRUE(PumpUntil([&] {
        return Contains(host->Transcript(), "**** Cy has left the session") &&
               Contains(bob->Transcript(), "**** Cy has left the session") && host->controller.HasControl();
    }));
    host->Type("ok");
    ASSERT_TRUE(PumpUntil([&] { return bob->Text() == host->Text() && Contains(bob->Text(), "ok"); }));
}

TEST_F(QMCollabSessionTest, AWrongPassphraseGetsNothingOfTheScript) {
    // Set up before the host starts, so that the join attempts fall within the captured lines.
    QMLogCapture log;
    host = &Host("Ann", "open sesame", kScript);
    bob = &Join("Bob", "open sesame");
    Copy& eve = Join("Eve", "open says me");
    ASSERT_TRUE(PumpUntil([&] { return Contains(eve.Transcript(), "Connection to host lost"); }));
    // The session starts after Eve has been turned away, and Bob's copy serves as the measure:
    // once he has the script, Settle gives anything sent to Eve time to arrive too.
    host->controller.GetChat()->StartSession();
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.IsSessionStarted(); }));
    Settle();
    EXPECT_EQ(eve.Text(), "");
    EXPECT_FALSE(eve.controller.IsSessionStarted());
    EXPECT_FALSE(Contains(host->Transcript(), "Eve"));
    EXPECT_FALSE(Contains(bob->Transcript(), "Eve"));
    bool logged = false;
    for (const std::string& line : log.Lines()) logged |= Contains(line, "wrong passphrase");
    EXPECT_TRUE(logged);
    // The refusal may be logged, but the real passphrase must not stand in any line.
    for (const std::string& line : log.Lines()) EXPECT_FALSE(Contains(line, "open sesame")) << line;
}

TEST_F(QMCollabSessionTest, ADifferentVersionIsToldAndEndsProcessing) {
    host = &Host("Ann", "pass", kScript);
    // Set between Host and Join on purpose: the host has started as 9.0.2 by now, and only the
    // guest picks up the newer number.
    factory->version = "9.0.3";  // the guest's copy is newer
    bob = &Join("Bob", "pass");
    // After a mismatch the guest ends its own session. That is more than a lost connection does,
    // after which a guest stays active until it leaves.
    ASSERT_TRUE(PumpUntil([&] { return !bob->controller.IsSessionActive(); }));
    ASSERT_FALSE(alerts->alerts.empty());
    EXPECT_TRUE(Contains(alerts->alerts.back(), "The Host version is 9.0.2\nYour version is 9.0.3"));
    EXPECT_TRUE(Contains(bob->Transcript(), "Connection to host lost"));
}

namespace {

using boost::asio::ip::tcp;

// A raw connection to the host that does not speak the protocol.
std::unique_ptr<tcp::socket> Raw(int32_t port) {
    // Uses the program's own I/O context, so polling it serves these sockets and the host's alike.
    // The connect call is given an error code and so does not throw.
    auto socket = std::make_unique<tcp::socket>(QMCollabIOContext::Get());
    boost::system::error_code error;
    socket->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                    error);
    return socket;
}

}  // namespace

TEST_F(QMCollabSessionTest, StrangersAreDroppedAndChangeNothing) {
    QMLogCapture log;
    host = &Host("Ann", "pass", kScript);
    bob = &Join("Bob", "pass");
    ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 2; }));
    const std::string before = host->Text();

    // An edit sent without the passphrase, a huge length, garbage.
    std::vector<std::string> payloads = {
        QMCollabPacket("command", std::string(8, '\0') + std::string(4, '\0'), 1).Serialize(),
        QMCollabPacket("chat", "Mallory: hi", 1).Serialize(),
        std::string("\x7f\xff\xff\xff", 4),
        std::string("GET / HTTP/1.1\r\n\r\n"),
    };
    // Holds the sockets open until the test ends, so that it is the host that breaks off and not
    // the strangers.
    std::vector<std::unique_ptr<tcp::socket>> strangers;
    for (const std::string& bytes : payloads) {
        strangers.push_back(Raw(port));
        boost::asio::write(*strangers.back(), boost::asio::buffer(bytes));
    }
    ASSERT_TRUE(PumpUntil([&] {
        int dropped = 0;
        // Contains counts as 1 for a matching line, so four payloads need four lines that say
        // "dropped".
        for (const std::string& line : log.Lines()) dropped += Contains(line, "dropped");
        return dropped >= 4;
    })) << testing::PrintToString(log.Lines());
    EXPECT_EQ(host->controller.GetServer()->CountJoined(), 2);
    EXPECT_FALSE(Contains(bob->Transcript(), "Mallory"));

    // A thousand silent connections, a few hundred at a time: the longest
    // waiting make room for the new ones, a guest joins in the middle of
    // the crowd, and the session goes on.
    std::vector<std::unique_ptr<tcp::socket>> crowd;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 250; ++i) {
            crowd.push_back(Raw(port));
            // The host takes each one as it comes, as its event loop would.
            QMCollabIOContext::Poll();
        }
        // Cy joins in the second of four rounds, with 500 connections made so far and 250 of them
        // still open on this side. Making room must not push out a guest who does answer.
        if (round == 1) {
            cy = &Join("Cy", "pass");
            ASSERT_TRUE(PumpUntil([&] { return host->controller.GetServer()->CountJoined() == 3; }, 2000));
        }
        Settle(100);
        // However many connect, the host keeps at most 64 that have not yet proved themselves; of
        // a round's 250 the others must have made way.
        EXPECT_LE(host->controller.GetServer()->CountWaiting(), 64);
        // Closes this round's sockets, so that the test itself has no more than 250 of the
        // thousand open at a time.
        crowd.clear();
    }
    bool madeRoom = false;
    for (const std::string& line : log.Lines()) madeRoom |= Contains(line, "it had not answered while 64");
    EXPECT_TRUE(madeRoom) << testing::PrintToString(log.Lines());
    host->controller.GetChat()->StartSession();
    ASSERT_TRUE(PumpUntil([&] { return bob->controller.IsSessionStarted() && cy->controller.IsSessionStarted(); }));
    EXPECT_EQ(bob->Text(), before);
    EXPECT_EQ(cy->Text(), before);
    EXPECT_EQ(host->Text(), before);
}

TEST_F(QMCollabSessionTest, AStrangerAnnouncingALongArgumentIsDroppedAtItsHeader) {
    QMLogCapture log;
    host = &Host("Ann", "pass", kScript);
    // A proof's header announcing a megabyte, and none of the megabyte: the
    // host drops it at once instead of waiting to buffer it.
    const std::string packet = QMCollabPacket("passphrase", std::string(1024 * 1024, '0'), 1).Serialize();
    auto stranger = Raw(port);
    // Sends 22 bytes: the first 12 and the 10 letters of "passphrase". The announced length, 1024
    // * 1024 = 1048576, is among them, but not one byte of the argument.
    boost::asio::write(*stranger, boost::asio::buffer(packet.substr(0, 12 + std::string("passphrase").size())));
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const std::string& line : log.Lines())
                if (Contains(line, "dropped") && Contains(line, "an argument length of 1048576")) return true;
            return false;
        },
        3000))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(host->controller.GetServer()->CountJoined(), 0);
}

TEST_F(QMCollabSessionTest, APeerThatSaysNothingIsDroppedInTime) {
    QMLogCapture log;
    Copy& first = NewCopy();
    Put(first.script.document, kScript);
    // A limit of 200 ms keeps the test short.
    ASSERT_TRUE(StartHosting(first, "Ann", "pass", QMCollabServer::Limits{.answerWithinMs = 200}));
    // Held in a variable so that it stays open; a connection closed on this side would not run
    // into the time limit.
    const auto silent = Raw(first.controller.GetSessionAddress().port);
    ASSERT_TRUE(PumpUntil([&] {
        for (const std::string& line : log.Lines())
            if (Contains(line, "did not answer in time")) return true;
        return false;
    }));
    EXPECT_EQ(first.controller.GetServer()->CountJoined(), 1);
}

TEST_F(QMCollabSessionTest, ThreeHundredRandomEditsLeaveEveryCopyEqual) {
    StartThree();
    SendScript();
    // The fixed seed gives the same edits on each run, so the edit number printed on failure leads
    // back to the same case.
    std::mt19937 random(90);
    std::vector<Copy*> all = {host, bob, cy};
    Copy* holder = host;
    const std::vector<std::string> elementNames = {"Scene Heading", "Action", "Character", "Dialogue"};
    for (int edit = 0; edit < 300; ++edit) {
        if (random() % 25 == 0) {
            Copy* next = all[random() % all.size()];
            // The draw may hit the present holder, whose own request is not sent; it is skipped
            // because nothing would change hands.
            if (next != holder) {
                next->controller.GetChat()->RequestControl();
                ASSERT_TRUE(PumpUntil([&] { return next->controller.HasControl(); })) << edit;
                holder = next;
            }
        }
        QMSPText& text = holder->SPText();
        const int32_t length = text.GetTextLength();
        // The "+ 1" lets the caret also fall at the very end: a text of 40 characters gives
        // offsets 0 to 40.
        const int32_t at = length == 0 ? 0 : int32_t(random() % uint32_t(length + 1));
        text.SetSelection({at, at});
        const uint32_t kind = random() % 8;
        switch (kind) {
            case 0:
            case 1: holder->Type(std::string(1, char('a' + random() % 26)) + "b c"); break;
            case 2: holder->Press(QMKeyCodes::kEnter); break;
            case 3: holder->Press(QMKeyCodes::kTab); break;
            // Deletes 0 to 5 characters and stops at the end of the text: at offset 38 of 40, a
            // draw of 5 deletes from 38 to 40.
            case 4: text.DeleteRange(QMRangeSpec(at, std::min(length, at + int32_t(random() % 6)))); break;
            case 5: text.InsertText("pasted \"words\"", QMRangeSpec(at, at)); break;
            case 6: {
                const QMElement* element =
                    text.GetElementList().FindByName(elementNames[random() % elementNames.size()]);
                if (element) text.SetElementOnRange(*element, QMRangeSpec(at, at), QMKeepParentheses::kNo);
                break;
            }
            case 7: {
                // Copy and paste through the clipboard's script scrap.
                QMTxText& tx = *holder->script.document.GetText();
                std::unique_ptr<QMTxScrapText> scrap = tx.CreateScrapText(QMTxScrapBase(QMScrapKind::kScript));
                // Takes up to 30 characters before the caret and pastes them back at the caret. At
                // offset 12 the start would be -18 and is held at 0, so 0 to 12 is copied.
                tx.CopyToScrap(*scrap, QMRangeSpec(std::max(0, at - 30), at));
                text.PasteScrap(*scrap, QMRangeSpec(at, at));
                break;
            }
        }
        // Each copy's spelling checker marks words as it gets to them, in
        // its own copy only.
        if (random() % 10 == 0) {
            // Any copy may be drawn, with or without control. The change is made below the command
            // level, on the text itself, so it is not sent and the copies differ in these marks
            // from here on.
            Copy* checked = all[random() % all.size()];
            QMTxText& tx = *checked->script.document.GetText();
            const int32_t from = int32_t(random() % uint32_t(tx.GetTextLength() + 1));
            tx.SetCharFormat(QMFontDesc::QMFontDescWithAdornmentStyle(-1),
                             QMRangeSpec(from, std::min(tx.GetTextLength(), from + 5)), QMPrepareUndo::kNo);
        }
        // The next edit waits until this one has arrived, so a failure names the edit that caused
        // it. An edit that changes only an element can pass here early; Settle and the code
        // strings after the loop cover that.
        ASSERT_TRUE(PumpUntil([&] { return AllEqual(); })) << "edit " << edit << " kind " << kind << " at " << at
                                                           << "\n" << host->Text() << "\n" << bob->Text();
    }
    Settle();
    // Every copy's script reads the same: its text and each paragraph's
    // element.
    EXPECT_EQ(Codes(*bob), Codes(*host));
    EXPECT_EQ(Codes(*cy), Codes(*host));
    // And each copy saves the same file, byte for byte.
    QMBuildDefaultElement();
    const xmltest::XMLFactories formats;
    const std::string saved = xmltest::WriteXML(host->script.document);
    // Without this, three saves that all came out empty would count as equal.
    ASSERT_FALSE(saved.empty());
    // Since the spelling marks were set in single copies only, equal files also show that those
    // marks are not saved.
    EXPECT_EQ(xmltest::WriteXML(bob->script.document), saved);
    EXPECT_EQ(xmltest::WriteXML(cy->script.document), saved);
}
