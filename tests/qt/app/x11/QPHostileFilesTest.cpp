// Files that no reader could take, and files written to hurt, through the
// program's own open path (QPDocumentWindows::OpenFile, which File > Open,
// the command line and a later start's hand-over all use): what is no
// file, or too large, is refused at once saying what it is; values past
// what they can mean open kept within it; and what opens is what saves.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "QMDocumentFileCheck.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMLockedPageMgr.h"
#include "QMParagraphDesc.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

// Should a reader wait on the pipe after all, a writer comes along after a
// while and goes again, so that the reader sees an empty file and the
// test fails instead of hanging.
class PipeUnblocker {
public:
    explicit PipeUnblocker(fs::path pipe)
        : fThread([this, pipe] {
              for (int waited = 0; waited < 3000 && !fStop; waited += 50)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              while (!fStop) {
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~PipeUnblocker() {
        fStop = true;
        fThread.join();
    }

private:
    std::atomic<bool> fStop{false};
    std::thread fThread;
};

class QPHostileFilesTest : public ProgramWithAlertsTest {
protected:
    std::string Refusal(const std::string& name, const std::string& reason) {
        return name + QPDocumentWindowTexts::kCouldNotOpen + reason + ".";
    }

    TempDir folder;
};

TEST_F(QPHostileFilesTest, WhatNoReaderCouldTakeIsRefusedAtOnceSayingWhatItIs) {
    const fs::path pipe = folder.Path() / "Pipe.qmx";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const PipeUnblocker unblocker(pipe);
    const fs::path loop = folder.Path() / "Loop.qmx";
    fs::create_symlink(folder.Path() / "Round.qmx", loop);
    fs::create_symlink(loop, folder.Path() / "Round.qmx");
    const fs::path huge = folder.Path() / "Huge.qmx";
    WriteFile(huge, "<?xml version=\"1.0\"?>\n<Quillmate DocumentType=\"Script\" Version=\"2\">");
    fs::resize_file(huge, uintmax_t(2) * 1024 * 1024 * 1024 - 1000);  // sparse: no disk space
    fs::create_directory(folder.Path() / "Drafts.qmx");
    using namespace QMDocumentFileTexts;
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {pipe, kPipe},
        {folder.Path() / "Drafts.qmx", kFolder},
        {"/dev/zero", kDevice},
        {loop, kLinkLoop},
        {huge, std::string(kTooLargeStart) + "2.0 GB" + kTooLargeMiddle + "64 MB" + kTooLargeEnd},
        {folder.Path() / "Gone.qmx", kMissing},
    };
    for (const auto& c : cases) {
        alerts->alerts.clear();
        EXPECT_EQ(Windows().OpenFile(c.path.string()), nullptr) << c.path;
        EXPECT_EQ(alerts->alerts, std::vector<std::string>{Refusal(c.path.filename().string(), c.reason)});
        EXPECT_EQ(Frames(), 0) << c.path;
    }
}

TEST_F(QPHostileFilesTest, ADeepLockLevelOpensWithALabelOfBoundedLength) {
    // 200 bytes that once built a label of two thousand million letters.
    QMDocument* opened = Windows().OpenFile(Fixture("fuzz/xml/lock-level-huge.qmx").string());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(alerts->alerts.empty());
    auto& script = dynamic_cast<QMSPDocument&>(*opened);
    const std::vector<QMPageRun>& runs = script.GetSPText().GetTextData().GetLockedPageMgr().GetPageRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].GetLockLevel(), QMLockedPageMgr::kMaxLockLevel);
    EXPECT_EQ(runs[0].GetLevelIndex(), QMLockedPageMgr::kMaxLevelIndex);
    EXPECT_FALSE(runs[0].GetPageNumber().empty());
    EXPECT_LE(runs[0].GetPageNumber().size(), size_t(QMLockedPageMgr::kMaxLabelLength));
}

TEST_F(QPHostileFilesTest, HugeSizesAndSpacesOpenAtTheLargestTheyCanBe) {
    QMDocument* opened = Windows().OpenFile(Fixture("fuzz/xml/huge-values.qmx").string());
    ASSERT_NE(opened, nullptr);
    auto& script = dynamic_cast<QMSPDocument&>(*opened);
    const QMElement* action = script.GetScript().GetElementList().FindByName("Action");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetFontSpec().GetSize(), kQMLargestFontSize);
    // The element's space before, in lines of its font.
    EXPECT_GT(action->GetParagraphSpec().GetSpaceBefore(), 0);
    EXPECT_LE(action->GetParagraphSpec().GetSpaceBefore(), QMParagraphSpec::kMostSpaceBefore);
    QMTxText& text = *script.GetText();
    EXPECT_EQ(ParagraphsOf(script), (std::vector<std::string>{"Big", "Spaced"}));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(0, 3)).GetSize(), kQMLargestFontSize);
    EXPECT_GT(text.GetPageCount(QMLayout::kUpdate), 0);
}

// Building an element of 200,000 attributes took the tree 17 s: no
// element of a document has more than a few dozen, and more than 1,000
// are refused as the parser meets them.
TEST_F(QPHostileFilesTest, AnElementOfTooManyAttributesIsRefused) {
    std::string attributes;
    for (int i = 0; i < 200000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
    const fs::path file = folder.Path() / "Attributes.qmx";
    WriteFile(file, "<?xml version=\"1.0\"?>\n<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">"
                    "<Content><Paragraph Type=\"Action\"" + attributes + "><Text>A</Text></Paragraph></Content>"
                    "</Quillmate>\n");
    EXPECT_EQ(Windows().OpenFile(file.string()), nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    const std::string opening = std::string("Attributes.qmx") + QPDocumentWindowTexts::kCouldNotOpen +
                                "an element has 200001 attributes, more than the 1000 a document's element may have";
    EXPECT_EQ(alerts->alerts[0].rfind(opening, 0), 0u) << alerts->alerts[0];
    EXPECT_EQ(Frames(), 0);
}

// XML 1.1 allows control characters that no XML 1.0 file, and so no save,
// can hold: they are left out on reading, so the next save loses nothing.
TEST_F(QPHostileFilesTest, AControlCharacterOfAnXML11FileIsLeftOutSoWhatOpensIsWhatSaves) {
    const fs::path file = folder.Path() / "Control.qmx";
    fs::copy_file(Fixture("fuzz/xml/control-character.qmx"), file);
    QMDocument* opened = Windows().OpenFile(file.string());
    ASSERT_NE(opened, nullptr);
    auto& script = dynamic_cast<QMSPDocument&>(*opened);
    EXPECT_EQ(ParagraphsOf(script), (std::vector<std::string>{"AB", "Tab\there"}));
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetDocument().SaveToPath(file.string()));
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMDocument* again = Windows().OpenFile(file.string());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ParagraphsOf(dynamic_cast<QMSPDocument&>(*again)), (std::vector<std::string>{"AB", "Tab\there"}));
}

}  // namespace
