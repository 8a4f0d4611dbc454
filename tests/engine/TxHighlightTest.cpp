/*
 * Checks what selecting text draws, by reading the calls the recording platform logs. The fixture
 * lays out one line at known positions. Each test then clears the log, makes one change to the
 * selection and compares the logged calls with coordinates worked out from the character offsets.
 */
#include "TxHighlight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxSelection.h"
#include "TxSelectionList.h"

namespace {

constexpr uint32_t kHighlightWindow = 7;

// Characters advance 6 units; the page area starts at (10, 20), so offset
// k of the first line stands at x = 20 + 6k.
class TxHighlightTest : public TxBlockLayoutTest {
protected:
    void SetUp() override {
        const TxRect page{10, 20, 1000, 80};
        const TxRect visible{0, 0, 400, 300};
        TxSetAreaRects(fDoc, &page, &visible);
        SetBlocks({"aaaa bbbb cccc\r"});
        LayOutAll();
    }
    // Returns the logged calls of one name without the prefix that ends in "] ", which each entry
    // is expected to carry.
    std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& entry : fPlatform->LogOf(name)) out.push_back(entry.substr(entry.find("] ") + 2));
        return out;
    }
    // Points are vertical first: 15 lies 5 units below the top of the page area, inside the first
    // line.
    static TxPoint At(int32_t offset) { return {15, 20 + 6 * offset}; }
    int32_t LineBottom() { return Records(0)[0].rect.bottom; }
};

TEST_F(TxHighlightTest, ADragInvertsOnlyWhatItAddsOrTakesAway) {
    TxDragSelect(fDoc, At(0), kTxTrackClick, 0, 0, false);
    TxDragSelect(fDoc, At(7), kTxTrackDrag, kTxSelDragging, 0, false);
    ASSERT_EQ(TxGetSelectionCount(fDoc), 1);
    const std::string line = ",10,";
    // Two more characters: only they are inverted.
    fPlatform->Log().clear();
    // Offsets 7 and 9 stand at 20 + 42 = 62 and 20 + 54 = 74, the left and right of the one
    // rectangle expected.
    TxDragSelect(fDoc, At(9), kTxTrackDrag, kTxSelDragging, 0, false);
    EXPECT_EQ(Calls("InvertRect"), (std::vector<std::string>{"InvertRect 62,10,74," + std::to_string(LineBottom())}));
    // Back by three: those three go off the screen.
    fPlatform->Log().clear();
    // From 9 back to 6 the rectangle runs from 20 + 36 = 56 to 74.
    TxDragSelect(fDoc, At(6), kTxTrackDrag, kTxSelDragging, 0, false);
    EXPECT_EQ(Calls("InvertRect"), (std::vector<std::string>{"InvertRect 56,10,74," + std::to_string(LineBottom())}));
    // A step that changes nothing inverts nothing.
    fPlatform->Log().clear();
    TxDragSelect(fDoc, At(6), kTxTrackDrag, kTxSelDragging, 0, false);
    EXPECT_TRUE(Calls("InvertRect").empty());
    (void)line;
}

TEST_F(TxHighlightTest, TheCaretIsShownAndHiddenInItsWindow) {
    fPlatform->AddWindow(kHighlightWindow);
    // The device is read, changed and written back, so its other fields keep their values.
    TxDevice device;
    TxGetDevice(fDoc, &device);
    device.window = kHighlightWindow;
    TxSetDevice(fDoc, device);
    // Set without redrawing, so the caret calls checked below come from TxDrawSelection.
    TxSetSelection(fDoc, 3, 3, 0, TxRedraw::No);
    fPlatform->Log().clear();
    TxDrawSelection(fDoc, 3);
    EXPECT_EQ(TxIsCaretShown(fDoc), 1);
    const std::vector<std::string> created = Calls("CreateCaret");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], "CreateCaret 7 1x16");
    const std::vector<std::string> placed = Calls("SetCaretPosition");
    ASSERT_EQ(placed.size(), 1u);
    // Offset 3 stands at 20 + 18 = 38 and the caret one unit to its left; its top is its height of
    // 16 above the line's bottom.
    EXPECT_EQ(placed[0], "SetCaretPosition 7 37," + std::to_string(LineBottom() - 16));
    TxDrawSelection(fDoc, 4);
    EXPECT_EQ(TxIsCaretShown(fDoc), 0);
    EXPECT_EQ(Calls("DestroyCaret").size(), 2u) << "made afresh, then hidden";
    // With the caret hook switched off nothing is made.
    fPlatform->Log().clear();
    // The flag is added to the attributes already set, so nothing else about the document changes.
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrNoCaret);
    TxDrawSelection(fDoc, 3);
    EXPECT_TRUE(Calls("CreateCaret").empty());
    EXPECT_EQ(TxIsCaretShown(fDoc), 0);
}

}  // namespace
