/*
 * Covers the file spec: its text, its split into folder and name, joining a name to a folder,
 * equality and existence. Specs are made through the registered file system factory, which the
 * fixture supplies; the last test takes the registration away to show the error raised without it.
 * In contrast to a folder spec, a file spec keeps its text exactly as given, so two spellings of
 * one path are not equal.
 */
#include "QMFileSpec.h"

#include <gtest/gtest.h>

#include <memory>

#include "QMException.h"
#include "QMScopedFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPDirectorySpec.h"

namespace {

class QMFileSpecTest : public ::testing::Test {
protected:
    qmtest::ScopedFileSystemFactory fFactory;
};

QMDirectorySpec Folder(const std::string& path) {
    return QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path));
}

}  // namespace

TEST_F(QMFileSpecTest, EmptySpecAnswersEmptyValues) {
    QMFileSpec empty;
    EXPECT_EQ(empty.GetPath(), "");
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_TRUE(empty.GetDirectory().IsEmpty());
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.GetExtraFlag());
    // Setting the flag on an empty spec must be harmless.
    empty.SetExtraFlag(1);
    EXPECT_FALSE(empty.Equals(QMFileSpec()));
    // An empty spec equals nothing, not even itself, whereas two empty folder specs do compare
    // equal.
    EXPECT_FALSE(empty.Equals(empty));
}

TEST_F(QMFileSpecTest, EqualityIsExactPathText) {
    const QMFileSpec a = QMFileSpec::QMFileSpecFromPath("/Docs/a.txt");
    const QMFileSpec copy = a;
    EXPECT_TRUE(a.Equals(copy));
    EXPECT_TRUE(a.Equals(QMFileSpec::QMFileSpecFromPath("/Docs/a.txt")));
    EXPECT_FALSE(a.Equals(QMFileSpec::QMFileSpecFromPath("/Docs/A.txt")));
    // A file spec keeps its text as given: no normalisation.
    EXPECT_FALSE(a.Equals(QMFileSpec::QMFileSpecFromPath("/Docs/./a.txt")));
}

TEST_F(QMFileSpecTest, SplitsFolderAndName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The split falls after the last "/" that is not the final character. In "/Docs/Sub/" the
    // closing one is passed over, which leaves "/Docs/" and "Sub/"; "a.txt" has none, so its
    // folder is empty.
    const Case cases[] = {
        {"/Docs/a.txt", "/Docs/", "a.txt"},
        {"/a.txt", "/", "a.txt"},
        {"a.txt", "", "a.txt"},           // no folder part
        {"Drafts/a.txt", "Drafts/", "a.txt"},
        {"/Docs/Sub/", "/Docs/", "Sub/"},  // a final "/" never splits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QMFileSpec spec = QMFileSpec::QMFileSpecFromPath(c.path);
        EXPECT_EQ(spec.GetPath(), c.path);
        EXPECT_EQ(spec.GetName(), c.name);
        EXPECT_EQ(spec.GetDirectory().GetPath(), c.folder);
    }
}

TEST_F(QMFileSpecTest, InDirectoryJoinsAndRefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(QMFileSpec::QMFileSpecInDirectory(Folder("/Docs"), "a.txt").GetPath(), "/Docs/a.txt");
    // The explicit length of 3 keeps the null byte in the last name; without it the text would be
    // the acceptable "a".
    for (const std::string& bad : std::initializer_list<std::string>{"", ".", "..", "../etc", "a/b", "/abs", std::string("a\0b", 3)}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(QMFileSpec::QMFileSpecInDirectory(Folder("/Docs"), bad), QMFileException);
    }
}

TEST_F(QMFileSpecTest, ExistsFromStatusForFilesOnly) {
    qmtest::TempDir temp;
    qmtest::WriteFile(temp.Path() / "a.txt", "x");
    EXPECT_TRUE(QMFileSpec::QMFileSpecFromPath(temp.Folder() + "a.txt").Exists());
    EXPECT_FALSE(QMFileSpec::QMFileSpecFromPath(temp.Folder() + "b.txt").Exists());
    // A folder is there, but a file spec answers only for files.
    EXPECT_FALSE(QMFileSpec::QMFileSpecFromPath(temp.Path().string()).Exists());   // a folder
    EXPECT_FALSE(QMFileSpec::QMFileSpecFromPath("").Exists());
}

TEST(QMFileSystemFactory, MissingRegistrationIsAClearError) {
    // The registration is global, so it is held and put back for the tests that follow.
    // EXPECT_THROW does not leave the function when it fails, so the restoring line is still
    // reached.
    QMFileSystemFactory* held = QMFileSystemFactory::Instance();
    QMFileSystemFactory::SetInstance(nullptr);
    EXPECT_THROW(QMFileSpec::QMFileSpecFromPath("/a"), QMException);
    QMFileSystemFactory::SetInstance(held);
}
