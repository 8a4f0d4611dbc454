// The list of recovery copies in the settings: what an autosave keeps of a
// titled and an untitled document (beside the backups, never over the
// writer's file), that a save or the writer's close lets go, and what a
// start may offer back: a copy older than the file it was kept for (saved
// since) is dropped, as is an entry whose copy is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>

#include "DocumentTestSupport.h"
#include "QMDirectoryFactory.h"
#include "QMFile.h"
#include "QMEvent.h"
#include "QMFakeClock.h"
#include "QMFilePlatformDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMPrefsDataStore.h"
#include "QMProcessClock.h"
#include "QMRecoveryCopies.h"
#include "QMRecoveryWriter.h"
#include "QMTestSupport.h"
#include "QPPrefsDataStore.h"
#include "QPQuillmateDirectoryFactory.h"

namespace {

namespace fs = std::filesystem;
using doctest::StringDocument;

// Polls until the condition holds (the writing thread has done its part)
// or `ms` pass.
bool WaitUntil(const std::function<bool()>& condition, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class QMRecoveryCopiesTest : public testing::Test {
protected:
    void SetUp() override {
        fPreviousFolders = QMDirectoryFactory::Instance();
        QMDirectoryFactory::SetInstance(&fFolders);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    void TearDown() override {
        QMPrefsDataStore::DestroyInstance();
        QMDirectoryFactory::SetInstance(fPreviousFolders);
    }
    StringDocument& Content(QMFilePlatformDocument& peer) { return static_cast<StringDocument&>(*peer.GetDocument()); }

    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    QPQuillmateDirectoryFactory fFolders;
    QMDirectoryFactory* fPreviousFolders = nullptr;
    qmtest::TempDir fDir;
};

TEST_F(QMRecoveryCopiesTest, TheListHoldsWhatIsKeptUntilASaveOrTheWritersCloseLetsItGo) {
    const std::string file = (fDir.Path() / "Act One.qmx").string();
    auto* titled = new QMFilePlatformDocument(std::make_unique<StringDocument>("saved"));
    ASSERT_TRUE(titled->OnSaveDocument(file));
    const std::string onDisk = qmtest::ReadFile(file);
    Content(*titled).content = "typed since";
    titled->SetModified(true);
    auto* untitled = new QMFilePlatformDocument(std::make_unique<StringDocument>("new words"));
    untitled->SetModified(true);

    QMRecoveryCopies copies;
    const std::vector<std::string> written = copies.WriteAll();
    ASSERT_EQ(written.size(), 2u);
    const std::string folder = QMRecoveryCopies::Folder();
    EXPECT_EQ(QMRecoveryCopies::LoadList(),
              (std::vector<QMRecoveryEntry>{{folder + "Recovered - Act One.qmx", file, "Act One.qmx"},
                                            {folder + "Recovered - Untitled.qmx", "", ""}}));
    EXPECT_EQ(qmtest::ReadFile(file), onDisk) << "the writer's file is not written";
    EXPECT_TRUE(titled->IsModified());
    StringDocument read;
    read.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(written[0])));
    EXPECT_EQ(read.content, "typed since");

    // Saved: its copy goes.
    ASSERT_TRUE(titled->OnSaveDocument(file));
    EXPECT_FALSE(fs::exists(written[0]));
    ASSERT_EQ(QMRecoveryCopies::LoadList().size(), 1u);
    // Closed by the writer (who chose not to save it): its copy goes too.
    copies.Forget(*untitled->GetDocument());
    EXPECT_FALSE(fs::exists(written[1]));
    EXPECT_TRUE(QMRecoveryCopies::LoadList().empty());
    titled->Close();
    untitled->Close();
}

// A script saved again and again in place (Ctrl+S, the autosave) is
// offered back under its file, never as a script that was never saved.
TEST_F(QMRecoveryCopiesTest, AScriptSavedInPlaceTwiceIsOfferedUnderItsFile) {
    const std::string file = (fDir.Path() / "Kitchen.qmx").string();
    auto* titled = new QMFilePlatformDocument(std::make_unique<StringDocument>("saved"));
    ASSERT_TRUE(titled->OnSaveDocument(file));
    for (const char* typed : {"once", "twice", "typed since"}) {
        Content(*titled).content = typed;
        titled->SetModified(true);
        if (std::string(typed) != "typed since") titled->Save();
    }
    QMRecoveryCopies copies;
    ASSERT_EQ(copies.WriteAll().size(), 1u);
    const std::vector<QMRecoveryEntry> listed = QMRecoveryCopies::LoadList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].original, file);
    const std::string offer = QMRecoveryCopies::OfferMessage(listed);
    EXPECT_NE(offer.find("Kitchen.qmx - " + file), std::string::npos) << offer;
    EXPECT_EQ(offer.find(QMRecoveryTexts::kNeverSaved), std::string::npos) << offer;
    titled->Close();
}

TEST_F(QMRecoveryCopiesTest, AStartOffersOnlyCopiesNewerThanTheirFiles) {
    const fs::path kept = fDir.Path() / "Recovered - Kept.qmx";
    const fs::path stale = fDir.Path() / "Recovered - Stale.qmx";
    const fs::path keptFile = fDir.Path() / "Kept.qmx";
    const fs::path staleFile = fDir.Path() / "Stale.qmx";
    for (const fs::path& path : {kept, stale, keptFile, staleFile}) qmtest::WriteFile(path, "x");
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(keptFile, now - std::chrono::minutes(5));
    fs::last_write_time(kept, now);
    fs::last_write_time(stale, now - std::chrono::minutes(5));
    fs::last_write_time(staleFile, now);  // saved after the copy
    const QMRecoveryEntry offered{kept.string(), keptFile.string(), "Kept.qmx"};
    const QMRecoveryEntry untitled{(fDir.Path() / "Recovered - Document.qmx").string(), "", "Document"};
    qmtest::WriteFile(untitled.copy, "x");
    for (const QMRecoveryEntry& entry : {offered, QMRecoveryEntry{stale.string(), staleFile.string(), "Stale.qmx"},
                                         QMRecoveryEntry{(fDir.Path() / "gone.qmx").string(), "", "Gone"}, untitled})
        QMRecoveryCopies::AddToList(entry);

    EXPECT_EQ(QMRecoveryCopies::Pending(), (std::vector<QMRecoveryEntry>{offered, untitled}));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(staleFile));
    EXPECT_EQ(QMRecoveryCopies::LoadList(), (std::vector<QMRecoveryEntry>{offered, untitled}));
    EXPECT_EQ(QMRecoveryCopies::OfferMessage({offered, untitled}),
              std::string(QMRecoveryTexts::kOfferStart) + "    Kept.qmx - " + keptFile.string() +
                  "\n    Document - never saved" + QMRecoveryTexts::kOfferEnd);

    QMRecoveryCopies::Discard({offered});
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(QMRecoveryCopies::LoadList(), (std::vector<QMRecoveryEntry>{untitled}));
}

// A change is kept within moments of a pause in typing, whatever the
// autosave does: no copy while the writer types, one as soon as they
// pause; typing on without a pause, a change is kept once it is 30
// seconds old. The document stays modified, and its own file untouched.
TEST_F(QMRecoveryCopiesTest, ChangesAreKeptSoonAfterAPauseAndAtLeastEveryThirtySecondsOfTyping) {
    QMFakeClock clock;
    const std::string file = (fDir.Path() / "Kitchen.qmx").string();
    auto* titled = new QMFilePlatformDocument(std::make_unique<StringDocument>("saved"));
    ASSERT_TRUE(titled->OnSaveDocument(file));
    const std::string onDisk = qmtest::ReadFile(file);
    QMRecoveryCopies copies;
    const std::string copy = QMRecoveryCopies::Folder() + "Recovered - Kitchen.qmx";
    // What the copy holds once the writing thread has written what the
    // test waits for (or as it stands after five seconds).
    const auto kept = [&](const std::function<bool(const std::string&)>& wanted) {
        std::string content;
        WaitUntil([&] {
            StringDocument read;
            if (!fs::exists(copy)) return false;
            read.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(copy)));
            content = read.content;
            return wanted(content);
        }, 5000);
        return content;
    };
    const auto type = [&](const std::string& content) {
        Content(*titled).content = content;
        titled->SetModified(true);
        QMEvent::SetLastEventClock(QMProcessClock::Now());
    };

    type("INT. KITCHEN");
    copies.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(copy)) << "no copy while the writer types";
    clock.Advance(1600);  // a pause
    copies.Tick();
    EXPECT_EQ(kept([](const std::string& content) { return content == "INT. KITCHEN"; }), "INT. KITCHEN");
    EXPECT_EQ(QMRecoveryCopies::LoadList(), (std::vector<QMRecoveryEntry>{{copy, file, "Kitchen.qmx"}}));
    EXPECT_TRUE(titled->IsModified());
    EXPECT_EQ(qmtest::ReadFile(file), onDisk);

    // Typing on, a key every half second: kept once the first change not
    // kept is thirty seconds old, not before.
    int key = 0;
    for (; key < 55; ++key) {
        type("INT. KITCHEN - " + std::to_string(key));
        clock.Advance(500);
        copies.Tick();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(kept([](const std::string&) { return true; }), "INT. KITCHEN");
    for (; key < 65; ++key) {
        type("INT. KITCHEN - " + std::to_string(key));
        clock.Advance(500);
        copies.Tick();
    }
    const std::string typingOn = kept([](const std::string& content) { return content != "INT. KITCHEN"; });
    EXPECT_TRUE(typingOn == "INT. KITCHEN - 59" || typingOn == "INT. KITCHEN - 60") << typingOn;

    // Saved: the copy goes, and a copy on its way does not bring it back.
    type("INT. KITCHEN - LATER");
    clock.Advance(1600);
    copies.Tick();
    ASSERT_TRUE(titled->OnSaveDocument(file));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(QMRecoveryCopies::LoadList().empty());
    titled->Close();
}

// Writing a copy leaves the old one or the new one whole; a copy that
// cannot be written is told, and the old file stays.
TEST(QMRecoveryWriter, ACopyIsWrittenWholeOrNotAtAll) {
    qmtest::TempDir dir;
    const std::string copy = (dir.Path() / "Recovered - Kitchen.qmx").string();
    {
        QMRecoveryWriter writer;
        writer.Put(copy, "first");
        writer.Put(copy, "second");  // waiting still: replaces the first
        writer.Flush();
        EXPECT_EQ(qmtest::ReadFile(copy), "second");
        writer.Put((dir.Path() / "gone" / "Recovered - Gone.qmx").string(), "lost");
        writer.Flush();
        const std::vector<std::string> failures = writer.TakeFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("Recovered - Gone.qmx: "), std::string::npos) << failures[0];
        writer.Put(copy, "third");
    }  // what waits is written before the writer ends
    EXPECT_EQ(qmtest::ReadFile(copy), "third");
    EXPECT_EQ(doctest::Names(dir.Path()), std::vector<std::string>{"Recovered - Kitchen.qmx"}) << "no temporary file left";
}

}  // namespace
