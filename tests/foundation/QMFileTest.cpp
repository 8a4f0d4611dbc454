/*
 * Exercises the file object, mostly against real files in a temporary folder: path handling, type
 * lookup, copying, times, opening and write access. Helpers build file objects and specs from a
 * name in that folder, so a spec can name a target that doesn't exist yet. Failure is reported in
 * different ways, by an exception on construction, by false from a copy and by an error number
 * from opening.
 */
#include "QMFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "QMDirectory.h"
#include "QMException.h"
#include "QMFileImp.h"
#include "QMFileSpec.h"
#include "QMFileTypeRegistry.h"
#include "QMScopedFileSystemFactory.h"
#include "QMTestSupport.h"

namespace {

class QMFileTest : public ::testing::Test {
protected:
    // The name is appended directly, so Folder() has to end in a separator.
    QMFile FileAt(const std::string& name) const {
        return QMFile(QMFileSpec::QMFileSpecFromPath(fTemp.Folder() + name));
    }
    QMFileSpec SpecAt(const std::string& name) const { return QMFileSpec::QMFileSpecFromPath(fTemp.Folder() + name); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(fTemp.Path()),
                                                 std::filesystem::directory_iterator()));
    }

    qmtest::ScopedFileSystemFactory fFactory;
    qmtest::TempDir fTemp;
};

}  // namespace

TEST_F(QMFileTest, FolderPartIsNormalisedButTheSpecKeepsItsText) {
    const QMFileSpec spec = QMFileSpec::QMFileSpecFromPath("/q/A/../B/x.txt");
    const QMFile file(spec);
    EXPECT_EQ(file.GetPath(), "/q/B/x.txt");
    EXPECT_EQ(spec.GetPath(), "/q/A/../B/x.txt");
    EXPECT_EQ(file.GetName(), "x.txt");
    EXPECT_EQ(file.GetFileName(), "x.txt");
    // GetSpec answers the folder part, without the file name.
    EXPECT_EQ(file.GetSpec().GetPath(), "/q/B/");
    EXPECT_EQ(file.GetParentDirectory().GetPath(), "/q/B/");
    EXPECT_TRUE(file.IsFile());
}

TEST_F(QMFileTest, FileTypeFromTheLastDotOfThePath) {
    // TXT and QMX show that case is ignored, bak that only the last extension counts, and
    // /my.dir/README that a dot in a folder name gives the file no type.
    const struct {
        const char* path;
        int type;
    } cases[] = {
        {"/d/report.TXT", kQMFileTypeText}, {"/d/Script.QMX", kQMFileTypeXMLDocument},
        {"/d/x.qmr.bak", kQMFileTypeNone},  {"/my.dir/README", kQMFileTypeNone},
        {"/d/plain", kQMFileTypeNone},      {"/d/a.rtf", kQMFileTypeRTF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QMFile(QMFileSpec::QMFileSpecFromPath(c.path)).GetFileType(), c.type);
    }
}

TEST_F(QMFileTest, EqualityNeedsSameKindAndExactPath) {
    qmtest::WriteFile(fTemp.Path() / "a", "");
    EXPECT_TRUE(FileAt("a").Equals(FileAt("a")));
    EXPECT_FALSE(FileAt("a").Equals(FileAt("A")));
    EXPECT_FALSE(FileAt("a").Equals(QMDirectory(SpecAt("a").GetDirectory())));
}

TEST_F(QMFileTest, AFileSpecThatNamesNoEntryIsRefused) {
    // Braces are needed: with parentheses this statement would declare a function named QMFileSpec
    // and construct nothing.
    EXPECT_THROW(QMFile{QMFileSpec()}, QMFileException);
    EXPECT_THROW(QMFile(QMFileSpec::QMFileSpecFromPath("/a/..")), QMFileException);
}

TEST_F(QMFileTest, CopyWithoutOverwriteLeavesAnExistingTargetAlone) {
    qmtest::WriteFile(fTemp.Path() / "from.txt", "new bytes");
    // The explicit length of 9 keeps the zero byte and what follows it, so the comparison covers
    // the whole content.
    const std::string old("old\0bytes", 9);
    qmtest::WriteFile(fTemp.Path() / "to.txt", old);
    EXPECT_FALSE(FileAt("from.txt").CopyTo(SpecAt("to.txt"), false));
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "to.txt"), old);
    EXPECT_EQ(EntryCount(), 2u);   // no stray temporary file

    EXPECT_TRUE(FileAt("from.txt").CopyTo(SpecAt("to.txt"), true));
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "to.txt"), "new bytes");
    EXPECT_TRUE(FileAt("from.txt").CopyTo(SpecAt("fresh.txt"), false));
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "fresh.txt"), "new bytes");
    // These are from.txt, to.txt and fresh.txt; the successful copies leave nothing else behind.
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(QMFileTest, FailedCopiesAnswerFalse) {
    qmtest::WriteFile(fTemp.Path() / "from.txt", "x");
    // Overwriting is allowed in all these calls, so a false answer can't come from the rule about
    // existing targets.
    EXPECT_FALSE(FileAt("missing.txt").CopyTo(SpecAt("to.txt"), true));
    EXPECT_FALSE(FileAt("from.txt").CopyTo(SpecAt("no-folder/to.txt"), true));
    EXPECT_FALSE(FileAt("from.txt").CopyTo(QMFileSpec(), true));
    std::filesystem::create_directory(fTemp.Path() / "sub");
    EXPECT_FALSE(FileAt("from.txt").CopyTo(SpecAt("sub"), true));   // a folder is not replaced
    EXPECT_TRUE(std::filesystem::is_directory(fTemp.Path() / "sub"));
}

TEST_F(QMFileTest, ModificationTimeIsUTCText) {
    // A file that can't be found gives time zero, not an error.
    EXPECT_EQ(FileAt("missing").GetModificationTimeText(), "1970-01-01 00:00:00");
    qmtest::WriteFile(fTemp.Path() / "a.txt", "x");
    const timespec times[2] = {{1580702706, 0}, {1580702706, 0}};   // 2020-02-03 04:05:06 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, (fTemp.Folder() + "a.txt").c_str(), times, 0), 0);
    // New York is five hours behind UTC in February, so local time would read 2020-02-02 23:05:06
    // and fail the comparison.
    qmtest::ScopedEnv zone("TZ", "America/New_York");
    EXPECT_EQ(FileAt("a.txt").GetModificationTimeText(), "2020-02-03 04:05:06");
}

TEST_F(QMFileTest, OpenAnswersTheSystemError) {
    qmtest::WriteFile(fTemp.Path() / "a.txt", "x");
    QMFile file = FileAt("a.txt");
    EXPECT_EQ(file.Open(kQMFileOpenRead), 0);
    EXPECT_EQ(file.Open(kQMFileOpenWrite), 0);
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "a.txt"), "x");   // opening does not truncate
    EXPECT_EQ(FileAt("missing").Open(kQMFileOpenRead), ENOENT);
    std::filesystem::create_directory(fTemp.Path() / "sub");
    // POSIX lets a folder be opened for reading, so EISDIR has to come from a further check.
    EXPECT_EQ(FileAt("sub").Open(kQMFileOpenRead), EISDIR);
}

TEST_F(QMFileTest, WritableAsksTheFileSystem) {
    qmtest::WriteFile(fTemp.Path() / "a.txt", "x");
    EXPECT_TRUE(FileAt("a.txt").IsWritable());
    EXPECT_FALSE(FileAt("missing").IsWritable());
}
