// A dual-dialogue block written to PDF through the script printout: the
// two speeches stand side by side, each at its column, read back with
// pdftotext's word boxes.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CommandOutput.h"
#include "QMDualDialogueEdits.h"
#include "QMEmbeddedQMTextMsgHandler.h"
#include "QMFileSpec.h"
#include "QMSPTextPrintPages.h"
#include "QMScriptPDFExport.h"
#include "QPRealScript.h"
#include "QPScriptExportFixture.h"

namespace {

// A script on screen: omitted scenes shown, no page image.
class ScreenState : public QMScriptEmbedState {
public:
    bool HidesOmittedScenes() const override { return false; }
    bool IsDrawingPageImage() const override { return false; }
};

struct WordBox {
    double x = -1;
    double y = -1;
};

// The first box of every word of the document, from pdftotext's lines
// <word xMin="x" yMin="y" ...>text</word>.
std::map<std::string, WordBox> FirstBoxes(const std::string& bbox) {
    std::map<std::string, WordBox> boxes;
    const std::string open = "<word xMin=\"";
    for (size_t at = bbox.find(open); at != std::string::npos; at = bbox.find(open, at + 1)) {
        const size_t y = bbox.find("yMin=\"", at);
        const size_t start = bbox.find('>', at);
        const size_t end = bbox.find("</word>", at);
        if (y == std::string::npos || start == std::string::npos || end == std::string::npos || start > end) break;
        boxes.try_emplace(bbox.substr(start + 1, end - start - 1),
                          WordBox{std::stod(bbox.substr(at + open.size())), std::stod(bbox.substr(y + 6))});
    }
    return boxes;
}

class QPDualDialoguePDFTest : public QPScriptExportFixture {};

TEST_F(QPDualDialoguePDFTest, TheTwoSpeechesStandSideBySideAtTheirColumns) {
    RealScript script("US Letter");
    ScreenState state;
    script.Tx().SetEmbeddedRefMsgHandler(std::make_unique<QMEmbeddedQMTextMsgHandler>(state));
    script.Put({{"INT. DINER - NIGHT", "Scene Heading"},
                {"They stand.", "Action"},
                {"ROSA", "Character"},
                {"(shouting)", "Parenthetical"},
                {"Now!", "Dialogue"},
                {"HAL", "Character"},
                {"Not yet!", "Dialogue"},
                {"Silence falls.", "Action"}});
    ASSERT_EQ(QMMakeDualDialogue(script.script->GetText(), script.starts[2]), script.starts[2]);

    QMSPTextPrintPages pages(script.script->GetText(), nullptr, nullptr);
    const std::string path = (fFolder.Path() / "dual.pdf").string();
    ASSERT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, QMRect(0, 0, 612, 792), "dual",
                                  QMTitlePage::kOmit, QMPrintOptions()),
              QMExportOutcome::kSaved);
    const std::string bbox = CommandOutput("pdftotext -bbox '" + path + "' -");
    std::map<std::string, WordBox> at = FirstBoxes(bbox);
    for (const char* word : {"ROSA", "(shouting)", "Now!", "HAL", "Not", "They", "Silence"})
        ASSERT_GE(at[word].x, 0) << word << " missing from\n" << bbox;

    // The General line runs from 108 to 540: the left column from 108 to
    // 315, the right one from 333; a Parenthetical stands 18 points in,
    // its opening bracket hanging before it (the bracket's whole 7 points)
    // as the element has it; a cue half the 72 points a cue stands over
    // its speech in.
    EXPECT_NEAR(at["ROSA"].x, 108 + 36, 0.1);
    EXPECT_NEAR(at["(shouting)"].x, 126 - 7, 0.1);
    EXPECT_NEAR(at["Now!"].x, 108, 0.1);
    EXPECT_NEAR(at["HAL"].x, 333 + 36, 0.1);
    EXPECT_NEAR(at["Not"].x, 333, 0.1);
    // Side by side on the page's grid: the cues on one line, then the
    // rows a line apart, one blank line above the block, as above a cue,
    // and one above the action after it.
    EXPECT_NEAR(at["ROSA"].y, at["HAL"].y, 0.01);
    EXPECT_NEAR(at["(shouting)"].y, at["Not"].y, 0.01);
    EXPECT_NEAR(at["ROSA"].y - at["They"].y, 24, 0.01);
    EXPECT_NEAR(at["(shouting)"].y - at["ROSA"].y, 12, 0.01);
    EXPECT_NEAR(at["Now!"].y - at["(shouting)"].y, 12, 0.01);
    EXPECT_NEAR(at["Silence"].y - at["Now!"].y, 24, 0.01);
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

}  // namespace
