// The list of recovery copies in the settings: what an autosave keeps of a
// titled and an untitled document (beside the backups, never over the
// writer's file), that a save or the writer's close lets go, and what a
// start may offer back: a copy older than the file it was kept for (saved
// since) is dropped, as is an entry whose copy is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "DocumentTestSupport.h"
#include "QMDirectoryFactory.h"
#include "QMFile.h"
#include "QMFilePlatformDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMPrefsDataStore.h"
#include "QMRecoveryCopies.h"
#include "QMTestSupport.h"
#include "QPPrefsDataStore.h"
#include "QPQuillmateDirectoryFactory.h"

namespace {

namespace fs = std::filesystem;
using doctest::StringDocument;

// Checks the recovery list against real files in a temporary folder. One test drives live
// documents: WriteAll writes the copies and their entries, and a save or Forget takes both away
// again. The other plants entries with AddToList, sets the file times by hand and lets Pending
// sort them out. Both read the outcome through the static LoadList, so the state they share is the
// settings store that SetUp installs.
class QMRecoveryCopiesTest : public testing::Test {
protected:
    void SetUp() override {
        // The old factory is noted before it is replaced, since TearDown must put it back:
        // fFolders dies with the fixture and the global pointer would dangle.
        fPreviousFolders = QMDirectoryFactory::Instance();
        QMDirectoryFactory::SetInstance(&fFolders);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    void TearDown() override {
        QMPrefsDataStore::DestroyInstance();
        QMDirectoryFactory::SetInstance(fPreviousFolders);
    }
    // The unchecked cast holds only because the tests build each peer around a StringDocument.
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
    // The text in memory now differs from the file, so the checks below can tell which of the two
    // the copy was made from.
    Content(*titled).content = "typed since";
    titled->SetModified(true);
    auto* untitled = new QMFilePlatformDocument(std::make_unique<StringDocument>("new words"));
    untitled->SetModified(true);

    QMRecoveryCopies copies;
    const std::vector<std::string> written = copies.WriteAll();
    ASSERT_EQ(written.size(), 2u);
    const std::string folder = QMRecoveryCopies::Folder();
    // An entry is copy, file, title. The untitled document has neither file nor title, yet its
    // copy still gets a name, "Untitled".
    EXPECT_EQ(QMRecoveryCopies::LoadList(),
              (std::vector<QMRecoveryEntry>{{folder + "Recovered - Act One.qmx", file, "Act One.qmx"},
                                            {folder + "Recovered - Untitled.qmx", "", ""}}));
    EXPECT_EQ(qmtest::ReadFile(file), onDisk) << "the writer's file is not written";
    EXPECT_TRUE(titled->IsModified());
    StringDocument read;
    // The copy is read back as a document, which shows it can be opened and is more than a file of
    // the right name. Index 0 is the titled document, the first one created.
    read.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(written[0])));
    EXPECT_EQ(read.content, "typed since");

    // Saved: its copy goes.
    ASSERT_TRUE(titled->OnSaveDocument(file));
    // Nothing was called on copies in between; the save alone removed the copy and its entry.
    EXPECT_FALSE(fs::exists(written[0]));
    ASSERT_EQ(QMRecoveryCopies::LoadList().size(), 1u);
    // Closed by the writer (who chose not to save it): its copy goes too.
    copies.Forget(*untitled->GetDocument());
    EXPECT_FALSE(fs::exists(written[1]));
    EXPECT_TRUE(QMRecoveryCopies::LoadList().empty());
    titled->Close();
    untitled->Close();
}

TEST_F(QMRecoveryCopiesTest, AStartOffersOnlyCopiesNewerThanTheirFiles) {
    const fs::path kept = fDir.Path() / "Recovered - Kept.qmx";
    const fs::path stale = fDir.Path() / "Recovered - Stale.qmx";
    const fs::path keptFile = fDir.Path() / "Kept.qmx";
    const fs::path staleFile = fDir.Path() / "Stale.qmx";
    for (const fs::path& path : {kept, stale, keptFile, staleFile}) qmtest::WriteFile(path, "x");
    const auto now = fs::file_time_type::clock::now();
    // Times are set by hand because files written one after another could carry almost equal ones.
    // Here the copy is five minutes newer than its file, and the stale pair below is the reverse.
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

    // Of the four entries two remain, in their order: the stale copy and the missing one drop out,
    // while the untitled copy has no file to be compared with.
    EXPECT_EQ(QMRecoveryCopies::Pending(), (std::vector<QMRecoveryEntry>{offered, untitled}));
    // Pending also cleans up: it deletes the outdated copy and shortens the stored list, but
    // leaves the writer's file alone.
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(staleFile));
    EXPECT_EQ(QMRecoveryCopies::LoadList(), (std::vector<QMRecoveryEntry>{offered, untitled}));
    // Entries are separated by a line break with none after the last, and an empty file path reads
    // "never saved".
    EXPECT_EQ(QMRecoveryCopies::OfferMessage({offered, untitled}),
              std::string(QMRecoveryTexts::kOfferStart) + "    Kept.qmx - " + keptFile.string() +
                  "\n    Document - never saved" + QMRecoveryTexts::kOfferEnd);

    // Discard removes the copy and the entry of what it is given, and nothing else from the list.
    QMRecoveryCopies::Discard({offered});
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(QMRecoveryCopies::LoadList(), (std::vector<QMRecoveryEntry>{untitled}));
}

}  // namespace
