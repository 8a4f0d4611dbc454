// RTF into documents and out of them, over the real text engine: a
// hand-written letter read into a rich text, a script written as RTF
// (checked against what the format fixes and by another RTF reader) and
// read back into a script with its elements and styles.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QMExportFormatIDs.h"
#include "QMFontTable.h"
#include "QMLostLetters.h"
#include "QMPrintAreaInfo.h"
#include "QMRTDocument.h"
#include "QMRTFExportObjectFactory.h"
#include "AlertRecorder.h"
#include "QMDialogFactory.h"
#include "QMOTextStream.h"
#include "QMRTFImportObject.h"
#include "QMSPText.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMFileSpec.h"
#include "QMTestSupport.h"
#include "RTFTestSupport.h"
#include "../../document/ScriptDocumentSupport.h"
#include "../../text/DocumentTestSupport.h"
#include "../../text/ShippedStrings.h"

using namespace doctest;

namespace {

std::string Fixture(const char* name) { return qmtest::ReadFile(std::string(QM_FIXTURES_DIR) + "/rtf/" + name); }

std::string AllText(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Imports the RTF in document mode into the text; answers what Import
// answers.
int32_t ImportInto(const std::string& rtf, QMTextInterface* text) {
    QMMemObject block(int32_t(rtf.size()) + 1, 1024);
    block.Write(rtf.data(), int32_t(rtf.size()));
    QMIStream in(block);
    in.Rewind();
    QMRTFImportObject importer(text, &in, "letter.rtf");
    return importer.Import();
}

using rtftest::ExportRTF;
using rtftest::RTFExportFactoryScope;

class QMRTFDocumentTest : public testing::Test {
protected:
    QMRTFDocumentTest() {
        QMFontTable::SetSource([] {
            return std::vector<QMFontTable::Entry>{
                {"Arial", 0x20}, {"Courier New", 0x30}, {"Courier Quillmate", 0x30}, {"Georgia", 0x10}};
        });
    }
    ~QMRTFDocumentTest() override { QMFontTable::SetSource(nullptr); }

    DocumentEnvironment environment;
    Engine engine;
    RTFExportFactoryScope factory;
};

}  // namespace

TEST_F(QMRTFDocumentTest, AHandWrittenLetterOpensWithItsFormats) {
    QMRTDocument document;
    QMTxText& text = *document.GetText();
    QMLostLetters lost;
    EXPECT_EQ(ImportInto(Fixture("letter.rtf"), &text), 0);

    EXPECT_EQ(AllText(text),
              "The Caf\xE9 Letter\r"
              "Dear Ann,\tit is late, the kettle sings \x93loud\x94.\r"
              "Na\xEFve \x80 5 l\xF3" "d\x9F\r"
              "\x0CSecond page\nsame paragraph\r");
    ASSERT_EQ(lost.GetLetters().size(), 1u);
    EXPECT_EQ(lost.GetLetters()[0].codePoint, U'\u0142');

    const std::string all = AllText(text);
    auto at = [&](const char* what) { return int32_t(all.find(what)); };
    auto font = [&](const char* what) { return text.GetCharFormat(QMRangeSpec(at(what), at(what) + 1)); };
    auto paragraph = [&](const char* what) { return text.GetParagraphFormat(QMRangeSpec(at(what), at(what))); };

    EXPECT_EQ(font("Letter").GetName(), "Arial");
    EXPECT_EQ(font("Letter").GetSize(), 14);
    EXPECT_EQ(font("Letter").GetStyle(), 0x1);
    EXPECT_EQ(paragraph("Letter").GetAlignment(), 1);
    EXPECT_EQ(font("Dear").GetName(), "Courier New");
    EXPECT_EQ(font("Dear").GetSize(), 12);
    EXPECT_EQ(font("Dear").GetStyle(), 0);
    EXPECT_EQ(font("late").GetStyle(), 0x2);
    EXPECT_EQ(font("kettle").GetStyle(), 0x4);
    EXPECT_EQ(font("sings").GetStyle(), 0);
    EXPECT_EQ(paragraph("Dear").GetAlignment(), 0);
    EXPECT_EQ(paragraph("Dear").GetLeftIndent(), 36);
    EXPECT_EQ(paragraph("Dear").GetRightIndent(), text.GetViewRect().width - 36);
    EXPECT_EQ(paragraph("Na").GetLeftIndent(), 72);
    // A font that is not installed becomes the program's Courier.
    EXPECT_EQ(font("Second").GetName(), "Courier Quillmate");
}

TEST_F(QMRTFDocumentTest, AFileThatIsNoRTFGivesAnAlertAndNoText) {
    ShippedStrings strings;
    auto* alerts = new qmtest::AlertRecorder;
    QMDialogFactory::SetInstance(alerts);
    for (const char* input : {"", "Dear Ann,\r\n", "\x89PNG\r\n"}) {
        QMRTDocument document;
        EXPECT_EQ(ImportInto(input, document.GetText()), 0);
        EXPECT_EQ(document.GetText()->GetTextLength(), 0) << input;
    }
    EXPECT_EQ(alerts->alerts, std::vector<std::string>(3, "This file is not a Rich Text Format file and cannot be imported."));
    QMDialogFactory::DestroyInstance();
}

// Text mode writes the plain text for the plain-text import and leaves
// the target as it was.
TEST_F(QMRTFDocumentTest, TextModeWritesThePlainTextOnly) {
    const std::string rtf = Fixture("letter.rtf");
    QMMemObject block(int32_t(rtf.size()) + 1, 1024);
    block.Write(rtf.data(), int32_t(rtf.size()));
    QMIStream in(block);
    in.Rewind();
    ScriptDocument script;
    QMMemObject out(1024, 1024);
    {
        QMOTextStream plain(out);
        QMRTFImportObject importer(script.document.GetText(), &in, "letter.rtf", plain);
        EXPECT_EQ(importer.GetStepCount(), int32_t(rtf.size()) + 1);
        EXPECT_EQ(importer.Import(), 0);
    }
    EXPECT_EQ(std::string(out.GetData(), size_t(out.GetLength())),
              "The Caf\xE9 Letter\r"
              "Dear Ann,\tit is late, the kettle sings \x93loud\x94.\r"
              "Na\xEFve \x80 5 l\xF3" "d\x9F\r"
              "\x0CSecond page\nsame paragraph\r");
    EXPECT_EQ(Chars(script.document), "");
}

TEST_F(QMRTFDocumentTest, AnEmptyRichTextIsTheHeaderAndTheClosingBrace) {
    QMRTDocument document;
    const std::string paper = std::to_string(QMPrintAreaInfo().GetPageRect().width * 20);
    EXPECT_EQ(ExportRTF(document),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl{\\f0\\fmodern\\fcharset0\\fprq1 Courier Quillmate;}}"
              "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r"
              "\\margl0\\margr0\\paperw" + paper + "}");
}

TEST_F(QMRTFDocumentTest, ARichTextIsWrittenRunByRun) {
    QMRTDocument document;
    QMTxText& text = *document.GetText();
    text.InsertText("Dear {Ann}\\,\rThe \x93rain\x94 came.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    const int32_t length = text.GetTextLength();
    text.SetCharFormat(QMFontDesc::QMFontDescWithName("Georgia"), QMRangeSpec(0, length), QMPrepareUndo::kNo);
    text.SetCharFormat(QMFontDesc::QMFontDescWithSize(12), QMRangeSpec(0, length), QMPrepareUndo::kNo);
    text.SetCharFormat(QMFontDesc::QMFontDescWithStyles(0), QMRangeSpec(0, length), QMPrepareUndo::kNo);
    text.SetCharFormat(QMFontDesc::QMFontDescWithStyles(0x3), QMRangeSpec(0, 4), QMPrepareUndo::kNo);
    text.SetCharFormat(QMFontDesc::QMFontDescWithName("Nowhere Sans"), QMRangeSpec(length - 5, length),
                       QMPrepareUndo::kNo);
    text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithAlignment(1), QMRangeSpec(0, 0));
    const std::string paper = std::to_string(QMPrintAreaInfo().GetPageRect().width * 20);
    const QMParagraphDesc first = text.GetParagraphFormat(QMRangeSpec(0, 0));
    const QMParagraphDesc second = text.GetParagraphFormat(QMRangeSpec(length - 1, length - 1));
    ASSERT_EQ(first.GetLeftIndent(), 72);
    ASSERT_EQ(second.GetLeftIndent(), 72);
    EXPECT_EQ(ExportRTF(document), Fixture("letter-export.rtf"));
}

namespace {

const Paragraphs kScene = {{"INT. KITCHEN - NIGHT", "Scene Heading"},
                           {"Ann\x92s kettle {sings} \\ loud.", "Action"},
                           {"ANN", "Character"},
                           {"Caf\xE9 au lait?", "Dialogue"}};

std::string ElementAt(QMSPDocument& document, int32_t offset) {
    const QMElement* element = document.GetSPText().GetElementAt(offset);
    return element ? element->GetName() : "<none>";
}

}  // namespace

TEST_F(QMRTFDocumentTest, AScriptGoesOutWithAStyleSheetOfItsElements) {
    ScriptDocument script;
    Put(script.document, kScene);
    QMElementList& elements = script.document.GetScript().GetElementList();
    elements.At(1).GetParagraphSpec().SetLeftIndent(108);
    elements.At(1).GetParagraphSpec().SetRightIndent(540);
    elements.At(2).GetFontSpec().SetStyle(0x8000);
    elements.At(2).SetReturnKey("Dialogue");
    const std::string rtf = ExportRTF(script.document);
    // One style an element, in the list's order and under the element's
    // name, after the font table of the fonts in use (the elements' first,
    // monospaced); each style's \snext is the \s number of the element
    // Return leads to.
    EXPECT_EQ(rtf.substr(0, rtf.find("\\widowctrl")),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl{\\f0\\fmodern\\fcharset0\\fprq1 Courier Quillmate;}"
              "{\\f1\\fmodern\\fcharset0\\fprq1 Courier New;}}"
              "{\\stylesheet{\\f0 \\sbasedon222\\snext0 Normal;}\r"
              "{\\s1\\li0\\ri0\\f0\\fs24\\sb0 \\sbasedon0\\snext2 Scene Heading;}\r"
              "{\\s2\\li2160\\ri1440\\f0\\fs24\\sb0 \\sbasedon0\\snext2 Action;}\r"
              "{\\s3\\caps\\li0\\ri0\\f0\\fs24\\sb0 \\sbasedon0\\snext4 Character;}\r"
              "{\\s4\\li0\\ri0\\f0\\fs24\\sb0 \\sbasedon0\\snext2 Dialogue;}\r"
              "}\r");
    // Each paragraph names its style; the text's own paragraph styles
    // hold the indents. "Courier" is no installed font: the runs are set
    // in Courier New, the face other programs find for it.
    EXPECT_NE(rtf.find("{\\pard\\plain \\ql \\sb0\\f1\\fs24\\s2\\fi0\\ri1440\\li2160 "
                       "Ann's kettle \\{sings\\} \\\\ loud.\\par }\r"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 24), "Caf\\'e9 au lait?\\par }\r}");
}

// A custom element is a style of the sheet under its own name, letter
// case kept, so that a reader maps its paragraphs back to it; a ";" in the
// name, which would end it, is written as its hexadecimal escape.
TEST_F(QMRTFDocumentTest, ACustomElementIsAStyleUnderItsOwnName) {
    ScriptDocument script;
    QMElementList& elements = script.document.GetScript().GetElementList();
    elements.Append(DefineCourierElement(*script.document.GetText(), "Montage", 144, 504));
    elements.Append(DefineCourierElement(*script.document.GetText(), "Intercut; Phone", 72, 540));
    Put(script.document, {{"INT. KITCHEN - NIGHT", "Scene Heading"},
                          {"Clocks, kettles, rain.", "Montage"},
                          {"ANN AND BOB", "Intercut; Phone"}});
    const std::string rtf = ExportRTF(script.document);
    EXPECT_NE(rtf.find("{\\s5\\li0\\ri0\\f0\\fs24\\sb0 \\sbasedon0\\snext2 Montage;}\r"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(" \\sbasedon0\\snext2 Intercut\\'3b Phone;}\r"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\s5\\fi0\\ri2160\\li2880 Clocks, kettles, rain.\\par }"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\s6\\fi0\\ri1440\\li1440 ANN AND BOB\\par }"), std::string::npos) << rtf;
}

TEST_F(QMRTFDocumentTest, AScriptReadBackKeepsItsTextElementsAndStyles) {
    ScriptDocument source;
    Put(source.document, kScene);
    const int32_t kettle = source.Offset("kettle");
    source.document.GetText()->SetCharFormat(QMFontDesc::QMFontDescWithStyles(0x1), QMRangeSpec(kettle, kettle + 6),
                                             QMPrepareUndo::kNo);
    const std::string rtf = ExportRTF(source.document);

    ScriptDocument copy;
    ImportInto(rtf, copy.document.GetText());
    // The curly apostrophe comes back straight; the rest as it was, with
    // the paragraph mark the export ends the text with.
    EXPECT_EQ(Chars(copy.document), "INT. KITCHEN - NIGHT\rAnn's kettle {sings} \\ loud.\rANN\rCaf\xE9 au lait?\r");
    for (const auto& [chars, element] : kScene)
        EXPECT_EQ(ElementAt(copy.document, copy.Offset(chars.substr(0, 3))), element) << chars;
    QMTxText& text = *copy.document.GetText();
    const int32_t at = copy.Offset("kettle");
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(at, at + 6)).GetStyle() & 0x1, 0x1);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(at + 7, at + 8)).GetStyle() & 0x1, 0);
}

// Another program's RTF reader takes the export: unrtf's plain text has
// every paragraph, the escaped characters and the letter past ASCII.
TEST_F(QMRTFDocumentTest, AnotherRTFReaderReadsTheExport) {
    if (std::system("command -v unrtf > /dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
    ScriptDocument script;
    Put(script.document, kScene);
    qmtest::TempDir folder;
    const std::filesystem::path file = folder.Path() / "kitchen.rtf";
    std::ofstream(file, std::ios::binary) << ExportRTF(script.document);
    const std::filesystem::path out = folder.Path() / "kitchen.txt";
    ASSERT_EQ(std::system(("unrtf --text " + file.string() + " > " + out.string() + " 2>&1").c_str()), 0);
    const std::string plain = qmtest::ReadFile(out);
    for (const char* line : {"INT. KITCHEN - NIGHT\n", "Ann's kettle {sings} \\ loud.\n", "ANN\n", "Caf\xE9 au lait?\n"})
        EXPECT_NE(plain.find(line), std::string::npos) << line << "\n" << plain;
}

// File > Export's rich text writes the file through the program's
// factory.
TEST_F(QMRTFDocumentTest, TheRichTextFormatSavesAFile) {
    ScriptDocument script;
    Put(script.document, kScene);
    QMSaveAsFormat format = QMFindSaveFormat(QMDocumentKind::kScript, "Rich Text Format (*.rtf)|*.rtf|");
    ASSERT_EQ(format.GetExtension(), "rtf");
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "kitchen.rtf").string();
    format.SaveDocument(script.document, QMFileSpec::QMFileSpecFromPath(path), QMSaveCopy::kCopy);
    EXPECT_EQ(qmtest::ReadFile(path), ExportRTF(script.document));
}
