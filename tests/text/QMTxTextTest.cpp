/*
 * Drives a whole text object over a real engine document and checks what its listener hears, what
 * it writes and reads, and how edits reach it. Change flags are gathered in the text and handed to
 * the listener as one number, so many tests send flags with kLater and then look at the recorded
 * events. Reading is checked both for success and for damaged data, where the text must come out
 * byte for byte as it went in. The rest covers borrowed documents, nested drawing suspension and
 * putting in several pieces of text at once.
 */
#include "QMTxText.h"

#include <gtest/gtest.h>

#include <vector>

#include "FakeEngineFile.h"
#include "QMApp.h"
#include "QMException.h"
#include "QMFontDesc.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTestSupport.h"
#include "QMTextEvent.h"
#include "QMTextListener.h"
#include "QMTxEngine.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxHooks.h"
#include "TxTestGraphics.h"

namespace {

// Keeps the flags of each event in order of arrival, so a test sees both how many events came and
// what each one carried.
class RecordingListener : public QMTextListener {
public:
    void TextChanged(const QMTextEvent& event) override { events.push_back(event.GetChanges()); }
    std::vector<int32_t> events;
};

// Records each shift before passing it on; the base call must stay so that the text still does its
// own work for the edit.
class ShiftRecordingText : public QMTxText {
public:
    using QMTxText::QMTxText;
    void TextShifted(int32_t position, int32_t delta) override {
        shifts.emplace_back(position, delta);
        QMTxText::TextShifted(position, delta);
    }
    std::vector<std::pair<int32_t, int32_t>> shifts;
};

// The complete written form of a text, which lets two states be compared byte for byte without
// naming each property.
std::string SavedBytes(const QMTxWrapper& text) {
    QMMemObject block(0, 256);
    QMOStream out(block);
    text.Write(out);
    return std::string(block.GetData(), block.GetLength());
}

// Goes straight to the engine document rather than through the text's own InsertText, so a change
// seen afterwards comes from the engine's side.
void Insert(QMTxWrapper& text, const std::string& chars, int32_t at) {
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), at,
                 kTxInsertBulk, 0, 0);
}

// Members are built in this order and destroyed in reverse: the platform and file format are there
// before the engine starts and remain until it has stopped. Texts are locals of the tests, so they
// go before the listener and the engine do.
class QMTxTextTest : public testing::Test {
protected:
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    RecordingListener listener;
};

// The flags are bits that add up: kText is 1, kScrolled 8 and kSelectionMovedByArrow 2, giving 1,
// then 9, then 11. The return value is the union so far, and delivery empties it, which is why the
// next event carries only kAppearance, 4.
TEST_F(QMTxTextTest, DeferredFlagsArriveAsOneEventWithTheirUnion) {
    QMTxText text(nullptr, &listener);
    EXPECT_EQ(text.NotifyListener(QMTextChange::kText, QMDelivery::kLater), 1);
    EXPECT_EQ(text.NotifyListener(QMTextChange::kScrolled, QMDelivery::kLater), 9);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(text.NotifyListener(QMTextChange::kSelectionMovedByArrow, QMDelivery::kNow), 11);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{11}));
    text.NotifyListener(QMTextChange::kAppearance, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{11, 4}));
}

TEST_F(QMTxTextTest, ANewSurfaceDeliversTheOlderFlagsFirst) {
    QMTxText text(nullptr, &listener);
    // Only the addresses of these two integers matter; they serve as two different windows.
    int firstWindow = 0;
    int secondWindow = 0;
    text.SetSurfaceWindow(&firstWindow);
    text.NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    text.SetSurfaceWindow(&secondWindow);
    text.NotifyListener(QMTextChange::kScrolled, QMDelivery::kLater);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{1}));
    // A zero flag with kNow adds nothing and just delivers what is waiting, here the 8 gathered
    // for the second window.
    text.NotifyListener(0, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{1, 8}));
}

// Switching off also drops what was gathered earlier: neither the kText sent before nor the one
// sent meanwhile is part of the later event, which is 8 alone. A text without a listener answers 0
// in the same way.
TEST_F(QMTxTextTest, NothingIsGatheredWhileNotificationsAreOff) {
    QMTxText text(nullptr, &listener);
    text.NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    text.SetNotifyEnabled(false);
    EXPECT_EQ(text.NotifyListener(QMTextChange::kText, QMDelivery::kNow), 0);
    text.SetNotifyEnabled(true);
    text.NotifyListener(QMTextChange::kScrolled, QMDelivery::kNow);
    EXPECT_EQ(listener.events, (std::vector<int32_t>{8}));
    QMTxText silent(nullptr, nullptr);
    EXPECT_EQ(silent.NotifyListener(QMTextChange::kText, QMDelivery::kNow), 0);
}

TEST_F(QMTxTextTest, ReadingReplacesTheTextAndItsDisplayDataWithoutChangeFlags) {
    QMTxText source(nullptr, nullptr);
    Insert(source, "FADE IN:", 0);
    source.SetTextColor(QMColor(1, 2, 3));
    source.GetDisplayData().lineHeightAdjustment = 2;
    source.GetDisplayData().marginFlag = true;
    QMMemObject block(0, 256);
    {
        QMOStream out(block);
        source.Write(out);
    }
    // Writing left the position at the end of the block, so it goes back to the start before
    // reading.
    block.SetPosition(0);
    QMIStream in(block);
    QMTxText target(nullptr, &listener);
    Insert(target, "old text", 0);
    // A flag is left waiting on purpose, to show that reading discards it.
    target.NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    target.Read(in);
    EXPECT_EQ(target.GetTextLength(), 8);
    EXPECT_EQ(target.GetCharAt(0), 'F');
    EXPECT_TRUE(target.GetTextColor().Equals(QMColor(1, 2, 3)));
    EXPECT_EQ(target.GetDisplayData().lineHeightAdjustment, 2);
    EXPECT_TRUE(target.GetDisplayData().marginFlag);
    EXPECT_TRUE(target.IsNotifyEnabled());
    target.NotifyListener(0, QMDelivery::kNow);
    // The forced delivery brings an event of 0: neither the waiting kText nor the replacement of
    // the text itself left a flag behind.
    EXPECT_EQ(listener.events, (std::vector<int32_t>{0}));
}

// Damage after the engine data (here the display data cut short) is found
// only once the engine data has gone into the text: the text is put back.
TEST_F(QMTxTextTest, DamageAfterTheEngineDataLeavesTheTextAsItWasAndListening) {
    // With no format installed, the engine's own file format is used for both writing and reading.
    QMTxEngineFile::Install(nullptr);
    QMTxText source(nullptr, nullptr);
    Insert(source, "FADE IN:", 0);
    source.GetDisplayData().lineHeightAdjustment = 2;
    const std::string bytes = SavedBytes(source);

    QMTxText target(nullptr, &listener);
    Insert(target, "old text\rsecond line", 0);
    // A selection, a second paragraph and a display value of its own give the old state several
    // parts that could be lost when it is put back.
    target.SelectRange(QMRangeSpec(4, 8), QMRedraw::kNo);
    target.GetDisplayData().lineHeightAdjustment = 3;
    const std::string before = SavedBytes(target);

    QMMemObject block(0, 256);
    // Dropping the last four bytes cuts into the display data, which follows the engine data, so
    // the engine part still reads without error.
    block.Write(bytes.data(), int32_t(bytes.size()) - 4);
    block.SetPosition(0);
    QMIStream in(block);
    EXPECT_THROW(target.Read(in), QMException);
    EXPECT_EQ(SavedBytes(target), before);
    EXPECT_EQ(target.GetDisplayData().lineHeightAdjustment, 3);
    // The stream too is back where it was before the failed read.
    EXPECT_EQ(in.GetPosition(), 0);

    // Still heard: an edit reaches the listener (the document marks itself
    // modified from it).
    target.InsertText("!", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    target.NotifyListener(0, QMDelivery::kNow);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_TRUE(listener.events[0] & QMTextChange::kText);
    QMTxEngineFile::Install(&format.format);
}

// An application object with just enough behind it to be created; the font name is the one answer
// this file depends on.
class DefaultFontApp : public QMApp {
public:
    std::string GetDefaultFontName() const override { return "Courier Quillmate"; }
    bool IsRibbonInterface() const override { return false; }
    uint32_t GetDataStreamSignature() const override { return 0; }
    uint32_t GetOlderDataStreamSignature() const override { return 0; }
    QMDocument* GetActiveDocument() override { return nullptr; }
    QMDocument* OpenDocumentFile(const QMFileSpec&) override { return nullptr; }
};

// The engine stores the caret width less one, so 1 here means a caret two units wide.
int16_t CaretWidthLessOne(const QMTxText& text) {
    TxDocInfo info;
    TxGetDocInfo(text.GetEngineDocument(), &info);
    return info.caretWidthLessOne;
}

// A new empty text types in the program's own font, not the engine's
// "Courier New", and draws a caret two units wide; a text read from a file
// draws it two units wide too, whatever the file says.
TEST_F(QMTxTextTest, ANewTextTypesInTheProgramsFontWithATwoUnitCaret) {
    // The font name comes from the application object, so the check means something only when that
    // object is the one created here.
    if (QMApp::GetApp()) GTEST_SKIP() << "another application object is the program's";
    // Has to exist before the text, which is expected to type in its font from the start.
    const DefaultFontApp app;
    QMTxText text(nullptr, nullptr);
    EXPECT_EQ(CaretWidthLessOne(text), 1);
    text.InsertText("INT. HOUSE", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    const QMFontDesc typed = text.GetCharFormat(QMRangeSpec(0, 10));
    EXPECT_TRUE(typed.IsFontValid());
    EXPECT_EQ(typed.GetName(), "Courier Quillmate");

    TxDocInfo info;
    TxGetDocInfo(text.GetEngineDocument(), &info);
    // Sets a one-unit caret and writes it out, so the value 1 after reading cannot have come from
    // the file.
    info.caretWidthLessOne = 0;
    TxSetDocInfo(text.GetEngineDocument(), info, false, 0);
    const std::string bytes = SavedBytes(text);
    QMMemObject block(0, 256);
    block.Write(bytes.data(), int32_t(bytes.size()));
    block.SetPosition(0);
    QMIStream in(block);
    QMTxText target(nullptr, nullptr);
    target.Read(in);
    EXPECT_EQ(CaretWidthLessOne(target), 1);
}

// Pins the written bytes, because a change in size or order would make saved texts unreadable.
// Each colour is three four-byte numbers with the high byte first: 65535 becomes 0000ffff and 257
// becomes 00000101.
TEST_F(QMTxTextTest, DisplayDataHasItsFixedLayout) {
    QMTxData data;
    data.textColor = QMColor(0, 0, 0);
    data.overrideTextColor = QMColor(65535, 0, 257);
    data.windowFlag = true;
    const std::string bytes = [&] {
        QMMemObject block(0, 64);
        QMOStream out(block);
        data.Write(out);
        return std::string(block.GetData(), block.GetLength());
    }();
    EXPECT_EQ(qmtest::ToHex(bytes),
              qmtest::ToHex(qmtest::Hex("00000000 00000000 00000000  0000ffff 00000000 00000101"
                                        "0001 0000 00000001"
                                        // The spelling data: no ignored stretches, no words.
                                        "0000000e 00000006 0000 00000000 00000000"
                                        "0000")));
    EXPECT_TRUE(QMTxData().overrideTextColor.Equals(QMColor::ButtonShadowColor()));
}

// Each engine edit reports where it began and by how much the length changed: three characters at
// 0, two at 1, and the deletion of 0 to 2 as -2 at 0.
TEST_F(QMTxTextTest, EditsReachTheTextThroughItsShiftHook) {
    ShiftRecordingText text(nullptr, nullptr);
    Insert(text, "abc", 0);
    Insert(text, "XY", 1);
    const TxRange range{0, 2};
    TxDeleteText(text.GetEngineDocument(), &range, 0);
    EXPECT_EQ(text.shifts, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 2}, {0, -2}}));
}

// Borrowing must leave the document as it was: same edit hook, same attributes, and still alive
// when the text is gone. The test made the document, so it also disposes of it. A text with a
// document of its own does set attributes, as the last check shows.
TEST_F(QMTxTextTest, ABorrowedDocumentKeepsItsHooksAndOutlivesTheText) {
    const TxDocRef document = TxNewDocument(QMTxGetGlobals(), -1, 0, 0, 0, 0);
    TxDocumentHooks before;
    TxGetDocumentHooks(document, &before);
    const uint32_t attributes = TxGetAttributes(document);
    {
        QMTxText text(document, QMTxWrap::kBorrow, nullptr, nullptr);
        TxDocumentHooks during;
        TxGetDocumentHooks(document, &during);
        EXPECT_EQ(during.slot[kTxHookEdit], before.slot[kTxHookEdit]);
        EXPECT_EQ(TxGetAttributes(document), attributes);
    }
    EXPECT_EQ(TxGetTextLength(document), 0);
    TxDisposeDocument(document);
    QMTxText own(nullptr, nullptr);
    EXPECT_EQ(TxGetAttributes(own.GetEngineDocument()) & 0x1100u, 0x1100u);
}

// ResumeDrawing answers whether drawing is still suspended, so two suspensions need two resumes.
// One resume too many changes nothing and does not count below zero.
TEST_F(QMTxTextTest, DrawingSuspensionCounts) {
    QMTxText text(nullptr, nullptr);
    text.SuspendDrawing();
    text.SuspendDrawing();
    EXPECT_TRUE(text.ResumeDrawing(QMRedraw::kNo));
    EXPECT_FALSE(text.ResumeDrawing(QMRedraw::kNo));
    EXPECT_FALSE(text.ResumeDrawing(QMRedraw::kNo));
    EXPECT_FALSE(text.IsDrawingSuspended());
}

}  // namespace

namespace {

std::string AllOf(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

}  // namespace

// Pieces put in at once read as the same pieces put in one at a time from
// the last, wherever the selection stands: before them, between them, on an
// offset of one (where the single insertion's own rule for the selection
// holds) or over several.
TEST_F(QMTxTextTest, ManyPiecesGoInAsSingleInsertionsAtEachOffsetFromTheLast) {
    // Offsets refer to the text before any insertion. Working from the last piece keeps them
    // valid, since an insertion moves only what stands behind it. The two pieces at 7 go in as "+"
    // and then "-" in front of it, which reads "-+", the order of the list.
    const std::vector<QMTextPiece> pieces = {{3, " (A)"}, {7, "-"}, {7, "+"}, {13, " (B)"}, {18, "!"}};
    const std::vector<std::pair<const char*, QMGenericRange<int>>> selections = {
        {"a caret before them all", {1, 1}},
        {"a caret between them", {9, 9}},
        {"a caret after them all", {18, 18}},
        {"a caret on a piece's offset", {7, 7}},
        {"a range between them", {8, 12}},
        {"a range over pieces", {2, 14}},
    };
    for (const auto& [name, selection] : selections) {
        ShiftRecordingText single(nullptr, nullptr), many(nullptr, nullptr);
        for (ShiftRecordingText* text : {&single, &many}) {
            Insert(*text, "one two three four", 0);
            text->SetSelection(QMRangeSpec(selection.GetStart(), selection.GetEnd()), QMRedraw::kNo);
            // Drops the shift from the starting text, leaving only those of the pieces to compare.
            text->shifts.clear();
        }
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            single.InsertText(piece->text, QMRangeSpec::QMRangeSpecAtOffset(piece->offset), QMKeepFormat::kYes,
                              QMRedraw::kYes);
        std::vector<std::string> seen;
        // The callback runs once for each piece, in the order of insertion, so the recorded texts
        // come out last to first.
        many.InsertTexts(pieces, QMRedraw::kYes, [&](const QMTextPiece& piece) { seen.push_back(piece.text); });
        EXPECT_EQ(AllOf(many), "one (A) two-+ three (B) four!") << name;
        EXPECT_EQ(AllOf(many), AllOf(single)) << name;
        EXPECT_EQ(many.GetSelectionRange().GetStart(), single.GetSelectionRange().GetStart()) << name;
        EXPECT_EQ(many.GetSelectionRange().GetEnd(), single.GetSelectionRange().GetEnd()) << name;
        EXPECT_EQ(many.shifts, single.shifts) << name;
        EXPECT_EQ(seen, (std::vector<std::string>{"!", " (B)", "+", "-", " (A)"})) << name;
    }
}
