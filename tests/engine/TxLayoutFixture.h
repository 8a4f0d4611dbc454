#pragma once

// The fixture every layout test shares: a document at 72 dots per inch over
// the recording platform, whose box font advances every character exactly
// 6 units (half an em at 12 points), so a 60-unit line holds 10 characters.
// Every expected line break and rectangle of the layout tests rests on that
// advance, so each test first checks it: a changed stand-in then fails here,
// naming the premise, instead of as a puzzling line break further on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEditShift_p.h"
#include "TxMeasure.h"
#include "TxPageLayout.h"

class TxLayoutTest : public TxBlockTest {
protected:
    static constexpr int32_t kAdvance = 6;

    TxLayoutTest() { fPlatform->metrics.advance = 0.5; }

    void SetUp() override {
        const std::vector<int32_t> positions = MeasureInDefaultStyle("aW");
        ASSERT_EQ(positions[1], kAdvance) << "premise: 'a' of the box font advances 6 units";
        ASSERT_EQ(positions[2], 2 * kAdvance) << "premise: every character advances as far as 'a'";
    }
    // The position after each character of `text` in the default style.
    std::vector<int32_t> MeasureInDefaultStyle(const std::string& text) {
        std::vector<int32_t> positions(text.size() + 1);
        TxMeasureText(fDoc, &fEngine.globals.defaultStyle, reinterpret_cast<const uint8_t*>(text.data()),
                      int32_t(text.size()), 0, positions.data(), nullptr);
        return positions;
    }

    // Makes the document's text `text`, kept in fText for the tests to read.
    void SetText(const std::string& text) {
        fText = text;
        TxShiftForInsertion(fDoc, 0, int32_t(text.size()), -1);
    }
    // Lays the whole text out into the page area, from a fresh cursor
    // unless the test passes its own.
    TxPageLines LayOutPage(TxPageCursor* cursor = nullptr) {
        TxPageCursor own = TxOpenPageCursor(fDoc);
        if (cursor == nullptr) cursor = &own;
        return TxLayoutPageLines(fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, int32_t(fText.size()),
                                 cursor);
    }

    std::string fText;
};
