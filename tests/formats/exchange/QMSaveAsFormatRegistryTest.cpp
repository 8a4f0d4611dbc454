// Which formats each kind of document offers, in the order the dialogs
// list them, and which format a description finds.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QMPDFExportFormats.h"
#include "QMPrintOptions.h"
#include "QMSaveAsFormatRegistry.h"

namespace {

using Row = std::pair<std::string, std::string>;  // extension, description

// Turns a list into plain string pairs, so that one vector comparison checks the number of
// formats, their order and both strings of each.
std::vector<Row> Rows(const QMSaveAsFormatList& formats) {
    std::vector<Row> rows;
    for (const QMSaveAsFormat& format : formats) rows.emplace_back(format.GetExtension(), format.GetDescription());
    return rows;
}

// Each description is a label and its file patterns, both closed by a bar. Lookups need the whole
// string, last bar included.
const Row kTemplate{"qmxt", "Quillmate Template (*.qmxt)|*.qmxt|"};
const Row kLegacyDocument{"qmr", "Quillmate 5-7 Document (*.qmr)|*.qmr|"};
const Row kLegacyTemplate{"qmt", "Quillmate 5-7 Template (*.qmt)|*.qmt|"};
const Row kRTF{"rtf", "Rich Text Format (*.rtf)|*.rtf|"};
const Row kPlain{"txt", "Plain Text (*.txt)|*.txt|"};
// Plain, layout and Avid text share the extension "txt", so only the description tells them apart.
const Row kLayout{"txt", "Text with Layout (*.txt)|*.txt|"};
const Row kHTML{"html", "HTML Document (*.html)|*.html;*.htm;*.htx|"};
const Row kAvid{"txt", "Avid Script-Based Editing (*.txt)|*.txt|"};
const Row kFileConverter{"fcf", "File Converter Format (*.fcf)|*.fcf|"};
const Row kPDF{"pdf", "PDF (*.pdf)|*.pdf|"};

}  // namespace

TEST(QMSaveAsFormatRegistry, EachKindOffersItsFormatsInOrder) {
    EXPECT_EQ(Rows(QMExportFormatList(QMDocumentKind::kScript)),
              (std::vector<Row>{kTemplate, kLegacyDocument, kLegacyTemplate, kRTF, kPlain, kLayout, kHTML, kFileConverter,
                                kAvid, kPDF}));
    // The script's list without the File Converter and Avid rows; PDF stays last.
    EXPECT_EQ(Rows(QMExportFormatList(QMDocumentKind::kText)),
              (std::vector<Row>{kTemplate, kLegacyDocument, kLegacyTemplate, kRTF, kPlain, kLayout, kHTML, kPDF}));
    for (QMDocumentKind kind : {QMDocumentKind::kScript, QMDocumentKind::kText})
        EXPECT_EQ(Rows(QMSaveFormatList(kind)),
                  (std::vector<Row>{{"qmx", "Quillmate Document (*.qmx)|*.qmx|"}}));
}

TEST(QMSaveAsFormatRegistry, ADescriptionFindsItsFormatAndNothingElseDoes) {
    const QMSaveAsFormatList script = QMExportFormatList(QMDocumentKind::kScript);
    // Layout text comes after plain text in the list, so a search that stopped at the first "txt"
    // would fail here.
    EXPECT_EQ(QMFindFormat(script, kLayout.second).GetDescription(), kLayout.second);
    EXPECT_EQ(QMFindFormat(script, kPlain.second).GetDescription(), kPlain.second);
    // A prefix of a description names no format.
    EXPECT_EQ(QMFindFormat(script, "Plain Text (*.txt)").GetDescription(), "");
    // A miss gives a format with empty strings, not an exception.
    EXPECT_EQ(QMFindSaveFormat(QMDocumentKind::kScript, "Plain Text").GetExtension(), "");
    // A text document has no editing-system text.
    EXPECT_EQ(QMFindSaveFormat(QMDocumentKind::kText, kAvid.second).GetDescription(), "");
    EXPECT_EQ(QMFindSaveFormat(QMDocumentKind::kScript, kAvid.second).GetDescription(), kAvid.second);
    // "qmx" is absent from the export list but found here, as is Avid text above: this lookup
    // covers both the save and the export formats of a kind.
    EXPECT_EQ(QMFindSaveFormat(QMDocumentKind::kScript, "Quillmate Document (*.qmx)|*.qmx|").GetExtension(), "qmx");
}

// The lists hold a PDF object that prints nothing; a save finds the one
// for its kind of document, a script's with the title-page print option.
TEST(QMSaveAsFormatRegistry, PDFFindsThePrintingObjectOfTheKind) {
    const bool old = QMPrintOptions::Instance().printTitlePage;
    // The option is set before each lookup, and both values are tried, so an object with a fixed
    // answer fails one pass.
    for (bool title : {false, true}) {
        QMPrintOptions::Instance().printTitlePage = title;
        const QMSaveAsFormat found = QMFindSaveFormat(QMDocumentKind::kScript, kPDF.second);
        // The cast gives null for any other class, and the assertion then stops the test before
        // the pointer is used.
        auto* pdf = dynamic_cast<QMSPToPDFExportObject*>(found.Get());
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->IncludesTitlePage(), title);
    }
    QMPrintOptions::Instance().printTitlePage = old;
    // The temporary format lives until the end of this statement, so its pointer is still valid
    // during the cast.
    EXPECT_NE(dynamic_cast<QMTextToPDFExportObject*>(QMFindSaveFormat(QMDocumentKind::kText, kPDF.second).Get()),
              nullptr);
}
