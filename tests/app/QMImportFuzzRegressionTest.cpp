// Replays the import fuzz corpora (tests/fixtures/fuzz/text-import,
// file-converter and rtf-script) and the import and RTF fixtures through
// the fuzz targets' own reads: File > Open's plain text, File Converter
// and RTF-as-a-script imports, each into a new script that must save and
// read back with its text.

#include <gtest/gtest.h>

#include "../../fuzz/QMImportFuzzReader.h"
#include "QMTestSupport.h"

TEST(QMImportFuzzRegressionTest, EveryKeptInputImportsOrIsRefusedWithoutFailing) {
    using qmfuzz::ImportKind;
    const struct {
        ImportKind kind;
        const char* corpus;
    } corpora[] = {{ImportKind::kPlainText, "fuzz/text-import"},     {ImportKind::kPlainText, "import"},
                   {ImportKind::kFileConverter, "fuzz/file-converter"}, {ImportKind::kFileConverter, "import"},
                   {ImportKind::kRTFScript, "fuzz/rtf-script"},      {ImportKind::kRTFScript, "rtf"}};
    for (const auto& c : corpora) {
        SCOPED_TRACE(c.corpus);
        qmtest::ReplayCorpus(c.corpus, [&](const uint8_t* data, size_t size) {
            return qmfuzz::ImportBytes(c.kind, data, size);
        });
    }
}
