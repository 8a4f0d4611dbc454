// A write that fails half-way leaves the live script as it was, and a save
// that fails leaves the old file whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMMemStreamIMP.h"
#include "QMTestSupport.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

// A memory stream whose writes fail once `budget` bytes are written, as a
// disk that fills up would.
class FillingStream : public QMMemStreamIMP {
public:
    FillingStream(QMMemObject& block, int32_t budget) : QMMemStreamIMP(block), fBudget(budget) {}
    void Write(const void* data, int32_t count) override {
        if (GetPosition() + count > fBudget) throw QMDiskFullException(ENOSPC);
        QMMemStreamIMP::Write(data, count);
    }

private:
    int32_t fBudget;
};

class QMSPDocumentSaveFailureTest : public testing::Test {
protected:
    void SetUp() override {
        Put(script.document, {{"INT. KITCHEN - DAY", "Scene Heading"},
                              {"Ann cooks.", "Action"},
                              {"EXT. GARDEN - NIGHT", "Scene Heading"},
                              {"Rain.", "Action"}});
        SetSummary(script.document, script.Offset("INT."), "Ann learns to cook.");
        SetSummary(script.document, script.Offset("EXT."), "It rains.");
        chars = Chars(script.document);
    }
    void ExpectLiveScriptAsItWas() {
        EXPECT_EQ(Chars(script.document), chars);
        EXPECT_THAT(SummaryEmbeds(script.document), testing::IsEmpty());
        EXPECT_EQ(SummaryAt(script.document, script.Offset("INT.")), "Ann learns to cook.");
        EXPECT_EQ(SummaryAt(script.document, script.Offset("EXT.")), "It rains.");
        EXPECT_FALSE(script.document.GetText()->IsReadOnly());
    }

    Engine engine;
    ScriptDocument script;
    std::string chars;
};

}  // namespace

// Fails at several points: in the header, in the script text, in the title
// page, in the last records.
TEST_F(QMSPDocumentSaveFailureTest, AWriteThatFailsHalfWayLeavesTheLiveTextAsItWas) {
    const int32_t whole = int32_t(WriteBytes(script.document).size());
    for (int32_t budget : {20, 200, whole / 2, whole - 10}) {
        SCOPED_TRACE(budget);
        QMMemObject block(256, 256);
        FillingStream imp(block, budget);
        QMODataStream out(imp);
        EXPECT_THROW(script.document.Write(out), QMDiskFullException);
        ExpectLiveScriptAsItWas();
    }
    // The document still saves whole afterwards.
    QMSPDocument copy;
    ReadBytes(copy, WriteBytes(script.document));
    EXPECT_EQ(Chars(copy), chars);
}

TEST_F(QMSPDocumentSaveFailureTest, AFullDiskKeepsTheOldFileAndTheLiveText) {
    DocumentEnvironment environment;
    ScopedTmpfs disk("64k");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a file system here";
    const auto target = disk.Path() / "Pilot.qms";
    const QMFile file(QMFileSpec::QMFileSpecFromPath(target));
    script.document.WriteToFile(file);
    const std::string old = qmtest::ReadFile(target);

    // A long scene makes the script too big for the disk.
    script.document.GetText()->InsertText(std::string(100 * 1024, 'x'), QMRangeSpec(chars.size(), chars.size()),
                                          QMKeepFormat::kNo, QMRedraw::kNo);
    chars = Chars(script.document);
    EXPECT_THROW(script.document.WriteToFile(file), QMDiskFullException);
    EXPECT_EQ(qmtest::ReadFile(target), old);
    ExpectLiveScriptAsItWas();
    QMSPDocument reread;
    ReadBytes(reread, old);
    EXPECT_EQ(SummaryAt(reread, OffsetOf(reread, "EXT.")), "It rains.");
}
