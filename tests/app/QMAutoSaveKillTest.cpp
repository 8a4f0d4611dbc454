// A program killed while it autosaves never leaves a broken script: a
// child process autosaves a 120-page script over and over, switching
// between two versions, and is killed (SIGKILL) at a random moment, a
// hundred times. The file is then always one of the two versions whole,
// and opens. The temporary files the killed saves leave go with the next
// save.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "DocumentTestSupport.h"
#include "GeneratedScreenplay.h"
#include "QMAutoSaveMgr.h"
#include "QMFile.h"
#include "QMFilePlatformDocument.h"
#include "QMFileSpec.h"
#include "QMTestSupport.h"
#include "QMTempFiles.h"
#include "ScriptDocumentSupport.h"

namespace {

class QMAutoSaveKillTest : public testing::Test {
protected:
    void SetUp() override {
        fPeer = new QMFilePlatformDocument(std::make_unique<QMSPDocument>());
        DefineStandardElements(Script().GetScript().GetElementList(), *Script().GetText());
        InsertParagraphs(*Script().GetText(), Script().GetScript().GetElementList(), GenerateScreenplay(120));
        fOld = doctest::Chars(Script());
        ASSERT_TRUE(fPeer->OnSaveDocument(fPath));
        Toggle();
        fNew = doctest::Chars(Script());
        Close();
    }
    void TearDown() override { Close(); }

    // Opens the file as the program does: this process then holds it.
    void Open() {
        fPeer = new QMFilePlatformDocument(std::make_unique<QMSPDocument>());
        ASSERT_TRUE(fPeer->OnOpenDocument(fPath));
        fOutside = doctest::Chars(Script()) == fNew;
    }
    void Close() {
        if (fPeer) fPeer->Close();
        fPeer = nullptr;
    }
    QMSPDocument& Script() { return static_cast<QMSPDocument&>(*fPeer->GetDocument()); }
    // Moves the first scene outside, or back in.
    void Toggle() {
        fOutside = !fOutside;
        Script().GetText()->InsertText(fOutside ? "EXT" : "INT", QMRangeSpec(0, 3), QMKeepFormat::kNo, QMRedraw::kNo);
        fPeer->SetModified(true);
    }
    // The script as a newly opened document reads it from the file.
    std::string OnDisk() {
        QMSPDocument reread;
        reread.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(fPath)));
        return doctest::Chars(reread);
    }
    int LeftoverTempFiles() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(fDir.Path()))
            count += QMTempFiles::IsTempName(entry.path().filename().string());
        return count;
    }
    static long MicrosSince(std::chrono::steady_clock::time_point start) {
        return long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                        .count());
    }

    doctest::DocumentEnvironment fEnvironment;
    doctest::RecordingDialogs fDialogs;
    doctest::Engine fEngine;
    qmtest::TempDir fDir;
    std::string fPath = (fDir.Path() / "Pilot.qmx").string();
    QMFilePlatformDocument* fPeer = nullptr;
    bool fOutside = false;
    std::string fOld, fNew;
};

TEST_F(QMAutoSaveKillTest, AKilledAutosaveLeavesTheOldOrTheNewScriptWhole) {
    QMAutoSaveMgr manager;
    manager.SetAskBeforeAutosave(false);
    // How long an autosave of the script takes.
    Open();
    const auto start = std::chrono::steady_clock::now();
    Toggle();
    ASSERT_TRUE(manager.AutoSaveAll());
    const long saveMicros = MicrosSince(start);
    ASSERT_TRUE(OnDisk() == fNew);
    Close();

    std::mt19937 random(20261215);
    // Kills land anywhere in the child's first few autosaves.
    std::uniform_int_distribution<long> moment(0, 3 * saveMicros);
    std::map<std::string, std::string> opened;  // file bytes -> the script they open as
    int killedMidSave = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE(run);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Open();
            // Opened: the clock for the kill starts now.
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            for (;;) {
                Toggle();
                manager.AutoSaveAll();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        const bool childOpened = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (childOpened) ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(childOpened && WIFSIGNALED(status));
        // Each distinct file is opened once: the same bytes open the same.
        auto [known, added] = opened.try_emplace(qmtest::ReadFile(fPath));
        if (added) known->second = OnDisk();
        ASSERT_TRUE(known->second == fOld || known->second == fNew)
            << "a script of " << known->second.size() << " characters";
        killedMidSave += LeftoverTempFiles() > 0;
    }
    RecordProperty("killed mid-save", killedMidSave);
    RecordProperty("files seen", int(opened.size()));
    // The next save clears what the killed saves left.
    Open();
    Toggle();
    ASSERT_TRUE(manager.AutoSaveAll());
    EXPECT_EQ(LeftoverTempFiles(), 0);
    EXPECT_TRUE(OnDisk() == doctest::Chars(Script()));
    EXPECT_TRUE(fDialogs.alerts.empty()) << fDialogs.alerts.front();
}

}  // namespace
