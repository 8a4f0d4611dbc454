/*
 * Exercises folder operations against a real temporary folder: making, finding and removing files,
 * and opening or creating subfolders. The fixture gives each test a fresh folder and a file system
 * factory, and the results are checked on the disk through std::filesystem, not only through the
 * answers of QMDirectory. Failures take two forms that callers must tell apart: some calls throw
 * from the QMFileException family, others answer false or a folder with an empty spec. The last
 * tests pin that a name can never lead out of its folder, nor a folder without a path into the
 * current one.
 */
#include "QMDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "QMException.h"
#include "QMFile.h"
#include "QMFileTypeRegistry.h"
#include "QMScopedFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPDirectorySpec.h"

namespace {

QMDirectory DirectoryAt(const std::string& path) {
    return QMDirectory(QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path)));
}

class QMDirectoryTest : public ::testing::Test {
protected:
    qmtest::ScopedFileSystemFactory fFactory;
    qmtest::TempDir fTemp;
    // The initialiser reads fTemp, so fTemp must stay declared above this member; members are
    // built in the order of declaration.
    QMDirectory fFolder = DirectoryAt(fTemp.Path().string());
};

}  // namespace

TEST_F(QMDirectoryTest, NamesAndKind) {
    EXPECT_EQ(DirectoryAt("/Scripts/Drafts").GetName(), "Drafts");
    EXPECT_EQ(DirectoryAt("/Scripts/Drafts/").GetPath(), "/Scripts/Drafts/");
    // The root has no last segment to serve as a name.
    EXPECT_EQ(DirectoryAt("/").GetName(), "");
    EXPECT_EQ(fFolder.GetFileType(), kQMFileTypeFolder);
    EXPECT_FALSE(fFolder.IsFile());
    EXPECT_TRUE(fFolder.IsWritable());
    EXPECT_TRUE(DirectoryAt("/A/../B").Equals(DirectoryAt("/B/")));
    EXPECT_FALSE(DirectoryAt("/B/").Equals(DirectoryAt("/b/")));
}

TEST_F(QMDirectoryTest, MakeFileCreatesOrOpensAndKeepsContents) {
    const QMFile made = fFolder.MakeFile("a.txt", kQMFileTypeText);
    EXPECT_EQ(made.GetPath(), fTemp.Folder() + "a.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(fTemp.Path() / "a.txt"));
    // The contents are changed behind the folder's back, so a second MakeFile that truncated the
    // file would show as an empty read.
    qmtest::WriteFile(fTemp.Path() / "a.txt", "kept");
    fFolder.MakeFile("a.txt", kQMFileTypeText);
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "a.txt"), "kept");

    // A missing parent is not created on the way, and below, a folder that already holds the name
    // is an error too.
    EXPECT_THROW(DirectoryAt(fTemp.Folder() + "missing").MakeFile("a.txt", kQMFileTypeText), QMFileException);
    std::filesystem::create_directory(fTemp.Path() / "sub");
    EXPECT_THROW(fFolder.MakeFile("sub", kQMFileTypeText), QMFileException);
}

TEST_F(QMDirectoryTest, GetFileDoesNotTouchTheDisk) {
    const QMFile file = fFolder.GetFile("b.txt");
    EXPECT_EQ(file.GetPath(), fTemp.Folder() + "b.txt");
    EXPECT_FALSE(std::filesystem::exists(fTemp.Path() / "b.txt"));
}

TEST_F(QMDirectoryTest, RemoveFileAnswersWhetherItRemoved) {
    qmtest::WriteFile(fTemp.Path() / "a.txt", "x");
    EXPECT_TRUE(fFolder.RemoveFile("a.txt"));
    // Nothing is left to remove, which is an answer and not an error. A subfolder is likewise left
    // alone and answered with false.
    EXPECT_FALSE(fFolder.RemoveFile("a.txt"));
    std::filesystem::create_directory(fTemp.Path() / "sub");
    EXPECT_FALSE(fFolder.RemoveFile("sub"));
    EXPECT_TRUE(std::filesystem::exists(fTemp.Path() / "sub"));
}

TEST_F(QMDirectoryTest, MissingSubfolderRaisesPathNotFound) {
    std::filesystem::create_directory(fTemp.Path() / "Sub");
    EXPECT_EQ(fFolder.GetSubdirectory("Sub").GetPath(), fTemp.Folder() + "Sub/");
    // EXPECT_THROW could not look at the message, hence the explicit try. The path in the text is
    // the normalised one, with its closing separator.
    try {
        fFolder.GetSubdirectory("Missing");
        FAIL() << "no exception";
    } catch (const QMPathNotFoundException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Directory " + fTemp.Folder() + "Missing/ not found");
    }
    // Callers that catch the file family catch it too.
    EXPECT_THROW(fFolder.GetSubdirectory("Missing"), QMFileException);
}

TEST_F(QMDirectoryTest, CreateSubdirectory) {
    QMDirectory made = fFolder.CreateSubdirectory("New");
    EXPECT_TRUE(std::filesystem::is_directory(fTemp.Path() / "New"));
    EXPECT_EQ(made.GetPath(), fTemp.Folder() + "New/");
    EXPECT_TRUE(fFolder.CreateSubdirectory("New").GetSpec().Exists());   // already there: fine

    QMDirectory missing = DirectoryAt(fTemp.Folder() + "missing");
    // Unlike GetSubdirectory, a missing parent raises nothing here: the caller gets a folder with
    // an empty spec and has to test for it.
    EXPECT_TRUE(missing.CreateSubdirectory("New").GetSpec().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(fTemp.Path() / "missing"));
}

TEST_F(QMDirectoryTest, NamesThatLeaveTheFolderAreRefused) {
    std::filesystem::create_directory(fTemp.Path() / "inner");
    QMDirectory inner = DirectoryAt(fTemp.Folder() + "inner");
    qmtest::WriteFile(fTemp.Path() / "outside.txt", "keep");
    // The last name needs its explicit length of 3; built from a plain C string it would end at
    // the null byte and become the valid name "x".
    for (const std::string& bad : std::initializer_list<std::string>{"", ".", "..", "../outside.txt", "a/b", "/tmp", std::string("x\0y", 3)}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(inner.MakeFile(bad, kQMFileTypeText), QMFileException);
        EXPECT_THROW(inner.RemoveFile(bad), QMFileException);
        EXPECT_THROW(inner.GetFile(bad), QMFileException);
        EXPECT_THROW(inner.GetSubdirectory(bad), QMFileException);
        EXPECT_THROW(inner.CreateSubdirectory(bad), QMFileException);
    }
    // RemoveFile("../outside.txt") would have deleted this file, and a MakeFile that let a name
    // through could have left an entry in inner.
    EXPECT_EQ(qmtest::ReadFile(fTemp.Path() / "outside.txt"), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(fTemp.Path() / "inner"));
}

TEST_F(QMDirectoryTest, AFolderWithoutAPathHoldsNothing) {
    // What CreateSubdirectory gives for a missing parent; its names must not
    // land in the current folder.
    QMDirectory none{QMDirectorySpec()};
    // The name is relative and carries the temporary folder's own name, so finding it in the
    // current folder afterwards can hardly come from anything else.
    const std::string name = "qm-unnamed-folder-" + fTemp.Path().filename().string();
    EXPECT_THROW(none.MakeFile(name, kQMFileTypeText), QMPathNotFoundException);
    EXPECT_THROW(none.GetSubdirectory(name), QMPathNotFoundException);
    EXPECT_TRUE(none.CreateSubdirectory(name).GetSpec().IsEmpty());
    EXPECT_FALSE(none.RemoveFile(name));
    EXPECT_FALSE(std::filesystem::exists(name));
}
