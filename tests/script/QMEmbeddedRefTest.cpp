/*
 * Checks embedded references at three levels: the bytes of their records, their behaviour inside a
 * text, and what they draw. A reference inserted into a text becomes an embed that the engine
 * measures, clicks and draws through a procedure, and that procedure relies on the message handler
 * set on the text. The tests therefore insert a reference, call the engine or the procedure
 * directly, and look at the embed record, the selection or the recorded drawing calls. The
 * fixed-advance graphics make text widths predictable.
 */
#include "QMEmbeddedRef.h"

#include <gtest/gtest.h>

#include "FixedAdvanceGraphics.h"
#include "QMEmbedProc.h"
#include "QMEmbeddedHeaderObject.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMEmbeddedQMTextMsgHandler.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "StreamBytes.h"
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxMemory.h"
#include "TxTestGraphics.h"

// The program's embedded references: their records byte for byte, and
// their sizes as the engine asks for them through the embed procedure.

namespace {

// Header fields and omitted scenes end with this block of 44 zero bytes. The length is given
// explicitly because a plain literal would stop at its first zero.
const std::string kZeros(44, '\0');

class EmbeddedRefTest : public testing::Test {
protected:
    // The embed record of the first program embed of the kind in the text,
    // after the engine asked its procedure to measure it.
    TxEmbedRef Measured(QMTxText& text, int32_t kind) {
        QMEmbeddedRef found;
        EXPECT_GE(text.FindEmbeddedRef(found, 0, kind), 0);
        // The record may be used only while its block is locked. The return statement copies it
        // before the lock is released, so callers get a value and not a pointer into the block.
        TxBlockLock lock(found.GetBoundEmbed());
        auto* record = static_cast<TxEmbedRef*>(lock.Data());
        QMEmbedProc(text.GetEngineDocument(), record, kQMEmbedType, kTxEmbedMeasure, 0, nullptr, 0);
        return *record;
    }

    // Members are built from top to bottom and destroyed in reverse, so the platform is there
    // before the engine starts and until after it has ended.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    FixedAdvanceFactoryScope graphics;
};

TEST_F(EmbeddedRefTest, HeaderFieldRecordIsKindValueTextAndReservedZeros) {
    const QMEmbeddedHeaderObject field("Page #", 1);
    EXPECT_EQ(WriteToBytes(field), Int32Bytes(2) + Int32Bytes(1) + StringBytes("Page #") + kZeros);
}

TEST_F(EmbeddedRefTest, OmittedSceneRecordCarriesItsTextAndWindowRectangle) {
    QMEmbeddedOmittedScene marker;
    // The rectangle is given as position and size but written as edges: 10 + 30 gives the right
    // edge 40, and 20 + 40 gives the bottom edge 60.
    marker.SetRect(QMRect(10, 20, 30, 40));
    const std::string text = WriteToBytes(marker.GetText());
    EXPECT_EQ(WriteToBytes(marker), Int32Bytes(4) + Int32Bytes(0) + RecordBytes(text) + Int32Bytes(10) +
                                        Int32Bytes(20) + Int32Bytes(40) + Int32Bytes(60) + kZeros);
}

TEST_F(EmbeddedRefTest, OnlyKindsAboveSixCarryTheOwnerValue) {
    // The third argument is lost for kind 4: its record ends after the kind and the value. Kind 7
    // writes the 5 as a third number.
    EXPECT_EQ(WriteToBytes(QMEmbeddedRef(4, 9, 5)), Int32Bytes(4) + Int32Bytes(9));
    EXPECT_EQ(WriteToBytes(QMEmbeddedRef(7, 9, 5)), Int32Bytes(7) + Int32Bytes(9) + Int32Bytes(5));
    QMEmbeddedRef read;
    ReadFromBytes(Int32Bytes(7) + Int32Bytes(9) + Int32Bytes(5), read);
    EXPECT_EQ(read.GetOwnerValue(), 5u);
}

TEST_F(EmbeddedRefTest, LongerRecordIsSkippedByItsLengthAndShorterOneKeepsTheRest) {
    QMMemObject block(64, 256);
    {
        QMOStream out(block);
        // The byte count is 4 for the record length, 8 for two numbers, 8 for the string with its
        // length, 44 zeros and 5 for the extra text, which stands for data appended by a later
        // format.
        out.WriteBytes(RecordBytes(Int32Bytes(2) + Int32Bytes(3) + StringBytes("Date") + kZeros + "newer").data(),
                       4 + 8 + 8 + 44 + 5);
        // This number between the two records shows whether the reader landed exactly behind the
        // extra bytes.
        out.WriteInt32(77);
        // Twelve bytes are the record length and two numbers; the field text and the zeros are
        // left out.
        out.WriteBytes(RecordBytes(Int32Bytes(2) + Int32Bytes(6)).data(), 12);
    }
    QMIStream in(block);
    in.Rewind();
    QMEmbeddedHeaderObject longer("", 0);
    // The starting text has to survive, since the short record ends before it would be read.
    QMEmbeddedHeaderObject shorter("kept", 1);
    int32_t after = 0;
    in.ReadObject(longer).ReadInt32(after).ReadObject(shorter);
    EXPECT_EQ(longer.GetFieldText(), "Date");
    EXPECT_EQ(longer.GetValue(), 3u);
    EXPECT_EQ(after, 77);
    EXPECT_EQ(shorter.GetValue(), 6u);
    EXPECT_EQ(shorter.GetFieldText(), "kept");
}

TEST_F(EmbeddedRefTest, HeaderFieldIsNinePointsWiderThanItsText) {
    QMTxText header(nullptr, nullptr);
    header.SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedHeaderMsgHandler>());
    header.InsertEmbeddedRef(QMEmbeddedHeaderObject("Page #", 1), QMTextPosition(0));
    const TxEmbedRef record = Measured(header, QMEmbeddedRefKind::kHeaderField);
    EXPECT_EQ(record.width, FixedAdvanceGraphics::Width("Page #", 12) + 9);
    EXPECT_EQ(record.height, 12);  // the height given at insertion stays
}

TEST_F(EmbeddedRefTest, ClickingAFieldSelectsItsTwoCharacters) {
    QMTxText header(nullptr, nullptr);
    header.SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedHeaderMsgHandler>());
    header.InsertTextRaw("p. ", QMRangeSpec::QMRangeSpecAtOffset(0));
    header.InsertEmbeddedRef(QMEmbeddedHeaderObject("Page #", 1), QMTextPosition(3));
    header.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    // The three typed characters fill offsets 0 to 2, so the field covers 3 and 4. The click has
    // to turn the empty selection at 0 into the range from 3 to 5.
    TxEmbedMouseDown(header.GetEngineDocument(), 4, TxPoint{}, 1);
    EXPECT_EQ(header.GetSelectionRange(), QMGenericRange<int>(3, 5));
}

TEST_F(EmbeddedRefTest, HeaderFieldDrawsItsTextInAFrameOnePointInside) {
    auto imp = std::make_shared<FixedAdvanceGraphics>();
    QMGraphics graphics(imp);
    QMEmbeddedHeaderObject("Date", 2).Draw(graphics, QMRect(10, 20, 40, 16));
    EXPECT_EQ(imp->fills, (std::vector<QMRect>{QMRect(10, 20, 40, 16)}));
    ASSERT_EQ(imp->lines.size(), 1u);
    // The rectangle ends at x 50 and y 36. The frame's corners have to stay between 11 and 48
    // across and between 21 and 34 down, while the fill above covers the full rectangle.
    for (const QMPoint& corner : imp->lines[0]) {
        EXPECT_TRUE(corner.x >= 11 && corner.x <= 48) << corner.x;
        EXPECT_TRUE(corner.y >= 21 && corner.y <= 34) << corner.y;
    }
    EXPECT_EQ(imp->texts, (std::vector<std::string>{"Date"}));
}

// The engine draws a field as it draws the text, through the graphics the
// program's factory makes for the text.
TEST_F(EmbeddedRefTest, AFieldIsDrawnThroughItsTextsGraphics) {
    QMTxText header(nullptr, nullptr);
    header.SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedHeaderMsgHandler>());
    header.InsertTextRaw("p. ", QMRangeSpec::QMRangeSpecAtOffset(0));
    header.InsertEmbeddedRef(QMEmbeddedHeaderObject("Date", 2), QMTextPosition(3));
    // Drawing done during the insertions may already have been recorded, so it is cleared to leave
    // only what Redraw produces.
    graphics.Surface().texts.clear();
    header.Redraw();
    EXPECT_EQ(graphics.Surface().texts, (std::vector<std::string>{"Date"}));
}

TEST_F(EmbeddedRefTest, TextWithoutAHandlerLeavesTheEmbedToTheEngine) {
    QMTxText plain(nullptr, nullptr);
    plain.InsertEmbeddedRef(QMEmbeddedHeaderObject("Page #", 1), QMTextPosition(0));
    const TxEmbedRef record = Measured(plain, QMEmbeddedRefKind::kHeaderField);
    EXPECT_EQ(record.width, FixedAdvanceGraphics::Width("Page #", 12));  // as inserted, no padding
}

// Stands in for the script's view settings, so that a test can set both answers freely.
struct State : QMScriptEmbedState {
    bool hidden = false;
    bool pageImage = false;
    bool HidesOmittedScenes() const override { return hidden; }
    bool IsDrawingPageImage() const override { return pageImage; }
};

struct MarkerCase {
    int32_t kind;
    bool hidden;
    bool pageImage;
    int32_t size;
};

class MarkerSizeTest : public EmbeddedRefTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerSizeTest, MeasuresAsTheScreenOrThePageShowsIt) {
    // The state is declared before the text, so it outlives the handler that is made from it and
    // owned by the text.
    State state;
    state.hidden = GetParam().hidden;
    state.pageImage = GetParam().pageImage;
    QMTxText script(nullptr, nullptr);
    script.SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(state));
    // An omitted scene carries a text and a rectangle, so it needs its own class; the other kind
    // tested here is described by its number alone.
    if (GetParam().kind == QMEmbeddedRefKind::kOmittedScene)
        script.InsertEmbeddedRef(QMEmbeddedOmittedScene(), QMTextPosition(0));
    else
        script.InsertEmbeddedRef(QMEmbeddedTextRef(GetParam().kind), QMTextPosition(0));
    const TxEmbedRef record = Measured(script, GetParam().kind);
    EXPECT_EQ(record.width, GetParam().size);
    EXPECT_EQ(record.height, GetParam().size);
}

// An omitted scene measures 12 only when it is neither hidden nor drawn for a page image; either
// condition brings it to 0. A script note takes no room even with both off.
INSTANTIATE_TEST_SUITE_P(Kinds, MarkerSizeTest,
                         testing::Values(MarkerCase{QMEmbeddedRefKind::kOmittedScene, false, false, 12},
                                         MarkerCase{QMEmbeddedRefKind::kOmittedScene, false, true, 0},
                                         MarkerCase{QMEmbeddedRefKind::kOmittedScene, true, false, 0},
                                         MarkerCase{QMEmbeddedRefKind::kScriptNote, false, false, 0}));

TEST_F(EmbeddedRefTest, OmittedSceneDrawsATriangleOfSixLines) {
    auto imp = std::make_shared<FixedAdvanceGraphics>();
    QMGraphics graphics(imp);
    QMEmbeddedOmittedScene().Draw(graphics, QMRect(100, 50, 12, 12));
    ASSERT_EQ(imp->lines.size(), 6u);
    // The triangle is made of upright lines that shrink towards the right. Over five steps x goes
    // from 103 to 108 while the ends move from 50 and 60 to meet at 55, so the last line is a
    // single point.
    EXPECT_EQ(imp->lines[0], (std::vector<QMPoint>{{103, 50}, {103, 60}}));
    EXPECT_EQ(imp->lines[5], (std::vector<QMPoint>{{108, 55}, {108, 55}}));
}

TEST_F(EmbeddedRefTest, StoredChangesReachTheEmbedAndRebindReadsThem) {
    QMTxText script(nullptr, nullptr);
    QMEmbeddedOmittedScene marker;
    marker.SetRect(QMRect(1, 2, 3, 4));
    script.InsertEmbeddedRef(marker, QMTextPosition(0));
    QMEmbeddedOmittedScene found;
    ASSERT_EQ(script.FindEmbeddedRef(found, 0, QMEmbeddedRefKind::kOmittedScene), 0);
    EXPECT_EQ(found.GetRect(), QMRect(1, 2, 3, 4));
    // The new rectangle is only in this object until Store writes it to the embed; the second
    // object, bound to the same embed, then reads it from there.
    found.SetRect(QMRect(5, 6, 7, 8));
    found.Store();
    QMEmbeddedOmittedScene again(found.GetBoundEmbed());
    EXPECT_EQ(again.GetRect(), QMRect(5, 6, 7, 8));
    // The only embed is at offset 0, so a search that starts at 1 finds none and returns -1.
    EXPECT_EQ(script.FindEmbeddedRef(found, 1, QMEmbeddedRefKind::kOmittedScene), -1);
}

}  // namespace
