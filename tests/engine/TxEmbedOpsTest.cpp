// Embedded objects in laid-out text: their measures, character classes,
// typing next to them, ranges shown as objects, finding and sizing them,
// their rectangles and clicks, and drawing them with their frames.

#include <cstring>
#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDeviceLayer.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawState.h"
#include "TxEdit.h"
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxEmbedPicture.h"
#include "TxEmbedProcs.h"
#include "TxGeometry.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxCharClassAt.h"
#include "TxTextAccess.h"

namespace {

TxEmbedRef RefOf(TxBlockRef ref) {
    TxEmbedRef r;
    TxGetElement(ref, 0, &r);
    return r;
}

class TxEmbedOpsTest : public TxBlockLayoutTest {
protected:
    void SetUp() override {
        TxBlockLayoutTest::SetUp();
        SetPages({{0, 0, 1000, 600}}, false);
    }
    void Type(const std::string& text, int32_t at) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), at, kTxInsertBulk, 0,
                     0);
    }
    // A box object `width` wide and `height` high at the offset.
    TxBlockRef Box(int32_t at, int32_t width, int32_t height, int32_t referenceValue = 0) {
        const TxRect box{0, 0, height, width};
        TxBlockRef ref =
            TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0, referenceValue, TxEmbedSharing::Own);
        EXPECT_EQ(TxInsertEmbed(fDoc, ref, at, 0, nullptr, referenceValue, 0), at);
        return ref;
    }
    std::string Text() {
        std::string text;
        for (int32_t i = 0; i < TxGetTextLength(fDoc); ++i) text += char(TxCharAt(fDoc, i));
        return text;
    }
    // The width of the first line: its pieces (one per style run) side by side.
    int32_t FirstLineWidth() {
        LayOutAll();
        const std::vector<TxPlacedPiece> pieces = AllPieces();
        if (pieces.empty()) return -1;
        int32_t left = pieces.front().rect.left, right = pieces.front().rect.right;
        for (const TxPlacedPiece& p : pieces) {
            if (p.rect.top != pieces.front().rect.top) break;
            left = std::min(left, p.rect.left);
            right = std::max(right, p.rect.right);
        }
        return right - left;
    }
    TxStyleInfo StyleAt(int32_t offset) { return TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, offset)); }
};

// The object's two characters measure as its box and insets, whatever the
// width of the bracket characters.
TEST_F(TxEmbedOpsTest, AnObjectMeasuresAsItsBoxAndInsets) {
    Type("abcd", 0);
    Box(2, 40, 30);
    ASSERT_EQ(Text(), "ab[]cd");
    // Four characters of 6 units and the object's 40 with an inset each side.
    EXPECT_EQ(FirstLineWidth(), 4 * 6 + 42);
}

// The brackets of an object are one unit: a caret never stands between
// them, and a whole-character copy takes both.
TEST_F(TxEmbedOpsTest, AnObjectsBracketsAreOneUnit) {
    Type("ab", 0);
    Box(1, 10, 10);
    EXPECT_EQ(TxGetCharInfo(fDoc, 1, 0xFFFF), 0x0806u);
    EXPECT_EQ(TxGetCharInfo(fDoc, 2, 0xFFFF), 0x1036u);
    uint8_t unit[4] = {};
    EXPECT_EQ(TxCopyCharAt(fDoc, 2, unit, 4), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(unit), 2), "[]");
}

// Text typed right after an object never becomes part of it.
TEST_F(TxEmbedOpsTest, TypingAfterAnObjectTypesPlainText) {
    Type("ab", 0);
    Box(2, 10, 10);
    TxSetSelectionRange(fDoc, {4, 4});
    TxUpdateTypingStyle(fDoc);
    const uint8_t key = 'x';
    TxInsertText(fDoc, &key, 1, -1, kTxInsertFlush, 0, 0);
    ASSERT_EQ(Text(), "ab[]x");
    EXPECT_EQ(StyleAt(4).embedRef, 0u);
    EXPECT_EQ(StyleAt(4).unitSizeMinusOne, 0);
    EXPECT_NE(StyleAt(2).embedRef, 0u);
}

// A range applied as an object is one unit shown as the object.
TEST_F(TxEmbedOpsTest, ARangeShownAsAnObjectIsOneUnit) {
    Type("see NOTE here", 0);
    const TxRect box{0, 0, 12, 20};
    TxBlockRef ref = TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0, 5, TxEmbedSharing::Own);
    const TxRange note{4, 8};
    TxApplyEmbedToRange(fDoc, ref, &note, 0, nullptr, 5, 0);
    const TxStyleInfo style = StyleAt(5);
    EXPECT_EQ(style.embedRef, ref);
    EXPECT_EQ(style.unitSizeMinusOne, 3);
    EXPECT_EQ(style.styleFlags & (kTxStyleEmbedObject | kTxStyleEmbedRange), kTxStyleEmbedObject | kTxStyleEmbedRange);
    EXPECT_EQ(StyleAt(3).embedRef, 0u);
    EXPECT_EQ(StyleAt(8).embedRef, 0u);
    uint8_t unit[8] = {};
    EXPECT_EQ(TxCopyCharAt(fDoc, 6, unit, 8), 4) << "the range is one character";
    EXPECT_EQ(RefOf(ref).useCount, 1);
    EXPECT_EQ(FirstLineWidth(), 9 * 6 + 22) << "nine characters and the object for the other four";
}

TEST_F(TxEmbedOpsTest, ObjectsAreFoundByValueIndexAndId) {
    Type("a b c", 0);
    TxBlockRef first = Box(1, 10, 10, 0x11);
    TxBlockRef second = Box(5, 10, 10, 0x22);
    TxBlockRef third = Box(9, 10, 10, 0x12);
    ASSERT_EQ(Text(), "a[] b[] c[]");
    const struct {
        int32_t from, match, mask;
        TxBlockRef found;
        int32_t at;
    } finds[] = {
        {0, 0, 0, first, 1},  {2, 0, 0, first, 1},  {3, 0, 0, second, 5},        {0, 0x22, 0xFF, second, 5},
        {0, 0x10, 0xF0, first, 1}, {6, 0x10, 0xF0, third, 9}, {11, 0, 0, 0, 11},
        // Before the text, inside the last object's run, and past the end.
        {-3, 0, 0, first, 1},      {10, 0, 0, third, 9},        {40, 0, 0, 0, 11},
    };
    for (const auto& f : finds) {
        int32_t offset = f.from;
        EXPECT_EQ(TxFindNextEmbed(fDoc, &offset, f.match, f.mask), f.found) << f.from << " " << f.match;
        EXPECT_EQ(offset, f.at);
    }
    const TxRange all{0, 11};
    int32_t at = -1;
    TxStyleInfo style{};
    EXPECT_EQ(TxGetEmbedByIndex(fDoc, &all, 2, &at, &style), second);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(TxGetEmbedByIndex(fDoc, &all, 0, &at, nullptr), 0u);
    EXPECT_EQ(TxGetEmbedByIndex(fDoc, &all, 4, &at, nullptr), 0u);
    EXPECT_EQ(TxCountEmbedsBefore(fDoc, StyleAt(10)), 3);
    EXPECT_EQ(TxFindEmbedById(fDoc, style.embedSerial), second);
}

// A new size changes the object's box and the height of its line.
TEST_F(TxEmbedOpsTest, ANewSizeChangesTheLine) {
    Type("ab", 0);
    TxBlockRef ref = Box(1, 10, 10);
    LayOutAll();
    const int32_t before = AllPieces().front().rect.bottom - AllPieces().front().rect.top;
    ASSERT_EQ(FirstLineWidth(), 2 * 6 + 12);
    const TxRect taller{0, 0, 60, 30};
    const int32_t descent = 6;
    TxSetEmbedSize(fDoc, 1, nullptr, &taller, &descent, 0);
    EXPECT_EQ(RefOf(ref).width, 30);
    EXPECT_EQ(RefOf(ref).height, 60);
    EXPECT_EQ(StyleAt(1).descent + StyleAt(1).leading, 6 + 1);
    LayOutAll();
    EXPECT_GT(AllPieces().front().rect.bottom - AllPieces().front().rect.top, before);
    EXPECT_EQ(FirstLineWidth(), 2 * 6 + 32);
}

// Hit testing places characters; through it an object knows its rectangle
// and hears a click inside it.
class PlacesEvery10 : public TxEmbedPlaces {
public:
    bool PlaceOf(TxDocRef, int32_t offset, TxCharPlace* place) override {
        *place = {100, offset * 10};
        return true;
    }
    int32_t OffsetAt(TxDocRef, const TxPoint& point) override { return point.h / 10; }
};

std::vector<TxRect> gClicks;
int32_t HearClick(TxDocRef document, TxEmbedRef* ref, int32_t type, int32_t verb, int32_t value, void* argument,
                  intptr_t argument2) {
    if (verb == kTxEmbedClick) gClicks.push_back(*reinterpret_cast<const TxRect*>(argument2));
    return TxDefaultEmbedProc(document, ref, type, verb, value, argument, argument2);
}

TEST_F(TxEmbedOpsTest, AnObjectsRectangleAndClicksInsideIt) {
    PlacesEvery10 places;
    TxEmbedPlaces::Install(&places);
    Type("ab", 0);
    const TxRect box{0, 0, 30, 40};
    TxBlockRef ref = TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0x100000, 0, TxEmbedSharing::Own);
    TxInsertEmbed(fDoc, ref, 1, 0, &HearClick, 0, 0);
    ASSERT_EQ(RefOf(ref).descent, 5) << "premise: a 16 % descent of 30";
    TxRect rect;
    ASSERT_TRUE(TxGetEmbedRect(fDoc, ref, 1, &rect));
    EXPECT_EQ(rect, (TxRect{75, 11, 105, 51})) << "left after the inset, bottom at the descent";
    int16_t descent = 0;
    EXPECT_EQ(TxGetEmbedRectByIndex(fDoc, 1, nullptr, &rect, &descent), 1);
    EXPECT_EQ(descent, 5);

    gClicks.clear();
    int32_t at = -1;
    EXPECT_EQ(TxEmbedAtPoint(fDoc, {90, 25}, &at, nullptr, TxEmbedHit::Click), ref);
    EXPECT_EQ(at, 1);
    ASSERT_EQ(gClicks.size(), 1u);
    EXPECT_EQ(gClicks.front(), rect);
    EXPECT_EQ(TxEmbedAtPoint(fDoc, {60, 25}, &at, nullptr, TxEmbedHit::Click), 0u) << "above the box";
    EXPECT_EQ(TxEmbedAtPoint(fDoc, {90, 5}, &at, nullptr, TxEmbedHit::Find), 0u) << "plain text";
    EXPECT_EQ(gClicks.size(), 1u);
    TxEmbedPlaces::Install(nullptr);
}

// Through the laid-out lines: a point inside the object's rectangle finds
// it, a point beside it does not.
TEST_F(TxEmbedOpsTest, HitTestingFindsTheObjectUnderAPoint) {
    Type("abcd", 0);
    TxBlockRef ref = Box(2, 40, 30);
    LayOutAll();
    TxRect rect;
    ASSERT_TRUE(TxGetEmbedRect(fDoc, ref, 2, &rect));
    EXPECT_EQ(rect.left, 2 * 6 + 1) << "after two characters and the inset";
    EXPECT_EQ(rect.right - rect.left, 40);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    const TxPlacedPiece piece = AllPieces()[1];
    EXPECT_LE(piece.rect.top, rect.top);
    EXPECT_GE(piece.rect.bottom, rect.bottom);
    int32_t at = -1;
    for (int32_t h : {rect.left + 2, rect.right - 2}) {
        SCOPED_TRACE(h);
        at = -1;
        EXPECT_EQ(TxEmbedAtPoint(fDoc, {(rect.top + rect.bottom) / 2, h}, &at, nullptr, TxEmbedHit::Find), ref);
        EXPECT_EQ(at, 2);
    }
    EXPECT_EQ(TxEmbedAtPoint(fDoc, {(rect.top + rect.bottom) / 2, 3}, &at, nullptr, TxEmbedHit::Find), 0u);
}

// Drawing the object's run through its style's drawing procedure frames
// its box on the device and records the lines of its frame. The pen and
// baseline arrive scaled; on a document drawn at 200 % the object's own
// measures scale once with them.
TEST_F(TxEmbedOpsTest, DrawingFramesTheBoxAndRecordsFrameLines) {
    Type("ab", 0);
    TxBlockRef ref = Box(1, 40, 20);
    TxSetEmbedFrame(ref, 3, 0, nullptr, 1);
    const TxEmbedRef r = RefOf(ref);
    const TxStyleInfo style = StyleAt(1);
    auto draw = TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(style.procs[kTxStyleProcDraw]);
    ASSERT_NE(draw, nullptr);
    for (int32_t factor : {1, 2}) {
        SCOPED_TRACE(factor);
        TxSetScaling(fDoc, TxScaling{0, 0, factor == 1 ? 0 : TxMakeScale(factor, 1)}, 0);
        TxBlockRef recorded = 0;
        TxDrawPosition position;
        {
            TxDrawingBracket bracket(fDoc);
            TxDevice* device = TxGetCurrentDrawingDevice(&fEngine.globals);
            ASSERT_NE(device, nullptr);
            TxBeginPictureRecording(&fEngine.memory, device, {0, 0, 100, 200});
            fPlatform->Log().clear();
            TxDrawState state;
            state.walker.style = style;
            position.baseline = 50;
            position.pen = 100;
            draw(fDoc, &state, reinterpret_cast<const uint8_t*>("[]"), 0, 2, &position, 0, 1);
            recorded = TxEndPictureRecording(device);
        }
        EXPECT_EQ(position.pen, 100 + factor * (r.width + r.insets[2] + r.insets[3])) << "the pen passes the object";
        EXPECT_FALSE(fPlatform->LogOf("FrameRect").empty()) << "the box is framed";
        int32_t width = 0, height = 0;
        TxGetPictureSize(recorded, &width, &height);
        EXPECT_EQ(width, 200);
        EXPECT_EQ(height, 100);
        ASSERT_EQ(TxGetBlockByteSize(recorded), int32_t(sizeof(TxPolygonHeader)) + 16);
        TxPoint line[2];
        {
            TxBlockLock lock(recorded);
            std::memcpy(line, lock.As<uint8_t>() + sizeof(TxPolygonHeader), sizeof line);
        }
        const int32_t bottom = 50 + factor * r.descent;
        const int32_t left = 100 + factor * r.insets[2];
        EXPECT_EQ(line[0], (TxPoint{bottom, left})) << "the frame's line along the bottom";
        EXPECT_EQ(line[1], (TxPoint{bottom, left + factor * 40}));
        TxDisposeBlock(recorded);
    }
}

// On a document drawn at 200 % the object's rectangle in window
// coordinates is the 100 % one scaled once, and a point inside the scaled
// rectangle (but outside the unscaled one) finds the object.
TEST_F(TxEmbedOpsTest, AScaledDocumentsObjectRectangleScalesOnce) {
    Type("abcd", 0);
    TxBlockRef ref = Box(2, 40, 30);
    LayOutAll();
    TxRect plain;
    ASSERT_TRUE(TxGetEmbedRect(fDoc, ref, 2, &plain));
    TxSetScaling(fDoc, TxScaling{0, 0, TxMakeScale(2, 1)}, 0);
    TxRect scaled;
    ASSERT_TRUE(TxGetEmbedRect(fDoc, ref, 2, &scaled));
    EXPECT_EQ(scaled, (TxRect{2 * plain.top, 2 * plain.left, 2 * plain.bottom, 2 * plain.right}));
    int32_t at = -1;
    const TxPoint beyond{(scaled.top + scaled.bottom) / 2, scaled.right - 2};
    ASSERT_GT(beyond.h, plain.right) << "premise: outside the unscaled rectangle";
    EXPECT_EQ(TxEmbedAtPoint(fDoc, beyond, &at, nullptr, TxEmbedHit::Find), ref);
    EXPECT_EQ(at, 2);
    EXPECT_EQ(TxEmbedAtPoint(fDoc, {(scaled.top + scaled.bottom) / 2, scaled.left - 4}, &at, nullptr,
                             TxEmbedHit::Find),
              0u)
        << "left of the scaled object";
}

// A picture list scales its items into the box unless an item keeps its
// size: a line with kTxItemNoScaleH keeps its horizontal length in a box twice
// as wide as the list was drawn for.
TEST_F(TxEmbedOpsTest, PictureListItemsScaleUnlessTheyKeepTheirSize) {
    TxPictureListHeader header{50, 20, 0, 2};
    TxPictureItem scaled{kTxItemLine, 0, 0, {0, 0, 10, 20}, int32_t(sizeof(TxPictureItem))};
    TxPictureItem kept{kTxItemLine, kTxItemNoScaleH, 0, {0, 0, 10, 20}, int32_t(sizeof(TxPictureItem))};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&scaled), sizeof scaled);
    bytes.append(reinterpret_cast<const char*>(&kept), sizeof kept);
    TxBlockRef list = TxNewBlockFromData(&fEngine.memory, bytes.data(), 1, int32_t(bytes.size()));
    TxEmbedRef ref{};
    ref.typeFlags = kTxEmbedPictureList;
    ref.data = list;
    TxBlockRef recorded = 0;
    {
        TxDrawingBracket bracket(fDoc);
        TxDevice* device = TxGetCurrentDrawingDevice(&fEngine.globals);
        TxBeginPictureRecording(&fEngine.memory, device, {0, 0, 40, 100});
        TxDrawEmbedDefault(device, ref, {100, 200, 140, 300});  // twice as wide and high
        recorded = TxEndPictureRecording(device);
    }
    ASSERT_EQ(TxGetBlockByteSize(recorded), int32_t(sizeof(TxPolygonHeader)) + 32);
    TxPoint points[4];
    {
        TxBlockLock lock(recorded);
        std::memcpy(points, lock.As<uint8_t>() + sizeof(TxPolygonHeader), sizeof points);
    }
    EXPECT_EQ(points[0], (TxPoint{100, 200}));
    EXPECT_EQ(points[1], (TxPoint{120, 240})) << "scaled both ways";
    EXPECT_EQ(points[2], (TxPoint{100, 200}));
    EXPECT_EQ(points[3], (TxPoint{120, 220})) << "its horizontal size kept";
    TxDisposeBlock(recorded);
    TxDisposeBlock(list);
}

}  // namespace
