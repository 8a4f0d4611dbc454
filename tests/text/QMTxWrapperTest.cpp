/*
 * Checks the layer that owns or borrows an engine document and moves it to and from a stream.
 * Writing puts the engine data first and then whatever a derived class adds; reading takes both
 * back in that order and must leave the old text alone if the engine data is damaged. The tests
 * run mostly over a fake file format that can be told to fail, and once over the engine's own.
 * Further tests cover assignment, ownership, unit conversions, the starting and stopping of the
 * engine, and the inactive state of new texts.
 */
#include "QMTxWrapper.h"

#include <gtest/gtest.h>

#include "FakeEngineFile.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMMemObject.h"
#include "QMMouseEvent.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxConversions.h"
#include "QMTxEngine.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxEmbed.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxTestGraphics.h"

namespace {

// A text with a note of its own carried after the engine data.
class NotedText : public QMTxWrapper {
public:
    using QMTxWrapper::QMTxWrapper;
    std::string note;

protected:
    // Both overrides must handle the same items in the same order, since the data carries no mark
    // between the engine part and the note.
    void WriteExtra(QMOStream& out) const override { out.WriteString(note); }
    void ReadExtra(QMIStream& in) override { in.ReadString(note); }
};

std::string TextOf(const QMTxWrapper& text) {
    std::string result;
    for (int32_t i = 0; i < text.GetTextLength(); ++i) result += char(QMGetEngineCharAt(text.GetEngineDocument(), i));
    return result;
}

// Inserts at 0 without removing anything, so it sets the whole text only when the document is
// empty.
void SetText(QMTxWrapper& text, const std::string& chars) {
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()), 0,
                 kTxInsertBulk, 0, 0);
}

std::string WrittenBytes(const QMTxWrapper& text) {
    QMMemObject block(0, 256);
    QMOStream out(block);
    text.Write(out);
    return std::string(block.GetData(), block.GetLength());
}

class QMTxWrapperTest : public testing::Test {
protected:
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
};

TEST_F(QMTxWrapperTest, WritesTheEngineDataAndItsExtrasAndReadsThemBack) {
    // The end item of the format may have either length; in both cases the note has to be found
    // right behind it.
    for (int32_t endLength : {6, 11}) {
        format.format.endLength = endLength;
        NotedText source;
        SetText(source, "INT. HOUSE\rShe waits.");
        source.note = "scene notes";
        const std::string bytes = WrittenBytes(source);
        EXPECT_EQ(bytes.substr(0, 12), "FFFF00000006");

        QMMemObject block(0, 256);
        block.Write(bytes.data(), int32_t(bytes.size()));
        block.SetPosition(0);
        QMIStream in(block);
        NotedText target;
        target.Read(in);
        EXPECT_EQ(TextOf(target), "INT. HOUSE\rShe waits.") << endLength;
        EXPECT_EQ(target.note, "scene notes") << endLength;
        // Nothing may be left over, or whatever follows the text in a larger stream would be read
        // from the wrong place.
        EXPECT_TRUE(in.AtEnd());
        // The document in use after reading must name the target as its owner, not an object used
        // on the way.
        EXPECT_EQ(TxGetOwner(target.GetEngineDocument()), &target);
    }
}

TEST_F(QMTxWrapperTest, DamagedEngineDataLeavesTheTextAsItWas) {
    NotedText good;
    SetText(good, "Fade in.");
    good.note = "kept";
    const std::string bytes = WrittenBytes(good);
    // The three cases fail at different depths: at the very start, after some of the text has been
    // read, and when all the text is already in.
    const std::string damaged[] = {
        "XXXX" + bytes.substr(4),                 // not engine data
        bytes.substr(0, 18),                      // cut inside the text
        bytes.substr(0, bytes.size() - 12),       // cut inside the end item
    };
    for (const std::string& data : damaged) {
        QMMemObject block(0, 256);
        block.Write(data.data(), int32_t(data.size()));
        block.SetPosition(0);
        QMIStream in(block);
        NotedText target;
        SetText(target, "My own text");
        target.note = "mine";
        EXPECT_THROW(target.Read(in), QMFileException);
        EXPECT_EQ(TextOf(target), "My own text");
        EXPECT_EQ(target.note, "mine");
        // The stream goes back to where the read began, so a caller can try something else with
        // the same bytes.
        EXPECT_EQ(in.GetPosition(), 0);
    }
}

TEST_F(QMTxWrapperTest, AFailingEngineWriteThrowsAndWritesNoExtras) {
    NotedText text;
    SetText(text, "abc");
    text.note = "never";
    // Makes the step that writes embedded objects fail with this code, which must come out
    // unchanged in the exception.
    format.format.failEmbeds = 776;
    QMMemObject block(0, 256);
    QMOStream out(block);
    try {
        text.Write(out);
        FAIL() << "no exception";
    } catch (const QMFileException& failure) {
        EXPECT_EQ(failure.GetCode(), 776);
    }
    // The note is looked for in the raw bytes: extras may follow only engine data that was written
    // in full.
    EXPECT_EQ(std::string(block.GetData(), block.GetLength()).find("never"), std::string::npos);
}

TEST_F(QMTxWrapperTest, TheEnginesOwnFormatCarriesTheTextAndTheExtras) {
    // Takes the fake format out, so the engine's own writer and reader do the work until the fake
    // is put back at the end.
    QMTxEngineFile::Install(nullptr);
    NotedText source;
    SetText(source, "EXT. ROAD - NIGHT\rRain.");
    source.note = "after the engine data";
    const std::string bytes = WrittenBytes(source);
    EXPECT_EQ(bytes.substr(0, 12), "FFFF00000006");

    QMMemObject block(0, 256);
    block.Write(bytes.data(), int32_t(bytes.size()));
    block.SetPosition(0);
    QMIStream in(block);
    NotedText target;
    target.Read(in);
    EXPECT_EQ(TextOf(target), "EXT. ROAD - NIGHT\rRain.");
    EXPECT_EQ(target.note, "after the engine data");
    EXPECT_TRUE(in.AtEnd());

    std::string damaged = bytes;
    // Changes one of the four leading letters, which is enough for the data to be refused. The
    // target already holds the text from the first read and must keep it.
    damaged[3] = 'X';
    QMMemObject bad(0, 256);
    bad.Write(damaged.data(), int32_t(damaged.size()));
    bad.SetPosition(0);
    QMIStream badIn(bad);
    EXPECT_THROW(target.Read(badIn), QMFileException);
    EXPECT_EQ(TextOf(target), "EXT. ROAD - NIGHT\rRain.");
    QMTxEngineFile::Install(&format.format);
}

// NotedText offers the base class no way to its note but the two extra overrides, so a copied note
// shows that Assign goes through them. Assigning a text to itself must not even replace the
// document, hence the comparison of the document before and after.
TEST_F(QMTxWrapperTest, AssignCopiesExtrasAndFromItselfDoesNothing) {
    NotedText source;
    SetText(source, "Hello");
    source.note = "n1";
    NotedText copy;
    copy.Assign(source);
    EXPECT_EQ(TextOf(copy), "Hello");
    EXPECT_EQ(copy.note, "n1");
    const TxDocRef document = copy.GetEngineDocument();
    copy.Assign(copy);
    EXPECT_EQ(copy.GetEngineDocument(), document);
    EXPECT_EQ(TextOf(copy), "Hello");
    EXPECT_EQ(copy.note, "n1");
}

// A borrowing wrapper neither becomes the document's owner nor disposes of it. A wrapper made like
// another document gets a new, empty one and owns it.
TEST_F(QMTxWrapperTest, ABorrowedDocumentStaysWithItsOwner) {
    QMTxWrapper owner;
    SetText(owner, "shared");
    {
        const QMTxWrapper borrowed(owner.GetEngineDocument(), QMTxWrap::kBorrow);
        EXPECT_TRUE(borrowed.IsBorrowed());
        EXPECT_EQ(TxGetOwner(owner.GetEngineDocument()), &owner);
    }
    EXPECT_EQ(TextOf(owner), "shared");
    const QMTxWrapper like(owner.GetEngineDocument(), QMTxWrap::kNewDocumentLike);
    EXPECT_NE(like.GetEngineDocument(), owner.GetEngineDocument());
    EXPECT_EQ(like.GetTextLength(), 0);
    EXPECT_EQ(TxGetOwner(like.GetEngineDocument()), &like);
}

// In "one, two\rthree" the word two covers 5 to 8, the return is at 8 and the length is 14.
TEST_F(QMTxWrapperTest, AnswersTheAccessorQuestionsFromTheEngine) {
    QMTxWrapper text;
    EXPECT_EQ(text.GetDocumentRange(), QMGenericRange<int>(0, 0));
    SetText(text, "one, two\rthree");
    EXPECT_EQ(text.GetDocumentRange(), QMGenericRange<int>(0, 14));
    EXPECT_EQ(text.GetCharAt(3), ',');
    // The offset just past the last character answers 0 instead of failing.
    EXPECT_EQ(text.GetCharAt(14), 0);
    EXPECT_EQ(text.GetWordRange(6), QMGenericRange<int>(5, 8));
    TxSetSelectionRange(text.GetEngineDocument(), TxRange{9, 12});
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(9, 12));
    // The default character range means the one character at the start of the selection, so 9 to
    // 12 becomes 9 to 10.
    EXPECT_EQ(text.ResolveRange(QMCharacterRangeSpec()), QMGenericRange<int>(9, 10));

    // Offsets outside the text count as no word break, both at the end and below zero.
    EXPECT_FALSE(QMIsWordBreakCharAt(text, 14));
    EXPECT_FALSE(QMIsWordBreakCharAt(text, -1));
    EXPECT_FALSE(QMIsWordBreakCharAt(text, 0));
    EXPECT_TRUE(QMIsWordBreakCharAt(text, 3));  // comma
    EXPECT_TRUE(QMIsWordBreakCharAt(text, 4));  // blank
    EXPECT_TRUE(QMIsWordBreakCharAt(text, 8));  // return
}

TEST(QMTxConversions, RectanglesPointsColoursAndModifiers) {
    // The program's rectangle holds left, top, width and height, the engine's holds edges: bottom
    // is 20 + 40 = 60 and right is 10 + 30 = 40.
    const QMRect rect(10, 20, 30, 40);
    const TxRect edges = QMRectToEdges(rect);
    EXPECT_EQ(edges.top, 20);
    EXPECT_EQ(edges.left, 10);
    EXPECT_EQ(edges.bottom, 60);
    EXPECT_EQ(edges.right, 40);
    EXPECT_EQ(QMRectFromEdges(edges), rect);
    EXPECT_EQ(QMPointToEnginePoint(QMPoint(3, 7)).v, 7);
    // The engine's point has the vertical value first, so 7, 3 there is 3, 7 here.
    EXPECT_EQ(QMPointFromEnginePoint(TxPoint{7, 3}), QMPoint(3, 7));
    // A scale packs the numerator in the high half and the denominator in the low half: 3 over 2
    // is 150 percent. A zero scale means no scaling and gives 100.
    EXPECT_EQ(QMScaleToPercent(int32_t((3u << 16) | 2u)), 150);
    EXPECT_EQ(QMScaleToPercent(0), 100);
    const QMColor color = QMColor::QMColorFromColorRef(0x563412);
    EXPECT_TRUE(QMColorFromEngineColor(QMColorToEngineColor(color)).Equals(color));

    const QMMouseEvent triple(QMModifiers::kShift, 0, 3, {0, 0});
    // The click count chooses the unit, two for a word and three for a paragraph, and the modifier
    // key is added as a separate bit.
    EXPECT_EQ(QMEngineClickModifiers(triple), uint32_t(kTxSelExtend | kTxSelParagraph));
    const QMMouseEvent controlDouble(QMModifiers::kControl, 0, 2, {0, 0});
    EXPECT_EQ(QMEngineClickModifiers(controlDouble), uint32_t(kTxSelControlKey | kTxSelWord));
}

// Uses no fixture, because the fixture would already have started the engine. A second start
// throws, a second shutdown does nothing, and a text cannot be made without a running engine.
TEST(QMTxEngineTest, StartsOnceWithTheFileHandlersAndShutsDown) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    EXPECT_EQ(QMTxGetGlobals(), nullptr);
    QMTxStartup();
    EXPECT_NE(QMTxGetGlobals(), nullptr);
    EXPECT_EQ(QMTxGetGlobals()->memory, QMTxGetMemory());
    EXPECT_EQ(format.format.handlersInstalled, 1);
    EXPECT_THROW(QMTxStartup(), QMException);
    QMTxShutdown();
    EXPECT_EQ(QMTxGetGlobals(), nullptr);
    QMTxShutdown();
    EXPECT_THROW(QMTxWrapper(), QMException);
}

// The engine the program starts reads embedded objects back from a file: a
// box saved as a kTxKeyEmbed item comes back into the text it was saved with.
TEST(QMTxEngineTest, StartsWithTheEmbeddedObjectReader) {
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    TxGlobals* globals = QMTxGetGlobals();
    TxDocRef document = TxNewEmptyDocument(globals);
    // Top, left, bottom, right: the box is 40 wide and 30 high, the numbers expected after
    // reading.
    const TxRect box{0, 0, 30, 40};
    TxBlockRef ref = TxNewEmbedRef(globals->memory, kTxEmbedBox, &box, 1, 0, 0, 7, TxEmbedSharing::Own);
    ASSERT_EQ(TxInsertEmbed(document, ref, 0, 0, nullptr, 0, 0), 0);
    TxBlockRef store = TxNewBlock(globals->memory, 1, 0, 256, false);
    int32_t position = 0;
    // The three writes share one position and must come in this order: the document, the data of
    // its embedded objects, then the end item.
    ASSERT_EQ(TxSaveDocument(document, &position, nullptr, 0, &TxMemoryWriteProc, store, 0), 0);
    ASSERT_EQ(TxSaveEmbedData(document, &TxMemoryWriteProc, nullptr, &position, store), 0);
    ASSERT_EQ(TxSaveDocumentEnd(document, &position, &TxMemoryWriteProc, store), 0);
    TxDocRef copy = TxNewEmptyDocument(globals);
    // Reading starts again from the front of the block, with the same variable.
    position = 0;
    ASSERT_EQ(TxReadDocument(copy, &position, nullptr, 0, &TxMemoryReadProc, store), 0);
    // An embedded object hangs on the style of its character, so it is looked up through the style
    // record at offset 0.
    const TxBlockRef read = TxGetStyleRecord(copy, TxStyleIndexAt(copy, 0)).embedRef;
    ASSERT_NE(read, 0u);
    TxEmbedRef r;
    TxGetElement(read, 0, &r);
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 30);
    EXPECT_EQ(r.referenceValue, 7);
    TxDisposeBlock(store);
    TxDisposeDocument(copy);
    TxDisposeDocument(document);
}

// New texts, texts made like another and texts just read show neither a
// selection nor a caret until a pane activates them.
TEST_F(QMTxWrapperTest, NewAndReadTextsHaveAnInactiveSelectionAndCaret) {
    // State 2 means inactive and 1 active, for the selection and the caret alike.
    auto expectInactive = [](const QMTxWrapper& text) {
        int16_t selection = 0;
        int16_t caret = 0;
        TxGetActiveState(text.GetEngineDocument(), &selection, &caret);
        EXPECT_EQ(selection, 2);
        EXPECT_EQ(caret, 2);
    };
    NotedText source;
    expectInactive(source);
    const QMTxWrapper like(source.GetEngineDocument(), QMTxWrap::kNewDocumentLike);
    expectInactive(like);

    // Both texts are made active first, so the inactive result must come from Assign itself and
    // not from how the target was created or what the source had.
    TxSetActiveState(source.GetEngineDocument(), 1, 1, TxRedraw::No);
    SetText(source, "x");
    NotedText target;
    TxSetActiveState(target.GetEngineDocument(), 1, 1, TxRedraw::No);
    target.Assign(source);
    expectInactive(target);
    // A borrowed document keeps its owner's state.
    const QMTxWrapper borrowed(source.GetEngineDocument(), QMTxWrap::kBorrow);
    int16_t selection = 0;
    int16_t caret = 0;
    TxGetActiveState(source.GetEngineDocument(), &selection, &caret);
    EXPECT_EQ(selection, 1);
}

}  // namespace
