// Plain text and layout text of a small script against hand-written
// expected files, and the steps the plain export takes.

#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "QMEmbeddedHeaderObject.h"
#include "QMExportFormatIDs.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMOTextStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMTextExportObject.h"
#include "QMTextPosition.h"

using namespace exporttest;

namespace {

class QMTextExportTest : public testing::Test {
protected:
    QMTextExportTest() { Put(script.document, KitchenScene()); }
    std::string Fixture(const char* name) { return qmtest::ReadFile(std::string(QM_FIXTURES_DIR) + "/export/" + name); }

    Engine engine;
    ExportFactoryScope factory;
    ScriptDocument script;
};

}  // namespace

TEST_F(QMTextExportTest, PlainTextIsTheCharactersWithStraightQuotesAndWindowsLineEnds) {
    EXPECT_EQ(ExportBytes(script.document, QMExportFormatID::kPlainText), Fixture("kitchen-plain.txt"));
    // An identifier nobody knows writes plain text too.
    EXPECT_EQ(ExportBytes(script.document, "com.example.unknown"), Fixture("kitchen-plain.txt"));
}

// Space before counts in lines of the page's grid, six an inch: 24 points
// are two blank lines.
TEST_F(QMTextExportTest, LayoutTextPlacesEachLineAtItsIndentWithItsBlankLines) {
    SetSpacing(script.document, script.Offset("Ann"), 12, 0);        // one blank line
    SetSpacing(script.document, script.Offset("Caf"), 0, 0x20000);    // double spaced
    SetSpacing(script.document, script.Offset("EXT."), 24, 0x30000);  // two, then two
    EXPECT_EQ(ExportBytes(script.document, QMExportFormatID::kLayoutText), Fixture("kitchen-layout.txt"));
}

// Scene numbers at both margins, page headers from the second page on.
TEST_F(QMTextExportTest, EditingSystemTextCarriesSceneNumbers) {
    QMSceneNumberMgr& numbers = *script.document.GetSPText().GetSceneNumberMgr();
    numbers.SetSceneNumberAt("1", script.Offset("INT."));
    numbers.SetSceneNumberAt("12A", script.Offset("EXT."));
    EXPECT_EQ(ExportBytes(script.document, QMExportFormatID::kAvid), Fixture("kitchen-avid.txt"));
    numbers.SetShowNumbersOnLeft(false);
    const std::string rightOnly = ExportBytes(script.document, QMExportFormatID::kAvid);
    EXPECT_EQ(rightOnly.rfind(std::string(10, ' ') + "INT. KITCHEN - NIGHT" + std::string(42, ' ') + "1\r\n", 0), 0u)
        << rightOnly;
}

TEST_F(QMTextExportTest, PlainTextTakesStepsOf1024Characters) {
    QMSPDocument& document = script.document;
    document.GetText()->DeleteText(QMRangeSpec(0, document.GetText()->GetTextLength()));
    Put(document, {{std::string(3000, 'x'), "Action"}});
    QMMemObject block(1024, 1024);
    QMTextExportObject exporter(document.GetText(), std::make_unique<QMOTextStream>(block), "Scripts");
    int32_t position = 0;
    std::vector<int32_t> stops;
    while (exporter.TakeAction(position)) stops.push_back(position);
    stops.push_back(position);
    EXPECT_EQ(stops, (std::vector<int32_t>{1024, 2048, 3000}));
    EXPECT_EQ(block.GetLength(), 3000);
}

// Bytes the Windows code page leaves unassigned and control bytes come out
// as the stated substitute; nothing after them is lost.
TEST_F(QMTextExportTest, UnwritableCharactersBecomeTheSubstitute) {
    QMSPDocument& document = script.document;
    document.GetText()->DeleteText(QMRangeSpec(0, document.GetText()->GetTextLength()));
    Put(document, {{std::string("a\x81") + "b" + std::string(1, '\0') + "c\x01" + "d\xE9", "Action"}});
    EXPECT_EQ(ExportBytes(document, QMExportFormatID::kPlainText), "a?b?c?d\xE9");
    EXPECT_EQ(ExportBytes(document, QMExportFormatID::kLayoutText), std::string(15, ' ') + "a?b?c?d\xE9\r\n");
}

// A header of two page-number fields ("[#] of [#]." and "[#][#].") shows the
// page's number in both, on every page, whatever the number's length: one
// digit on the first page, two from page ten on. Text put where the first
// field was must not join a field that follows at once.
TEST_F(QMTextExportTest, LayoutTextFillsEveryFieldOfAHeaderOnEachPage) {
    QMSPDocument& document = script.document;
    Put(document, Paragraphs(120, {"He waits.", "Action"}));
    QMHeaderMgr& headers = dynamic_cast<QMMultiPageText&>(*document.GetText()).GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetPageNumberOffset(8);
    const auto headerLine = [](const std::string& numbers) {
        return std::string(size_t(70 - int(numbers.size())), ' ') + numbers + "\r\n\r\n";
    };
    const struct {
        const char* between;
        const char* first;
        const char* second;
    } cases[] = {{" of ", "9 of 9.", "10 of 10."}, {"", "99.", "1010."}};
    for (const auto& c : cases) {
        QMTxText& header = headers.GetHeaderText();
        header.DeleteRangeRaw(QMProgramRangeSpecs::Document());
        const QMEmbeddedHeaderObject page(QMHeaderField::Name(QMHeaderField::kPage), QMHeaderField::kPage);
        header.InsertEmbeddedRef(page, QMTextPosition(0));
        header.InsertTextRaw(c.between, QMRangeSpec::QMRangeSpecAtOffset(header.GetTextLength()));
        header.InsertEmbeddedRef(page, QMTextPosition(header.GetTextLength()));
        header.InsertTextRaw(".", QMRangeSpec::QMRangeSpecAtOffset(header.GetTextLength()));
        headers.ForgetHeights();

        // The editing-system variant of the layout text writes the headers.
        const std::string text = ExportBytes(document, QMExportFormatID::kAvid);
        EXPECT_EQ(text.rfind(headerLine(c.first), 0), 0u) << text.substr(0, 160);
        EXPECT_NE(text.find("\f" + headerLine(c.second)), std::string::npos) << c.first;
    }
}
