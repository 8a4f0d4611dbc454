// Printing a script makes its automatic CONT'D marks current before it
// lays out its pages: a script printed before any idle pass has run shows
// the mark on paper, and a script whose writer turned the marks off, read
// that way after the script was made, gets none.

#include <QPrinter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CommandOutput.h"
#include "PageBreakRules.h"
#include "QMFilePlatformDocument.h"
#include "QMElementDefaults.h"
#include "QMMultiPageText.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMScriptPrintMgr.h"
#include "QPPrintSpec.h"
#include "QPScriptExportFixture.h"
#include "ScriptStyles.h"

namespace {

// The platform document a printed script has, for its job's name.
class PrintedScriptPeer : public QMFilePlatformDocument {
public:
    using QMFilePlatformDocument::QMFilePlatformDocument;
    using QMFilePlatformDocument::SetPathName;
};

class QPScriptPrintContinuedsTest : public QPScriptExportFixture {
protected:
    QPScriptPrintContinuedsTest() {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        QMPrintOptions::ResetInstance();
        // No idle pass runs here: the test makes no periodic-action factory.
        peer = std::make_unique<PrintedScriptPeer>(std::make_unique<QMSPDocument>());
        peer->SetPathName((fFolder.Path() / "script.qmx").string());
        document = static_cast<QMSPDocument*>(peer->GetDocument());
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        Tx().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        InsertParagraphs(Tx(), document->GetScript().GetElementList(),
                         {{"INT. HOUSE - DAY", "Scene Heading"}, {"BOB", "Character"}, {"Hi.", "Dialogue"},
                          {"He sits.", "Action"}, {"BOB", "Character"}, {"Bye.", "Dialogue"},
                          {"He leaves.", "Action"}});
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    ~QPScriptPrintContinuedsTest() override {
        peer.reset();
        QMPrintOptions::ResetInstance();
    }
    QMMultiPageText& Tx() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }

    // The script printed on a printer that writes a PDF file; its text.
    std::string PrintedText() {
        const std::string path = (fFolder.Path() / "printed.pdf").string();
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(path));
        QMScriptPrintMgr printing(QMPrintSpec(std::make_shared<QPPrintSpec>(printer)), document);
        printing.SetSkipDialog(QMSkipPrintDialog::kYes);
        printing.Print();
        return CommandOutput("pdftotext '" + path + "' -");
    }

    std::unique_ptr<PrintedScriptPeer> peer;
    QMSPDocument* document = nullptr;
};

TEST_F(QPScriptPrintContinuedsTest, ARepeatedSpeakerIsPrintedWithTheMarkBeforeAnyIdlePass) {
    const std::string printed = PrintedText();
    EXPECT_NE(printed.find("BOB (CONT'D)"), std::string::npos) << printed;
    EXPECT_NE(document->GetSPText().GetText(document->GetSPText().GetDocumentRange()).find("BOB (CONT'D)"),
              std::string::npos);
}

TEST_F(QPScriptPrintContinuedsTest, MarksTurnedOffSinceTheScriptWasMadeArePrintedWithout) {
    document->GetScript().GetMoreContinued().automaticCharacterContinueds = false;
    const std::string printed = PrintedText();
    EXPECT_NE(printed.find("BOB"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("CONT'D"), std::string::npos) << printed;
}

}  // namespace
