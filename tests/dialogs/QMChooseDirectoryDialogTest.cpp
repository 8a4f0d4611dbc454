/*
 * Checks two dialog handles, the folder chooser and the old-format warning, without a window on
 * screen. A test installs a dialog factory, builds a handle, and the handle gets its working half
 * from that factory; calls such as Run and GetDirectory then end in the fake half. The fakes write
 * to one Journal owned by the fixture, which is also where a test scripts their answers. The
 * factory has to be installed before the handle is built, and the handle has to be gone before
 * deletions are counted. Two further cases run with the null factory and with no factory, where
 * the handles must still answer as if cancelled.
 */
#include "QMChooseDirectoryDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "QMAlert.h"
#include "QMDeprecatedFileWarningDlg.h"
#include "QMDialogFactory.h"
#include "QMDirectoryFactory.h"
#include "QMFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"
#include "QPQuillmateDirectoryFactory.h"

namespace {

// What the fake dialogs did, shared with the test.
struct Journal {
    // Returned as it is by FakeChooser::Run, where 0 means confirmed and nonzero cancelled, so a
    // test that leaves it alone gets a cancelled chooser.
    int answer = 1;
    // Raised by the constructors of both fakes and matched by deleted in their destructors, so
    // equal counts mean that no dialog half was leaked or deleted twice.
    int made = 0;
    int deleted = 0;
    // Makes both Create methods of FakeFactory throw before they build anything, so neither made
    // nor deleted moves.
    bool failToMake = false;
    std::string chosen;
    std::string prompt;
};

class FakeChooser : public QMChooseDirectoryDialogImp {
public:
    explicit FakeChooser(Journal& journal) : fJournal(journal) { ++fJournal.made; }
    ~FakeChooser() override { ++fJournal.deleted; }
    // Overwrites the caller's object and returns a reference to that same object. The path is
    // turned into a directory on this call, so chosen must be set and the directory factory
    // installed by then.
    QMDirectory& GetDirectory(QMDirectory& target) override {
        target = QMDirectory(QMDirectoryFactory::Instance()->MakeDirectorySpec(fJournal.chosen));
        return target;
    }
    int32_t Run() override { return fJournal.answer; }

private:
    Journal& fJournal;
};

class FakeWarning : public QMDeprecatedFileWarningDlgImp {
public:
    FakeWarning(Journal& journal, const std::string& message, const std::string& caption)
        : QMDeprecatedFileWarningDlgImp(message, caption), fJournal(journal) {
        ++fJournal.made;
    }
    ~FakeWarning() override { ++fJournal.deleted; }
    int Run() override {
        // Ticks the box from inside Run, as a user would while the dialog is open, so a test can
        // check that the handle still reports it afterwards.
        SetDontShowAgain(true);
        return kQMAlertYes;
    }

private:
    Journal& fJournal;
};

// Starts from the null factory so that only the two dialogs under test need an override. The
// prompt is copied into the journal because the fake chooser itself never receives it.
class FakeFactory : public QMNullDialogFactory {
public:
    explicit FakeFactory(Journal& journal) : fJournal(journal) {}
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory&,
                                                                            const std::string& prompt) override {
        if (fJournal.failToMake) throw std::runtime_error("no dialog");
        fJournal.prompt = prompt;
        return std::make_unique<FakeChooser>(fJournal);
    }
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) override {
        if (fJournal.failToMake) throw std::runtime_error("no dialog");
        return std::make_unique<FakeWarning>(fJournal, message, caption);
    }

private:
    Journal& fJournal;
};

class DialogHandles : public testing::Test {
protected:
    // Directories can be made only once these factories are installed, and Folder() below depends
    // on that. No dialog factory is installed here, because the tests differ in which one they
    // want, or want none.
    void SetUp() override {
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        QMDirectoryFactory::SetInstance(new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", "/tmp"));
    }
    // Takes the factories down in the reverse order of their set-up, the dialog factory first.
    // That call also runs after the test that installed no dialog factory, so it has to cope with
    // there being none.
    void TearDown() override {
        QMDialogFactory::DestroyInstance();
        QMDirectoryFactory::DestroyInstance();
        QMFileSystemFactory::DestroyInstance();
    }
    QMDirectory Folder(const std::string& path) {
        return QMDirectory(QMDirectoryFactory::Instance()->MakeDirectorySpec(path));
    }
    // Fakes and factory hold references to this member. It outlives them because TearDown destroys
    // the factory before the fixture itself goes, and googletest builds a new fixture for each
    // test, so the counts start at zero.
    Journal fJournal;
};

// Run answers false for a confirmed folder, the reverse of what its name suggests, so callers must
// read true as "stop here".
TEST_F(DialogHandles, AConfirmedFolderIsHandedBack) {
    QMDialogFactory::SetInstance(new FakeFactory(fJournal));
    qmtest::TempDir chosen;
    fJournal.answer = 0;
    fJournal.chosen = chosen.Folder();
    {
        QMChooseDirectoryDialog dialog(Folder("/tmp/"), "Backup directory:");
        ASSERT_FALSE(dialog.Run());
        QMDirectory target = Folder("/tmp/");
        // Both sides go through MakeDirectorySpec, so the comparison holds whatever form that call
        // gives a path. The target starts as /tmp/ to show that it really was replaced.
        EXPECT_EQ(dialog.GetDirectory(target).GetPath(), Folder(chosen.Folder()).GetPath());
        EXPECT_EQ(fJournal.prompt, "Backup directory:");
    }
    // Counted only after the inner block has closed, since the handle deletes its half when it
    // goes out of scope.
    EXPECT_EQ(fJournal.deleted, 1);
}

TEST_F(DialogHandles, ACancelledChooserAnswersTrue) {
    QMDialogFactory::SetInstance(new FakeFactory(fJournal));
    QMChooseDirectoryDialog dialog(Folder("/tmp/"), "My Documents directory");
    EXPECT_TRUE(dialog.Run());
}

// The target passed to GetDirectory must come back unchanged, so a caller that ignores the answer
// of Run still holds the folder it started from.
TEST_F(DialogHandles, WithoutAWindowSystemNothingIsChosen) {
    QMDialogFactory::SetInstance(new QMNullDialogFactory);
    QMChooseDirectoryDialog chooser(Folder("/tmp/"), "Backup directory:");
    EXPECT_TRUE(chooser.Run());
    QMDirectory target = Folder("/tmp/");
    EXPECT_EQ(chooser.GetDirectory(target).GetPath(), "/tmp/");

    QMDeprecatedFileWarningDlg warning("message", "caption");
    EXPECT_EQ(warning.Run(), kQMAlertCancel);
    EXPECT_FALSE(warning.GetDontShowAgain());
}

// Both handles are built and destroyed with no working half behind them, so Run and the
// destructors have to manage without one.
TEST_F(DialogHandles, WithoutAFactoryThereIsNoDialogToDelete) {
    QMChooseDirectoryDialog chooser(Folder("/tmp/"), "Backup directory:");
    EXPECT_TRUE(chooser.Run());
    QMDeprecatedFileWarningDlg warning("message", "caption");
    EXPECT_EQ(warning.Run(), kQMAlertCancel);
}

// The tick is set on the fake half during Run and read back through the handle, which shows that
// both see the same state. The caption is read from the half to show that the factory's arguments
// reached it.
TEST_F(DialogHandles, TheWarningKeepsItsCheckBoxAndGoesWithItsModel) {
    QMDialogFactory::SetInstance(new FakeFactory(fJournal));
    {
        QMDeprecatedFileWarningDlg warning("Please be aware ...", "Opening Previous File Format Version");
        EXPECT_EQ(warning.GetImp()->GetCaption(), "Opening Previous File Format Version");
        EXPECT_EQ(warning.Run(), kQMAlertYes);
        EXPECT_TRUE(warning.GetDontShowAgain());
    }
    EXPECT_EQ(fJournal.made, 1);
    EXPECT_EQ(fJournal.deleted, 1);
}

// The exception leaves through the handle's constructor, so the handle's destructor never runs. A
// deletion count of 0 shows that nothing was released that had never been made.
TEST_F(DialogHandles, AFailingFactoryReachesTheCallerAndLeavesNothingBehind) {
    QMDialogFactory::SetInstance(new FakeFactory(fJournal));
    fJournal.failToMake = true;
    EXPECT_THROW(QMChooseDirectoryDialog(Folder("/tmp/"), "x"), std::runtime_error);
    EXPECT_THROW(QMDeprecatedFileWarningDlg("m", "c"), std::runtime_error);
    EXPECT_EQ(fJournal.deleted, 0);
}

}  // namespace
