// Which reader File > Open hands a file to: the first bytes decide where
// they carry a signature, else the extension.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMOpenFormatRegistry.h"
#include "QMRTDocument.h"
#include "QMSaveAsFormat.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMTxText.h"
#include "../../text/DocumentTestSupport.h"

// Named, not anonymous: the folder's tests are compiled in batches.
namespace openformat {

namespace fs = std::filesystem;
using namespace exporttest;
using QMOpenFormatRegistry::FindReader;
using QMOpenFormatRegistry::ReadHead;

// Checks which reader FindReader picks from a path and the first bytes of a file. A table of
// made-up paths and heads covers the rules, and further tests take the heads from real files
// through ReadHead, often pairing them with a path whose extension says something else, so that
// the result shows which of the two decided. The readers are compared by name so that a failure
// prints words. The binary forms are written by the program itself in the last test.
const char* Name(QMOpenReader reader) {
    switch (reader) {
        case QMOpenReader::kNone: return "none";
        case QMOpenReader::kScript: return "script";
        case QMOpenReader::kRichText: return "rich text";
        case QMOpenReader::kPlainText: return "plain text";
        case QMOpenReader::kRTF: return "RTF";
        case QMOpenReader::kFileConverter: return "File Converter";
    }
    // Reached only for a value without a case above. The switch has no default, so a compiler can
    // warn when a new reader is left out.
    return "?";
}

// One case of the table: path and head are the input, reader is the answer expected.
struct Row {
    const char* path;
    std::string head;
    QMOpenReader reader;
};

// Cut off inside the content, as a head read from a longer file would be, so the reader has to be
// known without the closing tags.
const std::string kScriptXML =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">\n  <Content>";
// Differs from the script's head in DocumentType alone, so that attribute is what separates rich
// text from a script.
const std::string kTextXML =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\">\n  <Content>";

// In the last group the extension is what follows the last dot of the file name: "/s.txt/Draft"
// has its dot in the folder, "/s/txt" has none, and "Letter.rtf.bak" counts as bak. The blank
// before the RTF signature in the final row is enough to spoil it, and with no extension to fall
// back on nothing is found.
TEST(QMOpenFormatRegistry, TheSignatureWinsThenTheExtensionThenNothing) {
    const std::vector<Row> rows = {
        // The signature wins over a wrong extension.
        {"/s/Letter.txt", "{\\rtf1\\ansi Dear", QMOpenReader::kRTF},
        {"/s/Letter.RTF", "{\\RTF1\\ansi Dear", QMOpenReader::kRTF},
        {"/s/Letter", "{\\rtf1", QMOpenReader::kRTF},
        {"/s/Draft.rtf", kScriptXML, QMOpenReader::kScript},
        {"/s/Draft.txt", kScriptXML, QMOpenReader::kScript},
        {"/s/Notes.qmx", kTextXML, QMOpenReader::kRichText},
        {"/s/Notes.fcf", kTextXML, QMOpenReader::kRichText},
        {"/s/Notes", "\xEF\xBB\xBF<!-- kept -->\n<!DOCTYPE Quillmate>\n<Quillmate DocumentType='Text'>",
         QMOpenReader::kRichText},
        // Unknown bytes: the extension, in any case.
        {"/s/Notes.txt", "INT. KITCHEN - NIGHT\r\n", QMOpenReader::kPlainText},
        {"/s/NOTES.TXT", "", QMOpenReader::kPlainText},
        {"/s/Letter.rtf", "Dear Ann", QMOpenReader::kRTF},
        {"/s/Cut.fcf", "\x01\x02\x03", QMOpenReader::kFileConverter},
        {"/s/Draft.qmx", "<?xml version=\"1.0\"?><Other/>", QMOpenReader::kScript},
        {"/s/Draft.QMXT", "junk", QMOpenReader::kScript},
        {"/s/Draft.qmr", std::string(64, 'x'), QMOpenReader::kScript},
        {"/s/Draft.qmt", "", QMOpenReader::kScript},
        // The program's root must be the first element, whole.
        {"/s/Mail.txt", "Re: <Quillmate DocumentType=\"Text\">", QMOpenReader::kPlainText},
        {"/s/Mail.txt", "<Quillmates DocumentType=\"Text\">", QMOpenReader::kPlainText},
        {"/s/Mail.txt", "<?xml version=\"1.0\"", QMOpenReader::kPlainText},
        // Unknown both.
        {"/s/Draft", "junk", QMOpenReader::kNone},
        {"/s/Draft.doc", "", QMOpenReader::kNone},
        {"/s.txt/Draft", "junk", QMOpenReader::kNone},
        {"/s/txt", "junk", QMOpenReader::kNone},
        {"/s/Letter.rtf.bak", "Dear Ann", QMOpenReader::kNone},
        {"/s/Letter", " {\\rtf1", QMOpenReader::kNone},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(Name(FindReader(row.path, row.head)), Name(row.reader))
            << row.path << " holding \"" << row.head << "\"";
}

TEST(QMOpenFormatRegistry, FilesOtherProgramsWroteGoToTheirReaders) {
    // LibreOffice's RTF named as a plain text, and the program's own XML
    // documents named as neither.
    const fs::path rtf = qmtest::Fixture("fuzz/rtf-script/libreoffice-styles.rtf");
    // By extension alone these three would be plain text, RTF and plain text, so each result has
    // to come from the bytes.
    EXPECT_EQ(FindReader("/s/Letter.txt", ReadHead(rtf.string())), QMOpenReader::kRTF);
    EXPECT_EQ(FindReader("/s/Notes.rtf", ReadHead(qmtest::Fixture("xml/rich-text.qmx").string())),
              QMOpenReader::kRichText);
    EXPECT_EQ(FindReader("/s/Sample.txt", ReadHead(QM_SOURCE_DATA_DIR "/sample.qmx")), QMOpenReader::kScript);
}

TEST(QMOpenFormatRegistry, TheHeadIsTheFilesFirstBytes) {
    qmtest::TempDir folder;
    const fs::path longFile = folder.Path() / "long.txt";
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before ReadHead opens the file. The 10 extra bytes must be cut off.
    std::ofstream(longFile, std::ios::binary) << std::string(QMOpenFormatRegistry::kSignatureBytes + 10, 'a');
    EXPECT_EQ(ReadHead(longFile.string()), std::string(QMOpenFormatRegistry::kSignatureBytes, 'a'));
    const fs::path shortFile = folder.Path() / "short.txt";
    std::ofstream(shortFile, std::ios::binary) << "{\\rtf1";
    EXPECT_EQ(ReadHead(shortFile.string()), "{\\rtf1");
    // A missing file gives an empty head and no exception; with an empty head FindReader goes by
    // the extension, as for "NOTES.TXT" in the table.
    EXPECT_EQ(ReadHead((folder.Path() / "missing.txt").string()), "");
}

// The binary forms carry the same data-stream signature: only a rich text's
// header makes a rich text; a binary script goes by its extension.
class QMOpenFormatRegistryBinaryTest : public testing::Test {
protected:
    Engine engine;
    DocumentEnvironment environment;
    ExportFactoryScope factory;
    qmtest::TempDir folder;
};

TEST_F(QMOpenFormatRegistryBinaryTest, ARichTextIsKnownByItsHeaderAScriptByItsName) {
    const fs::path memo = folder.Path() / "Memo.qmr";
    {
        QMRTDocument source;
        source.GetText()->InsertTextRaw("Call the location scout", QMRangeSpec(0, 0));
        source.WriteToFile(QMFile(QMFileSpec::QMFileSpecFromPath(memo.string())));
    }
    // The file was written as .qmr and is offered as .txt; neither extension means rich text, so
    // the header decided.
    EXPECT_EQ(FindReader("/s/Memo.txt", ReadHead(memo.string())), QMOpenReader::kRichText);

    ScriptDocument script;
    Put(script.document, KitchenScene());
    const fs::path draft = folder.Path() / "Draft.qmr";
    const QMSaveAsFormat format =
        QMFindFormat(QMExportFormatList(QMDocumentKind::kScript), "Quillmate 5-7 Document (*.qmr)|*.qmr|");
    format.SaveDocument(script.document, QMFileSpec::QMFileSpecFromPath(draft.string()), QMSaveCopy::kCopy);
    const std::string head = ReadHead(draft.string());
    // An empty head would also have no signature and pass the checks below without testing
    // anything.
    ASSERT_FALSE(head.empty());
    // The signature gives no reader for a binary script, so the same bytes are a script under
    // Draft.qmr and plain text under Draft.txt.
    EXPECT_EQ(QMOpenFormatRegistry::ReaderBySignature(head), QMOpenReader::kNone);
    EXPECT_EQ(FindReader(draft.string(), head), QMOpenReader::kScript);
    EXPECT_EQ(FindReader("/s/Draft.txt", head), QMOpenReader::kPlainText);
}

}  // namespace openformat
