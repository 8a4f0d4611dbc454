/*
 * Checks folder listings by building a small tree with links in a temporary folder and comparing
 * what the iterator yields with the output of the system's find command. The fixture sets up the
 * tree before each test; the helpers wrap a path as a folder object, walk it to the end and run
 * find. A folder object hands out both the moving iterator and the end iterator, and the two must
 * come from the same object to compare equal. The last test covers a lookup of files by extension
 * and number on the same tree.
 */
#include "QMFileSysObjIterator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FindFileByPattern.h"
#include "QMDirectory.h"
#include "QMException.h"
#include "QMFileTypeRegistry.h"
#include "QMScopedFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPDirectorySpec.h"

namespace fs = std::filesystem;

namespace {

QMDirectory IteratedDirectoryAt(const std::string& path) {
    return QMDirectory(QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path)));
}

std::string CurrentFolder() { return fs::current_path().string(); }

// Every path the listing yields, without the closing "/" of folders, so
// that it reads like find's output. The current folder must not change.
std::vector<std::string> List(const QMDirectory& folder, bool recursive) {
    // Taken once before the walk and compared at every step, so a listing that changed the working
    // folder and put it back at the end would still be caught.
    const std::string before = CurrentFolder();
    std::vector<std::string> paths;
    const auto end = folder.MakeEmptyIterator();
    for (auto it = folder.MakeIterator(recursive); !(*it == *end); it->Next()) {
        std::string path = it->GetCurrent()->GetPath();
        if (path.size() > 1 && path.back() == '/') path.pop_back();
        paths.push_back(path);
        EXPECT_EQ(CurrentFolder(), before);
    }
    EXPECT_EQ(CurrentFolder(), before);
    return paths;
}

std::vector<std::string> Find(const std::string& arguments) {
    std::vector<std::string> lines;
    // The arguments go through the shell, which is why callers put the path in single quotes.
    FILE* pipe = ::popen(("find " + arguments).c_str(), "r");
    if (!pipe) return lines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        lines.push_back(text);
    }
    ::pclose(pipe);
    return lines;
}

class QMFileSysObjIteratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = fTemp.Path();
        qmtest::WriteFile(root / "a.txt", "a");
        qmtest::WriteFile(root / "b.qmx", "b");
        qmtest::WriteFile(root / ".hidden", "h");
        fs::create_directories(root / "S" / "T");
        qmtest::WriteFile(root / "S" / "c.txt", "c");
        qmtest::WriteFile(root / "S" / "T" / "d.txt", "d");
        fs::create_directory(root / "Empty");
        fs::create_directory_symlink("..", root / "S" / "up");   // a loop back to the root
        fs::create_directory_symlink(root / "S", root / "toS");
        fs::create_symlink(root / "missing", root / "dangling");
    }

    std::string Root() const { return fTemp.Path().string(); }

    qmtest::ScopedFileSystemFactory fFactory;
    qmtest::TempDir fTemp;
};

}  // namespace

TEST_F(QMFileSysObjIteratorTest, RecursiveListingMatchesFind) {
    const std::vector<std::string> expected = Find("'" + Root() + "' -mindepth 1");
    // Seven entries in the root, three in S and one in T make 11; nothing is counted below the
    // links up and toS. Stopping here also keeps a failed find, which gives an empty list, from
    // matching an empty listing.
    ASSERT_EQ(expected.size(), 11u);
    // Vectors compare in order, so the iterator has to give a folder before its contents and keep
    // the order in which find reads them.
    EXPECT_EQ(List(IteratedDirectoryAt(Root()), true), expected);
}

TEST_F(QMFileSysObjIteratorTest, FlatListingMatchesFind) {
    EXPECT_EQ(List(IteratedDirectoryAt(Root()), false), Find("'" + Root() + "' -mindepth 1 -maxdepth 1"));
}

TEST_F(QMFileSysObjIteratorTest, EntriesKnowTheirKind) {
    std::set<std::string> folders, files;
    const QMDirectory root = IteratedDirectoryAt(Root());
    const auto end = root.MakeEmptyIterator();
    for (auto it = root.MakeIterator(false); *it != *end; it->Next()) {
        const auto entry = it->GetCurrent();
        (entry->IsFile() ? files : folders).insert(entry->GetName());
        if (entry->GetName() == "a.txt") {
            EXPECT_EQ(entry->GetFileType(), kQMFileTypeText);
        }
        if (!entry->IsFile()) {
            EXPECT_EQ(entry->GetFileType(), kQMFileTypeFolder);
        }
    }
    // A link is listed as what it points to; a broken link as a file.
    EXPECT_EQ(folders, (std::set<std::string>{"S", "Empty", "toS"}));
    EXPECT_EQ(files, (std::set<std::string>{"a.txt", "b.qmx", ".hidden", "dangling"}));
}

TEST_F(QMFileSysObjIteratorTest, EmptyFolderStartsAtTheEnd) {
    const QMDirectory empty = IteratedDirectoryAt(Root() + "/Empty");
    EXPECT_TRUE(*empty.MakeIterator(true) == *empty.MakeEmptyIterator());
    EXPECT_EQ(empty.MakeIterator(true)->GetCurrent(), nullptr);
}

TEST_F(QMFileSysObjIteratorTest, IteratorsOfDifferentFolderObjectsNeverMatch) {
    const QMDirectory one = IteratedDirectoryAt(Root()), other = IteratedDirectoryAt(Root());
    EXPECT_FALSE(*one.MakeIterator(false) == *other.MakeIterator(false));
    EXPECT_TRUE(*one.MakeIterator(false) == *one.MakeIterator(false));
    EXPECT_FALSE(*one.MakeEmptyIterator() == *other.MakeEmptyIterator());
}

TEST_F(QMFileSysObjIteratorTest, NextOnAnEndedIteratorChangesNothing) {
    const QMDirectory folder = IteratedDirectoryAt(Root() + "/S/T");
    auto it = folder.MakeIterator(true);
    it->Next();
    EXPECT_TRUE(*it == *folder.MakeEmptyIterator());
    it->Next();
    EXPECT_TRUE(*it == *folder.MakeEmptyIterator());
}

TEST_F(QMFileSysObjIteratorTest, SkipFolderContinuesInTheParent) {
    const QMDirectory root = IteratedDirectoryAt(Root());
    const auto end = root.MakeEmptyIterator();
    std::vector<std::string> names;
    // The loop header has no step, since the body chooses between Next and SkipFolder. Direct
    // entries of the root have depth 1 and those of S have depth 2.
    for (auto it = root.MakeIterator(true); *it != *end;) {
        const auto entry = it->GetCurrent();
        names.push_back(entry->GetName());
        // Leave S as soon as the listing is inside it (the only folder
        // below the root with entries that the listing enters).
        if (it->GetDepth() == 2)
            it->SkipFolder();
        else
            it->Next();
    }
    // One entry of S was seen, and nothing below S's first entry.
    const auto count = [&](const std::string& name) { return std::count(names.begin(), names.end(), name); };
    EXPECT_EQ(count("S"), 1);
    // Which entry of S comes first depends on the file system, so only the sum is fixed.
    EXPECT_EQ(count("c.txt") + count("T") + count("up"), 1);
    // This holds even if T comes first: SkipFolder then leaves S instead of entering T.
    EXPECT_EQ(count("d.txt"), 0);
    EXPECT_EQ(count("a.txt"), 1);
    EXPECT_EQ(count("Empty"), 1);
}

TEST_F(QMFileSysObjIteratorTest, UnreadableFoldersRaiseFileExceptions) {
    EXPECT_THROW(IteratedDirectoryAt(Root() + "/missing").MakeIterator(false), QMFileException);
    EXPECT_THROW(IteratedDirectoryAt(Root() + "/a.txt").MakeIterator(false), QMFileException);

    // A folder that disappears before the listing reaches into it.
    const QMDirectory root = IteratedDirectoryAt(Root() + "/S");
    auto it = root.MakeIterator(true);
    while (it->GetCurrent() && it->GetCurrent()->GetName() != "T") it->Next();
    ASSERT_NE(it->GetCurrent(), nullptr);
    // T is the current entry but has not been entered yet, so the failure shows up in the step
    // that would enter it.
    fs::remove_all(fTemp.Path() / "S" / "T");
    EXPECT_THROW(it->Next(), QMFileException);
}

TEST_F(QMFileSysObjIteratorTest, FindFileByPattern) {
    const std::string folder = Root() + "/S/T/";
    qmtest::WriteFile(fTemp.Path() / "S" / "T" / "e.txt", "e");
    qmtest::WriteFile(fTemp.Path() / "S" / "T" / "f.rtf", "f");
    // Matches are numbered from 0 in an order the test doesn't assume; a set hides the order, and
    // would shrink to one name if both numbers gave the same file.
    const std::set<std::string> found{FindFileByPattern(folder, "txt", 0), FindFileByPattern(folder, "txt", 1)};
    EXPECT_EQ(found, (std::set<std::string>{"d.txt", "e.txt"}));
    // Only two names end in txt, so number 2 is past the last match and gives an empty string, as
    // do an unknown extension, a missing folder and an overlong pattern.
    EXPECT_EQ(FindFileByPattern(folder, "txt", 2), "");
    EXPECT_EQ(FindFileByPattern(folder, "rtf", 0), "f.rtf");
    EXPECT_EQ(FindFileByPattern(folder, "pdf", 0), "");
    EXPECT_EQ(FindFileByPattern(Root() + "/missing/", "txt", 0), "");
    EXPECT_EQ(FindFileByPattern(folder, std::string(5000, 't'), 0), "");
}
