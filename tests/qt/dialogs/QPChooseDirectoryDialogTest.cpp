// The Qt folder chooser and old-format warning, shown for real as modal
// dialogs; a timer plays the user.

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "QMAlert.h"
#include "QMDirectoryFactory.h"
#include "QMFileSystemFactory.h"
#include "QMTestSupport.h"
#include "QPChooseDirectoryDialog.h"
#include "QPDeprecatedFileWarningDlg.h"
#include "QPFileSystemFactory.h"
#include "QPQuillmateDirectoryFactory.h"

namespace {

// Runs `act` on the modal dialog of type T once it is up.
template <class T>
class User {
public:
    // Looks again every 5 ms, because the dialog may not be up at the first tick. Ticks that find
    // no modal widget, one of another type or one still hidden are passed over. The object must be
    // made before the dialog's Run() and outlive it, since Run() blocks and the handler uses
    // `this`.
    explicit User(std::function<void(T&)> act) : fAct(std::move(act)) {
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // Stopped before acting, because the action may run events of its own and another tick
            // would then act on the dialog a second time.
            fTimer.stop();
            fAct(*dialog);
        });
        fTimer.start(5);
    }

private:
    QTimer fTimer;
    std::function<void(T&)> fAct;
};

class QtDialogs : public testing::Test {
protected:
    void SetUp() override {
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        QMDirectoryFactory::SetInstance(new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", "/tmp"));
    }
    void TearDown() override {
        QMDirectoryFactory::DestroyInstance();
        QMFileSystemFactory::DestroyInstance();
    }
    QMDirectory Folder(const std::string& path) {
        return QMDirectory(QMDirectoryFactory::Instance()->MakeDirectorySpec(path));
    }
};

TEST_F(QtDialogs, TheChooserStartsAtItsFolderAndHandsBackTheOneAccepted) {
    qmtest::TempDir start;
    qmtest::TempDir chosen;
    QString shownAt;
    QString caption;
    User<QFileDialog> user([&](QFileDialog& dialog) {
        shownAt = dialog.directory().absolutePath();
        caption = dialog.windowTitle();
        dialog.selectFile(QString::fromStdString(chosen.Path().string()));
        // QFileDialog declares accept() protected, but it is public in QDialog. The call is
        // virtual, so QFileDialog's own version still runs and takes the selected folder.
        static_cast<QDialog&>(dialog).accept();  // as the Choose button does
    });
    QPChooseDirectoryDialog dialog(Folder(start.Folder()), "Backup directory:");
    // Run() answers 0 when a folder was accepted and 1 when the chooser was cancelled.
    ASSERT_EQ(dialog.Run(), 0);
    // Qt's absolutePath() has no slash at the end, so it is compared with Path(); the result
    // further down is compared with Folder().
    EXPECT_EQ(shownAt.toStdString(), start.Path().string());
    EXPECT_EQ(caption.toStdString(), "Backup directory:");
    // Starts as another folder than the chosen one, so the check shows that GetDirectory replaced
    // it. After a cancel the same call must leave it as it was.
    QMDirectory target = Folder("/tmp/");
    EXPECT_EQ(dialog.GetDirectory(target).GetPath(), chosen.Folder());
}

TEST_F(QtDialogs, ACancelledChooserLeavesTheTargetAlone) {
    User<QFileDialog> user([](QFileDialog& dialog) { dialog.reject(); });
    QPChooseDirectoryDialog dialog(Folder("/tmp/"), "Backup directory:");
    EXPECT_EQ(dialog.Run(), 1);
    QMDirectory target = Folder("/tmp/");
    EXPECT_EQ(dialog.GetDirectory(target).GetPath(), "/tmp/");
}

TEST_F(QtDialogs, TheWarningShowsItsTextsAndKeepsTheCheckBox) {
    QString text;
    QString caption;
    User<QMessageBox> user([&](QMessageBox& box) {
        text = box.text();
        caption = box.windowTitle();
        // Ticked before OK is clicked, since the click ends the box and the dialog must keep the
        // state for GetDontShowAgain().
        box.checkBox()->setChecked(true);
        box.button(QMessageBox::Ok)->click();
    });
    // The bytes 93 and 94 are the curly quotes of Windows-1252 and not valid UTF-8 by themselves.
    // The box must show them as U+201C and U+201D, so the text has to be converted from that code
    // page on its way to Qt.
    QPDeprecatedFileWarningDlg dialog("Please be aware \x93new\x94", "Opening Previous File Format Version");
    EXPECT_EQ(dialog.Run(), kQMAlertYes);
    EXPECT_TRUE(dialog.GetDontShowAgain());
    EXPECT_EQ(text, QString::fromUtf8("Please be aware \u201Cnew\u201D"));
    EXPECT_EQ(caption.toStdString(), "Opening Previous File Format Version");
}

}  // namespace
