// After an unexpected error the writer's documents go to recovery copies
// beside their files, never over them; and the "Error!" box says what
// each of its buttons does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentTestSupport.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMFilePlatformDocument.h"
#include "QMTestSupport.h"
#include "QMUnhandledError.h"

namespace {

namespace fs = std::filesystem;

// The mark goes between the name and its extension. Once "Act One (recovered).qms" exists the next
// name tried is numbered from 2, so an older recovery copy is kept.
TEST(QMUnhandledError, ACopyGoesBesideTheFileUnderAFreeName) {
    qmtest::TempDir folder;
    const std::string act = (folder.Path() / "Act One.qms").string();
    EXPECT_EQ(QMUnhandledError::RecoveryCopyPath(act), (folder.Path() / "Act One (recovered).qms").string());
    qmtest::WriteFile(folder.Path() / "Act One (recovered).qms", "older copy");
    EXPECT_EQ(QMUnhandledError::RecoveryCopyPath(act), (folder.Path() / "Act One (recovered 2).qms").string());
}

TEST(QMUnhandledError, RecoveryCopiesGoBesideTheFilesAndNeverOverThem) {
    doctest::DocumentEnvironment environment;
    qmtest::TempDir folder;
    const fs::path act = folder.Path() / "Act One.qms";
    auto* saved = new QMFilePlatformDocument(std::make_unique<doctest::StringDocument>("FADE IN:"));
    // Saving gives this document a path, and its copy goes beside that file. The untitled one
    // below has none, so its copy goes into the folder passed to WriteRecoveryCopies.
    ASSERT_TRUE(saved->OnSaveDocument(act.string()));
    const std::string onDisk = qmtest::ReadFile(act);
    // Changes the document in memory only. From here the file and the document differ, so the test
    // can tell a copy of the current text from a copy of the old file.
    static_cast<doctest::StringDocument*>(saved->GetDocument())->content = "FADE IN: changed";
    auto* untitled = new QMFilePlatformDocument(std::make_unique<doctest::StringDocument>("A new draft"));

    const QMUnhandledError::RecoveryResult result =
        QMUnhandledError::WriteRecoveryCopies({saved->GetDocument(), untitled->GetDocument()}, folder.Folder());
    EXPECT_TRUE(result.failed.empty());
    // Must hold before written[0] and written[1] are used below. The paths come in the order the
    // documents were given; the saved one keeps its extension and the untitled one gets .qmx.
    ASSERT_EQ(result.written, (std::vector<std::string>{(folder.Path() / "Act One (recovered).qms").string(),
                                                        folder.Folder() + "Untitled (recovered).qmx"}));
    EXPECT_EQ(qmtest::ReadFile(act), onDisk) << "the document's own file is untouched";
    // Each copy holds its document as a save would write it.
    doctest::StringDocument read;
    // The same document reads both copies, so the second read must replace the first text and not
    // add to it.
    read.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(result.written[0])));
    EXPECT_EQ(read.content, "FADE IN: changed");
    read.ReadFromFile(QMFile(QMFileSpec::QMFileSpecFromPath(result.written[1])));
    EXPECT_EQ(read.content, "A new draft");
    saved->Close();
    untitled->Close();
}

TEST(QMUnhandledError, ACopyThatCannotBeWrittenIsReported) {
    doctest::DocumentEnvironment environment;
    auto* untitled = new QMFilePlatformDocument(std::make_unique<doctest::StringDocument>("A new draft"));
    // With no path of its own the document can only go to this folder, which does not exist. The
    // failure comes back in the result, one entry for the document, instead of as an exception.
    const auto result = QMUnhandledError::WriteRecoveryCopies({untitled->GetDocument()}, "/nonexistent folder/");
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.failed.size(), 1u);
    untitled->Close();
}

TEST(QMUnhandledError, TheBoxSaysWhatHappenedAndWhatEachButtonDoes) {
    // The three arguments fill the type, error and while lines in that order, each after a tab;
    // the rest of the text is fixed.
    const std::string message = QMUnhandledError::Message("std::runtime_error", "the disk went away", "running command 57603");
    EXPECT_EQ(message,
              "An unhandled error occurred in Quillmate.\n\ntype\tstd::runtime_error\nerror\tthe disk went away\n"
              "while\trunning command 57603\n\nSelect:\nAbort \tto terminate the program;\n"
              "Retry \tto let Quillmate attempt to handle the error; or\nIgnore \tto do nothing.\n\n"
              "If you choose Abort, you'll have a chance to save modified documents first.");
}

}  // namespace
