/*
 * Checks that opening a page device on a document lays out, from the top, only as many blocks as
 * it takes to cover the page rectangle, and that closing it leaves no use of the document's own
 * device outstanding.
 */
#include "TxOffscreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "TxBlockLayoutFixture.h"
#include "TxDisplay_p.h"

namespace {

class TxPageDeviceTest : public TxBlockLayoutTest {};

// Lines of the recording device's 12-point face are 16 units high (ascent
// 11, descent 5), one line to a block here.
TEST_F(TxPageDeviceTest, APageDeviceLaysOutTheBlocksItsPageShowsFirst) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetBlocks({"aaaa\r", "bbbb\r", "cccc\r", "dddd\r"});
    auto valid = [this](int32_t b) { return (TxGetTextBlock(fDoc, b).flags & kTxBlockValid) != 0; };
    // Setting the blocks must leave them not laid out, or the checks below would pass without the
    // page device.
    ASSERT_FALSE(valid(0)) << "premise";

    std::unique_ptr<TxGraphicsContext> pageContext = fPlatform->CreateDisplayContext();
    TxDevice page;
    TxInitDeviceRecord(&fEngine.globals, 0, pageContext.get(), &page);
    TxBeginPageDevice(fDoc, &page, 0, TxRect{0, 0, 20, 60});
    EXPECT_TRUE(valid(0));
    EXPECT_TRUE(valid(1)) << "one 16-unit block does not fill a 20-unit page";
    EXPECT_FALSE(valid(2)) << "two do";
    EXPECT_FALSE(valid(3));
    TxEndPageDevice(fDoc, &page);
    EXPECT_EQ(TxDocumentDevice(fDoc)->useCount, 0);
    TxDisposeDeviceRecord(&fEngine.globals, &page);
}

}  // namespace
