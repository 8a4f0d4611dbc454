// Saving through the export formats: the file the user named gets the
// export, and a save that fails leaves nothing half-written behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "ExportTestSupport.h"
#include "QMException.h"
#include "QMExportSaveAsFormats.h"
#include "QMFileErrors.h"
#include "QMFileSpec.h"
#include "QMSaveAsFormat.h"
#include "../../text/DocumentTestSupport.h"

using namespace exporttest;

namespace {

// Each test starts with the kitchen scene in a script document, saves it as a copy through an
// export format and then looks at the disk: the bytes of the file and the names in its folder.
// Successful saves go to a temporary folder. The failing ones go to a small mounted file system,
// read-only or too small, and are skipped where none can be mounted.
class QMExportSaveTest : public testing::Test {
protected:
    QMExportSaveTest() { Put(script.document, KitchenScene()); }
    void Save(QMSaveAsFormatImp* format, const std::filesystem::path& path) {
        QMSaveAsFormat(format).SaveDocument(script.document, QMFileSpec::QMFileSpecFromPath(path.string()),
                                            QMSaveCopy::kCopy);
    }
    std::string Fixture(const char* name) { return qmtest::ReadFile(std::string(QM_FIXTURES_DIR) + "/export/" + name); }

    // Members are built in this order and destroyed in reverse, so the engine, environment and
    // factory exist before the script and outlast it.
    Engine engine;
    DocumentEnvironment environment;
    ExportFactoryScope factory;
    ScriptDocument script;
    qmtest::TempDir folder;
};

}  // namespace

// Both end in ".txt"; the description chosen decides what is written.
TEST_F(QMExportSaveTest, PlainAndLayoutTextWriteTheirOwnFiles) {
    Save(new QMTextOnlyFormat, folder.Path() / "plain.txt");
    Save(new QMTextOnlyWithLayoutFormat, folder.Path() / "layout.txt");
    EXPECT_EQ(qmtest::ReadFile(folder.Path() / "plain.txt"), Fixture("kitchen-plain.txt"));
    // rfind from position 0 can match only at the start, so this is a prefix check: the heading's
    // 1 inch indent comes out as ten spaces.
    EXPECT_EQ(qmtest::ReadFile(folder.Path() / "layout.txt").rfind(std::string(10, ' ') + "INT. KITCHEN", 0), 0u);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"layout.txt", "plain.txt"}));
}

TEST_F(QMExportSaveTest, AFolderThatCannotBeWrittenGetsNoFileAndTheSaveFails) {
    ScopedTmpfs disk("1m");
    if (!disk.IsMounted() || !disk.MakeReadOnly()) GTEST_SKIP() << "cannot mount a file system here";
    EXPECT_THROW(Save(new QMTextOnlyFormat, disk.Path() / "script.txt"), QMFileException);
    EXPECT_TRUE(Names(disk.Path()).empty());
}

TEST_F(QMExportSaveTest, AFullDiskKeepsTheOldFileAndLeavesNoPartialOne) {
    ScopedTmpfs disk("64k");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a file system here";
    const auto target = disk.Path() / "script.html";
    // This save has to fit in the 64 KB so that there is an old file to keep; the 102400
    // characters added below cannot.
    Save(new QMHTMLDocumentFormat, target);
    const std::string old = qmtest::ReadFile(target);
    // A long action makes the page too big for the disk.
    script.document.GetText()->InsertText(std::string(100 * 1024, 'x') + "\r", QMRangeSpec(0, 0), QMKeepFormat::kNo,
                                          QMRedraw::kNo);
    EXPECT_THROW(Save(new QMHTMLDocumentFormat, target), QMDiskFullException);
    EXPECT_EQ(qmtest::ReadFile(target), old);
    EXPECT_EQ(Names(disk.Path()), (std::vector<std::string>{"script.html"}));
}
