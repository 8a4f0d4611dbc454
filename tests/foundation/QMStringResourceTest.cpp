#include "QMStringResource.h"

#include "QMException.h"
#include "QMLog.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "QMStringResourceMgr.h"
#include "QPStringResourceFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers a factory for one test and removes it again.
class ScopedFactory {
public:
    explicit ScopedFactory(QMStringResourceFactory* factory) { QMStringResourceFactory::SetInstance(factory); }
    ~ScopedFactory() { QMStringResourceFactory::DestroyInstance(); }
};

TEST(QMStringResource, WithoutTheTableFileTheProgramsOwnTextsServe) {
    ScopedFactory factory(new QPStringResourceFactory(qmtest::TempDir().Path() / "NumberedStrings.txt"));
    EXPECT_EQ(QMStringResource(230).GetString(), "Avid Script-Based Editing (*.txt)|*.txt|");
    EXPECT_EQ(QMStringResource(176).GetString(),
              "Quillmate has reached the end of your script.\nDo you want to continue from the beginning?");
    EXPECT_EQ(QMStringResource(1).GetString(), "");
}

TEST(QMStringResource, ATableFileReplacesTheProgramsTexts) {
    std::vector<std::string> log;
    const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
    ScopedFactory factory(new QPStringResourceFactory(qmtest::Fixture("numbered-strings.txt")));
    EXPECT_EQ(QMStringResource(230).GetString(), "Montage (*.txt)|*.txt|");
    QMLog::SetSink(old);
    // UTF-8 in the file, the program's code page in memory.
    EXPECT_EQ(QMStringResource(7).GetString(), "Tab\there \\ \x93quoted\x94");
    EXPECT_EQ(QMStringResource(227).GetString(), "");  // not in this table
    EXPECT_EQ(log.size(), 3u);                           // the three malformed lines
}

TEST(QMStringResource, CopiesShareTheirTextObject) {
    ScopedFactory factory(new QPStringResourceFactory(qmtest::Fixture("numbered-strings.txt")));
    const QMStringResource a(230);
    const QMStringResource b = a;
    EXPECT_EQ(b.GetString(), a.GetString());
    // The copy outlives the handle it was made from.
    auto first = std::make_unique<QMStringResource>(230);
    const QMStringResource copy = *first;
    first.reset();
    EXPECT_EQ(copy.GetString(), "Montage (*.txt)|*.txt|");
    EXPECT_EQ(QMStringResource(230).GetString(), copy.GetString());
}

TEST(QMStringResource, WithoutAFactoryItSaysSo) {
    EXPECT_THROW(QMStringResource(230), QMException);
}

TEST(QMStringResource, FindAnswersNothingWithoutAFactoryAndTheTextWithOne) {
    EXPECT_EQ(QMStringResource::Find(230), std::nullopt);
    EXPECT_EQ(QMStringResource::TextOr(230, "built in"), "built in");
    ScopedFactory factory(new QPStringResourceFactory(qmtest::Fixture("numbered-strings.txt")));
    EXPECT_EQ(QMStringResource::Find(230), "Montage (*.txt)|*.txt|");
    EXPECT_EQ(QMStringResource::Find(227), "");  // set up, but no text for the number
    EXPECT_EQ(QMStringResource::TextOr(230, "built in"), "Montage (*.txt)|*.txt|");
    EXPECT_EQ(QMStringResource::TextOr(227, "built in"), "built in");
}

}  // namespace

namespace {

// The program's data folder, as the directory factory names it.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const std::filesystem::path& data) {
        QMDirectoryFactory::SetInstance(new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", data.string()));
        QMStringResourceMgr::ResetInstance();
    }
    ~ScopedDataFolder() {
        QMDirectoryFactory::DestroyInstance();
        QMStringResourceMgr::ResetInstance();
    }
};

TEST(QMStringResourceMgrInstance, ReadsTheResourcesFolderOfTheDataFolder) {
    ScopedDataFolder data(qmtest::Fixture("datafolder"));
    EXPECT_EQ(QMStringResourceID({"Core", 0}).GetResourceString(), "zero");
    // The whole entry, or the part before its NUL byte.
    EXPECT_EQ(QMStringResourceMgr::GetString({"Core", 1}), std::string("ab\0cd", 5));
    EXPECT_EQ(MakeResourceString({"Core", 1}), "ab");
    EXPECT_EQ(MakeResourceString({"Core", 2}), "");
    // The forms that answer nothing where the lists cannot be read give the
    // same texts where they can.
    EXPECT_EQ(QMStringResourceMgr::TryGetString({"Core", 1}), std::string("ab\0cd", 5));
    EXPECT_EQ(TryMakeResourceString({"Core", 1}), "ab");
}

TEST(QMStringResourceMgrInstance, WithoutAResourcesFolderEveryKeyIsEmpty) {
    qmtest::TempDir empty;
    ScopedDataFolder data(empty.Path());
    EXPECT_EQ(QMStringResourceMgr::GetString({"Core", 0}), "");
}

TEST(QMStringResourceMgrInstance, TheNumberedTableComesFromTheDataFolder) {
    ScopedDataFolder data(qmtest::Fixture("datafolder"));
    ScopedFactory factory(new QPStringResourceFactory);
    EXPECT_EQ(QMStringResource(230).GetString(), "From the data folder");
}

}  // namespace
