// A script whose two speeches stand side by side as one dual-dialogue
// block, saved through its export formats into files and printed as one
// speaker's sides into a PDF on the Qt device with the program's font.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMDualDialogueEdits.h"
#include "QMElementDefaults.h"
#include "QMExportSaveAsFormats.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMPrintOptions.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSaveAsFormat.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "ScriptStyles.h"
#include "ExportTestSupport.h"
#include "../../qt/platform/CommandOutput.h"
#include "../../qt/platform/QPScriptExportFixture.h"

namespace {

// HERO 2 speaks only beside HERO 1.
const Paragraphs kHall = {{"INT. HALL - DAY", "Scene Heading"},
                          {"They sit.", "Action"},
                          {"HERO 1", "Character"},
                          {"(low)", "Parenthetical"},
                          {"We go now, before the light fails us and the road is gone.", "Dialogue"},
                          {"HERO 2", "Character"},
                          {"We stay.", "Dialogue"},
                          {"Silence.", "Action"}};

class QMDualDialogueExportTest : public QPScriptExportFixture {
protected:
    QMDualDialogueExportTest() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        QMPrintOptions::ResetInstance();
        document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        document->GetScript().GetMoreContinued().automaticCharacterContinueds = false;
        Tx().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
    }
    ~QMDualDialogueExportTest() override {
        document.reset();
        QMPrintOptions::ResetInstance();
    }
    QMMultiPageText& Tx() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }
    void Put(const Paragraphs& paragraphs) {
        starts = InsertParagraphs(Tx(), document->GetScript().GetElementList(), paragraphs);
        Tx().InvalidateView();
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    // The speeches from the cue of paragraph `cue` on, side by side.
    void MakeBlock(size_t cue) {
        ASSERT_EQ(QMMakeDualDialogue(document->GetSPText(), starts[cue]), starts[cue]);
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    // What the format writes into its file.
    std::string Saved(QMSaveAsFormatImp* format, const std::string& name) {
        const std::string path = (fFolder.Path() / name).string();
        QMSaveAsFormat(format).SaveDocument(*document, QMFileSpec::QMFileSpecFromPath(path), QMSaveCopy::kCopy);
        return qmtest::ReadFile(path);
    }
    std::string Chars() {
        return Tx().GetText(QMRangeSpec(0, Tx().GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    exporttest::ExportFactoryScope factory;
    std::unique_ptr<QMSPDocument> document;
    std::vector<int32_t> starts;
};

}  // namespace

TEST_F(QMDualDialogueExportTest, EveryTextFormatWritesTheBlocksTwoSpeechesOneAfterTheOther) {
    Put(kHall);
    const struct {
        const char* name;
        std::function<QMSaveAsFormatImp*()> make;
    } formats[] = {{"plain.txt", [] { return new QMTextOnlyFormat; }},
                   {"layout.txt", [] { return new QMTextOnlyWithLayoutFormat; }},
                   {"page.html", [] { return new QMHTMLDocumentFormat; }},
                   {"editing.txt", [] { return new QMAvidScriptBasedEditingFormat; }}};
    // The speeches as they stand before they are set side by side.
    std::vector<std::string> apart;
    for (const auto& format : formats) apart.push_back(Saved(format.make(), format.name));

    MakeBlock(2);
    const std::string blocked = Chars();
    EXPECT_EQ(Saved(new QMTextOnlyFormat, "plain.txt"),
              "INT. HALL - DAY\r\nThey sit.\r\nHERO 1\r\n(low)\r\n"
              "We go now, before the light fails us and the road is gone.\r\nHERO 2\r\nWe stay.\r\nSilence.");
    // Each speech's paragraphs keep their own indents, lines and blank
    // lines: the file is the one the speeches gave before.
    for (size_t i = 0; i < std::size(formats); ++i)
        EXPECT_EQ(Saved(formats[i].make(), formats[i].name), apart[i]) << formats[i].name;
    const std::string layout = Saved(new QMTextOnlyWithLayoutFormat, "layout.txt");
    EXPECT_NE(layout.find("\r\n" + std::string(35, ' ') + "HERO 2\r\n"), std::string::npos) << layout;
    // The script keeps its block.
    EXPECT_EQ(Chars(), blocked);
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

// The block stands on the script's last page; HERO 2 speaks nowhere else.
TEST_F(QMDualDialogueExportTest, ASpeakersSidesHoldThePageWhereTheySpeakInsideABlock) {
    Paragraphs paragraphs = GenerateScreenplay(2);
    const size_t cue = paragraphs.size() + 2;
    paragraphs.insert(paragraphs.end(), kHall.begin(), kHall.end());
    Put(paragraphs);
    MakeBlock(cue);
    const int32_t pageCount = Tx().GetPageCount(QMLayout::kUpdate);
    ASSERT_GE(pageCount, 2);
    ASSERT_EQ(Tx().GetPageIndexAt(QMTextPosition(starts[cue]), QMLayout::kAsIs), pageCount - 1);

    QMPrintOptions::Instance().characterSides = "HERO 2";
    const std::string path = (fFolder.Path() / "sides.pdf").string();
    QMSaveAsFormat(new QMSPToPDFExportObject(false))
        .SaveDocument(*document, QMFileSpec::QMFileSpecFromPath(path), QMSaveCopy::kCopy);
    std::smatch m;
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +(\\d+)"))) << info;
    EXPECT_EQ(std::stoi(m[1]), 1);
    const std::string words = CommandOutput("pdftotext -layout '" + path + "' -");
    for (const char* said : {"HERO 2", "We stay.", "Silence."})
        EXPECT_NE(words.find(said), std::string::npos) << said << "\n" << words;
}
