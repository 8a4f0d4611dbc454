#include "QMFilePlatformDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "DocumentTestSupport.h"
#include "QMDataStream.h"
#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMMemObject.h"
#include "QMNumberedStringTable.h"
#include "QMStreamFactory.h"
#include "QPFileStreamImp.h"

namespace {

using doctest::Names;
using doctest::StringDocument;

// A platform document made on the heap, as the program makes them; closing
// it destroys it.
QMFilePlatformDocument* NewDocument(std::string content = {}) {
    return new QMFilePlatformDocument(std::make_unique<StringDocument>(std::move(content)));
}

std::string& ContentOf(QMFilePlatformDocument& peer) {
    return static_cast<StringDocument*>(peer.GetDocument())->content;
}

// The bytes a saved document holds: a data-stream header and the string.
std::string SavedBytes(const std::string& content) {
    QMMemObject block(0, 256);
    {
        QMODataStream out(block);
        out.WriteString(content);
    }
    return std::string(block.GetData(), block.GetLength());
}

class QMFilePlatformDocumentTest : public testing::Test {
protected:
    std::filesystem::path Target() const { return fDir.Path() / "Pilot.qmx"; }

    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    qmtest::TempDir fDir;
};

TEST_F(QMFilePlatformDocumentTest, SavingWritesTheDocumentAndClearsTheModifiedFlag) {
    auto* peer = NewDocument("FADE IN:");
    peer->SetModified(true);
    ASSERT_TRUE(peer->OnSaveDocument(Target()));
    EXPECT_EQ(qmtest::ReadFile(Target()), SavedBytes("FADE IN:"));
    EXPECT_FALSE(peer->IsModified());
    EXPECT_TRUE(peer->HasFile());
    EXPECT_EQ(peer->GetFileAccess(), QMFileAccess::kWritable);
    // Saving again replaces the file and leaves nothing else in the folder.
    ContentOf(*peer) = "FADE OUT.";
    ASSERT_TRUE(peer->OnSaveDocument(Target()));
    EXPECT_EQ(qmtest::ReadFile(Target()), SavedBytes("FADE OUT."));
    EXPECT_EQ(Names(fDir.Path()), std::vector<std::string>{"Pilot.qmx"});
    peer->Close();
}

// Save (Ctrl+S, the autosave) into the document's own file keeps that file
// the document's: held under its name, so that the next Save writes in
// place again and nothing is asked. A save that let go of the name kept
// the lock without it, and the next save took its own lock for another
// opener's.
TEST_F(QMFilePlatformDocumentTest, SavingInPlaceKeepsTheFileHeldForTheNextSave) {
    auto* peer = NewDocument("FADE IN:");
    ASSERT_TRUE(peer->OnSaveDocument(Target()));
    for (const char* typed : {"INT. KITCHEN", "INT. KITCHEN - LATER"}) {
        ContentOf(*peer) = typed;
        peer->SetModified(true);
        peer->Save();
        EXPECT_EQ(qmtest::ReadFile(Target()), SavedBytes(typed));
        EXPECT_FALSE(peer->IsModified());
        EXPECT_EQ(peer->GetFileSpec().GetPath(), Target().string());
        EXPECT_TRUE(peer->CanSaveInPlace());
    }
    EXPECT_TRUE(fDialogs.alerts.empty()) << fDialogs.alerts.front();
    // Still held: a second open is read-only.
    auto* second = NewDocument();
    ASSERT_TRUE(second->OnOpenDocument(Target()));
    EXPECT_EQ(second->GetFileAccess(), QMFileAccess::kInUse);
    second->Close();
    peer->Close();
}

TEST_F(QMFilePlatformDocumentTest, OpeningReadsTheFileAndHoldsIt) {
    qmtest::WriteFile(Target(), SavedBytes("INT. HOUSE"));
    auto* peer = NewDocument();
    ASSERT_TRUE(peer->OnOpenDocument(Target()));
    EXPECT_EQ(ContentOf(*peer), "INT. HOUSE");
    EXPECT_EQ(peer->GetPathName(), Target().string());
    EXPECT_EQ(peer->GetFileAccess(), QMFileAccess::kWritable);
    EXPECT_TRUE(fDialogs.alerts.empty());
    peer->Close();
}

TEST_F(QMFilePlatformDocumentTest, ASecondOpenInThisProcessIsReadOnlyWithTheAlert) {
    qmtest::WriteFile(Target(), SavedBytes("INT. HOUSE"));
    auto* first = NewDocument();
    ASSERT_TRUE(first->OnOpenDocument(Target()));
    auto* second = NewDocument();
    ASSERT_TRUE(second->OnOpenDocument(Target()));
    EXPECT_EQ(ContentOf(*second), "INT. HOUSE");
    EXPECT_EQ(second->GetFileAccess(), QMFileAccess::kInUse);
    EXPECT_EQ(fDialogs.alerts, std::vector<std::string>{"This file is in use. It has been opened as read-only."});

    // Its save does not replace the file under the first document.
    ContentOf(*second) = "changed";
    second->SetModified(true);
    EXPECT_FALSE(second->OnSaveDocument(Target()));
    // The in-use alert, then the Save As prompt (with its first-save warning).
    EXPECT_THAT(fDialogs.alerts, testing::Contains("Pilot.qmx is in use. Please save the file with another name."));
    EXPECT_EQ(qmtest::ReadFile(Target()), SavedBytes("INT. HOUSE"));
    EXPECT_TRUE(second->IsModified());

    // Once the first is closed, a new open holds the file again.
    first->Close();
    second->Close();
    auto* third = NewDocument();
    ASSERT_TRUE(third->OnOpenDocument(Target()));
    EXPECT_EQ(third->GetFileAccess(), QMFileAccess::kWritable);
    third->Close();
}

TEST_F(QMFilePlatformDocumentTest, AnotherProcessOpensAHeldFileReadOnly) {
    qmtest::WriteFile(Target(), SavedBytes("INT. HOUSE"));
    auto* held = NewDocument();
    ASSERT_TRUE(held->OnOpenDocument(Target()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* other = NewDocument();
        const bool opened = other->OnOpenDocument(Target());
        const bool ok = opened && other->GetFileAccess() == QMFileAccess::kInUse &&
                        ContentOf(*other) == "INT. HOUSE" && fDialogs.alerts.size() == 1;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    held->Close();
}

TEST_F(QMFilePlatformDocumentTest, ATemplateOpensWithoutKeepingItsFile) {
    qmtest::WriteFile(Target(), SavedBytes("template"));
    auto* peer = NewDocument();
    // What the reader of a template file sets.
    peer->GetDocument()->SetTemplate(true);
    ASSERT_TRUE(peer->OnOpenDocument(Target()));
    EXPECT_EQ(ContentOf(*peer), "template");
    EXPECT_EQ(peer->GetFileAccess(), QMFileAccess::kNone);
    EXPECT_FALSE(QMDocumentFileLock::IsHeldElsewhere(Target()));
    peer->Close();
}

TEST_F(QMFilePlatformDocumentTest, AFileThatIsNotADocumentDoesNotOpen) {
    qmtest::WriteFile(Target(), std::string("\xA7\xA7\xA7\xA7\xff\xff\xff\xff\x7f\xff\xff\xff", 12));
    auto* peer = NewDocument();
    EXPECT_FALSE(peer->OnOpenDocument(Target()));
    EXPECT_FALSE(peer->OnOpenDocument(fDir.Path() / "missing.qmx"));
    EXPECT_EQ(peer->GetFileAccess(), QMFileAccess::kNone);
    peer->Close();
}

// Saves over an old file that must survive the failure whole.
class SaveFailureTest : public QMFilePlatformDocumentTest {
protected:
    void ExpectOldFileIntact(const std::filesystem::path& folder, QMFilePlatformDocument& peer) {
        EXPECT_EQ(qmtest::ReadFile(folder / "Pilot.qmx"), SavedBytes("old"));
        EXPECT_EQ(Names(folder), std::vector<std::string>{"Pilot.qmx"}) << "the temporary file is removed";
        EXPECT_TRUE(peer.IsModified());
    }
};

TEST_F(SaveFailureTest, AReadOnlyFolderKeepsTheOldFile) {
    doctest::ScopedTmpfs disk("1m");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a file system here";
    const auto target = disk.Path() / "Pilot.qmx";
    qmtest::WriteFile(target, SavedBytes("old"));
    ASSERT_TRUE(disk.MakeReadOnly());
    auto* peer = NewDocument("new");
    peer->SetModified(true);
    EXPECT_FALSE(peer->OnSaveDocument(target));
    // The in-use alert, then the Save As prompt (with its first-save warning).
    EXPECT_THAT(fDialogs.alerts, testing::Contains("Pilot.qmx is in use. Please save the file with another name."));
    ExpectOldFileIntact(disk.Path(), *peer);
    peer->Close();
}

TEST_F(SaveFailureTest, AFullDiskKeepsTheOldFileAndSaysSo) {
    doctest::ScopedTmpfs disk("64k");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a file system here";
    const auto target = disk.Path() / "Pilot.qmx";
    qmtest::WriteFile(target, SavedBytes("old"));
    auto* peer = NewDocument(std::string(200 * 1024, 'x'));
    peer->AttachFile(QMFileSpec::QMFileSpecFromPath(target));
    peer->SetModified(true);
    EXPECT_THROW(peer->OnSaveDocument(target), QMDiskFullException);
    const auto& strings = QMNumberedStringTable::BuiltIn();
    EXPECT_EQ(fDialogs.alerts.back(), strings.Find(65010) + "Pilot.qmx" + strings.Find(65011));
    ExpectOldFileIntact(disk.Path(), *peer);
    peer->Close();
}

// File streams whose writes fail after `budget` bytes, or whose rename
// fails, as a full disk or a failing file system would make them.
class FailingStreamFactory : public QMStreamFactory {
public:
    enum class Failure { kWrite, kRename };
    explicit FailingStreamFactory(Failure failure) : fFailure(failure) { QMStreamFactory::SetInstance(this); }
    ~FailingStreamFactory() override { QMStreamFactory::SetInstance(nullptr); }

    std::unique_ptr<QMFileStreamImp> CreateFileStreamImp(const std::string& path) override {
        return std::make_unique<Imp>(path, fFailure);
    }

private:
    class Imp : public QPFileStreamImp {
    public:
        Imp(const std::string& path, Failure failure) : QPFileStreamImp(path), fFailure(failure) {}
        void Write(const void* data, int32_t count) override {
            if (fFailure == Failure::kWrite) throw QMDiskFullException(ENOSPC);
            QPFileStreamImp::Write(data, count);
        }
        void Close() override {
            if (fFailure != Failure::kRename || !IsOpen()) return QPFileStreamImp::Close();
            // The bytes are written; the rename is what fails.
            Discard();
            throw QMFileException(EIO);
        }

    private:
        Failure fFailure;
    };
    Failure fFailure;
};

TEST_F(SaveFailureTest, AWriteFailureInTheStreamLayerKeepsTheOldFile) {
    qmtest::WriteFile(Target(), SavedBytes("old"));
    auto* peer = NewDocument("new");
    peer->SetModified(true);
    {
        FailingStreamFactory failing(FailingStreamFactory::Failure::kWrite);
        EXPECT_THROW(peer->OnSaveDocument(Target()), QMDiskFullException);
    }
    ExpectOldFileIntact(fDir.Path(), *peer);
    peer->Close();
}

TEST_F(SaveFailureTest, AFailingRenameKeepsTheOldFileAndRaisesTheSystemsMessage) {
    qmtest::WriteFile(Target(), SavedBytes("old"));
    auto* peer = NewDocument("new");
    peer->SetModified(true);
    {
        FailingStreamFactory failing(FailingStreamFactory::Failure::kRename);
        try {
            peer->OnSaveDocument(Target());
            ADD_FAILURE() << "the save reported success";
        } catch (const QMFileException& error) {
            EXPECT_EQ(error.GetMessage(), std::strerror(EIO));
        }
    }
    ExpectOldFileIntact(fDir.Path(), *peer);
    peer->Close();
}

// A child saves ever new versions of a large document until it is killed;
// whenever that happens, the file is one whole version.
TEST_F(QMFilePlatformDocumentTest, KillingASaveLeavesTheOldOrTheNewFileWhole) {
    constexpr size_t kSize = 512 * 1024;
    auto version = [&](int n) { return std::string(kSize, static_cast<char>('a' + n % 26)); };
    qmtest::WriteFile(Target(), SavedBytes(version(0)));
    std::mt19937 random(20261214);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* peer = NewDocument();
            for (int n = 1;; ++n) {
                ContentOf(*peer) = version(n);
                peer->OnSaveDocument(Target());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        auto* reader = NewDocument();
        ASSERT_TRUE(reader->OnOpenDocument(Target())) << "round " << round;
        const std::string& content = ContentOf(*reader);
        ASSERT_EQ(content.size(), kSize) << "round " << round;
        EXPECT_EQ(content, std::string(kSize, content[0])) << "round " << round;
        reader->Close();
    }
    // Temporary files that killed saves left behind go with the next save.
    auto* last = NewDocument("done");
    ASSERT_TRUE(last->OnSaveDocument(Target()));
    EXPECT_EQ(Names(fDir.Path()), std::vector<std::string>{"Pilot.qmx"});
    last->Close();
}

// While one copy of the program keeps saving a document it holds, another
// copy keeps opening the same file: the file is never handed to both.
TEST_F(QMFilePlatformDocumentTest, AFileHeldAcrossRepeatedSavesIsNeverWritableElsewhere) {
    qmtest::WriteFile(Target(), SavedBytes("v0"));
    auto* held = NewDocument();
    ASSERT_TRUE(held->OnOpenDocument(Target()));
    ASSERT_EQ(held->GetFileAccess(), QMFileAccess::kWritable);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(done[1]);
        fcntl(done[0], F_SETFL, O_NONBLOCK);
        int writable = 0;
        char byte = 0;
        while (read(done[0], &byte, 1) < 0) {
            QMDocumentFileLock other;
            try {
                if (other.Open(Target()) == QMFileAccess::kWritable) ++writable;
            } catch (const QMFileException&) {
            }
        }
        _exit(writable == 0 ? 0 : 1);
    }
    close(done[0]);
    for (int n = 1; n <= 300; ++n) {
        ContentOf(*held) = "v" + std::to_string(n);
        ASSERT_TRUE(held->OnSaveDocument(Target())) << "save " << n;
        ASSERT_EQ(held->GetFileAccess(), QMFileAccess::kWritable) << "save " << n;
    }
    close(done[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other copy was given write access";
    held->Close();
}

}  // namespace
