// Changes of a document's records, areas, scale and objects redraw its text
// by the caller's draw mode, and draw nothing with kTxDrawNothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxFormat.h"
#include "TxFileFormatFixture.h"
#include "TxDocumentDefaults.h"
#include "TxGeometry.h"
#include "TxLinks.h"
#include "TxRecords.h"
#include "TxStyleQueries.h"

namespace {

// Holds a document with "Hello" and a box object after it at offset 5, on a page the visible area
// covers exactly. Rectangles are given as top, left, bottom, right.
class TxRedrawByModeTest : public TxFileFormatTest {
protected:
    void SetUp() override {
        TxFileFormatTest::SetUp();
        TxInitEmbeds(&fEngine.globals, nullptr, nullptr);
        const TxRect page{0, 0, 400, 300}, visible{0, 0, 400, 300};
        TxSetAreaRects(fDoc, &page, &visible);
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>("Hello"), 5, 0, kTxInsertBulk, 0, 0);
        const TxRect box{0, 0, 10, 10};
        TxInsertEmbed(fDoc, TxNewEmbedRef(&fEngine.memory, kTxEmbedBox, &box, 1, 0, 0, 0, TxEmbedSharing::Own), 5, 0,
                      nullptr, 0, kTxDrawNothing);
    }
    // Runs one change and tells from the platform's log whether it drew the text. Clearing the log
    // first leaves out drawing from the setup and earlier changes. The search is for "llo" because
    // the link case covers offsets 0 to 2 and can split the word into "He" and "llo"; the tail is
    // found either way.
    bool DrewTheText(const std::function<void(int32_t)>& change, int32_t drawMode) {
        fPlatform->Log().clear();
        change(drawMode);
        for (const std::string& entry : fPlatform->Log())
            if (entry.find("TextOut") != std::string::npos && entry.find("llo") != std::string::npos) return true;
        return false;
    }
};

TEST_F(TxRedrawByModeTest, ChangesRedrawByTheirDrawMode) {
    struct Case {
        const char* name;
        std::function<void(int32_t)> change;
    };
    const Case cases[] = {
        {"document information", [&](int32_t mode) {
             // The information is written back unchanged: the redraw must follow from the call,
             // not from a difference in values.
             TxDocInfo info;
             TxGetDocInfo(fDoc, &info);
             TxSetDocInfo(fDoc, info, true, mode);
         }},
        {"scale", [&](int32_t mode) { TxSetScaling(fDoc, TxScaling{}, mode); }},
        {"style procedures", [&](int32_t mode) {
             const TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
             TxSetStyleProcsWhere(fDoc, style.procs, style, 0, 0, 0, 0, true, mode);
         }},
        {"character format", [&](int32_t mode) {
             // Each change runs three times on the same document. The static counter gives a new
             // value each time, so that no call sets what is already there; the indents and the
             // width below do the same.
             static uint8_t red = 0;
             const TxRange range{0, 5};
             TxSetTextColor(fDoc, ++red, 0, 0, &range, mode);
         }},
        {"paragraph format", [&](int32_t mode) {
             static int32_t indent = 0;
             TxParInfo format{}, mask{};
             format.leftIndent = ++indent;
             mask.leftIndent = -1;
             const TxRange range{0, 5};
             TxSetParInfo(fDoc, &range, format, mask, mode);
         }},
        {"default paragraph format", [&](int32_t mode) {
             static int32_t indent = 0;
             // This call takes no mask, so the whole record is read first and just the indent
             // altered.
             TxParInfo format = TxGetParRecord(fDoc, 0);
             format.leftIndent = ++indent;
             TxSetDefaultParInfo(fDoc, format, mode);
         }},
        {"new link", [&](int32_t mode) {
             const TxRange range{0, 2};
             TxNewLinkSource(fDoc, &range, "link", nullptr, 0, 0, 0, mode);
         }},
        {"object size", [&](int32_t mode) {
             static int32_t width = 10;
             const TxRect box{0, 0, 10, ++width};
             TxSetEmbedSize(fDoc, 1, nullptr, &box, nullptr, mode);
         }},
    };
    // The cases share one document and run in order, so a later case sees the formats, links and
    // sizes left by those before it. The quiet mode goes first, and its change still takes effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DrewTheText(c.change, kTxDrawNothing));
        EXPECT_TRUE(DrewTheText(c.change, kTxDrawDirectNoErase));
        EXPECT_TRUE(DrewTheText(c.change, kTxDrawBest));
    }
}

}  // namespace
