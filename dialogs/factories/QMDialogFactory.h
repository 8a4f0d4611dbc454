#pragma once

// The factory through which platform-neutral code asks the user something,
// tells the user something or shows progress: alerts, the input dialog,
// the question before an automatic save, the three-button question, the
// folder chooser, the old-format warning and the progress dialogs.

#include <memory>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMAlert.h"
#include "QMAskBeforeAutosaveDialog.h"
#include "QMChooseDirectoryDialogImp.h"
#include "QMDeprecatedFileWarningDlg.h"
#include "QMDialogType.h"
#include "QMInputFilter.h"
#include "QMLostLetters.h"
#include "QMProgressDialog.h"
#include "QMProgressDisplay.h"
#include "QMProgressInterface.h"

class QMDialogFactory : public QMAbstractSingleton<QMDialogFactory> {
public:
    // The button pressed (QMAlert.h). With no custom button text the alert
    // shows the button set; with either text it shows exactly two buttons,
    // the first ("Ok" when its text is empty) answering as OK does in the
    // set, the second ("Cancel" when empty) answering Cancel. A non-empty
    // detail follows the message on a line of its own (in the two-button
    // form, after two blanks).
    virtual int RunAlert(const std::string& message, const std::string& detail, int buttons,
                         const QMDialogType& type, const std::string& firstButton,
                         const std::string& secondButton) = 0;
    // Answers 1, 2 or 3 for the first, second or third button; Escape and
    // closing the window answer 2. An empty caption shows the product name.
    virtual int RunThreeButtonDialog(const std::string& caption, const std::string& message,
                                     const std::string& ignored, const std::string& firstButton,
                                     const std::string& secondButton, const std::string& thirdButton) = 0;
    // The dialog that asks for a folder, starting at `start`, under the
    // prompt. Owned by the caller.
    virtual std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory& start,
                                                                                     const std::string& prompt) = 0;
    // The warning shown when a document of an older format is opened.
    virtual std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) = 0;
    // The question before an automatic save, with the Save button's text
    // (empty: "&Save"); owned by the caller. Null where no dialog is shown
    // (the default).
    virtual std::unique_ptr<QMAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(
        const std::string& /*message*/, const std::string& /*caption*/, const std::string& /*saveText*/) {
        return nullptr;
    }
    // A determinate progress dialog under the caption (the product name
    // when empty), with a Cancel button when cancelAllowed, shown at once
    // and owned by the caller, which closes it by deleting it; it follows
    // the progress messages while it lives and is a QMProgressDialog. The
    // second flag is not used. Null where no dialog is shown (the default).
    virtual std::unique_ptr<QMProgressInterface> CreateProgressDialog(const std::string& /*caption*/,
                                                                      bool /*cancelAllowed*/, bool /*unused*/) {
        return nullptr;
    }
    // The progress shown in the status bar while a long transfer runs,
    // that a QMProgressUpdater drives; owned by the caller. Null where
    // progress is not shown (the default).
    virtual std::unique_ptr<QMProgressDisplay> CreateProgressUpdater() { return nullptr; }
    // A progress dialog with a moving bar and no known total, shown at once
    // under the caption with the text; owned by the caller. Null where no
    // dialog is shown (the default).
    virtual std::unique_ptr<QMBaseProgressDialog> CreateIndeterminateProgressDialog(const std::string& /*caption*/,
                                                                                    const std::string& /*text*/) {
        return nullptr;
    }
    // Letters that the program's text cannot keep (QMLostLetters): the
    // message, then the letters each with its stand-in, then the detail
    // (both texts in the code page); the first button (`goOn`) keeps the
    // stand-ins and answers true, the second (Cancel, and Escape) keeps
    // nothing. The default is an alert of those two buttons that names
    // each letter by its code point, as the code page cannot show it.
    virtual bool RunLostLettersQuestion(const std::string& message, const std::vector<QMLostLetters::Letter>& letters,
                                        const std::string& detail, const std::string& goOn);
    // Whether a modal window (a dialog, an alert) or a pop-up menu is up:
    // something the writer is in the middle of, which nothing they did not
    // ask for may cover. False where no window is shown (the default).
    virtual bool IsModalWindowUp() const { return false; }
    // Asks for one line of text under the prompt; the filter decides what
    // may be typed and whether the entry is accepted (an entry it refuses
    // keeps the dialog open). The default answers as Cancel does.
    virtual QMInputDialogResult RunInputDialog(const std::string& /*prompt*/, const std::string& /*caption*/,
                                               const std::string& /*text*/, const std::string& /*okButton*/,
                                               Filter& /*filter*/) {
        return QMInputDialogResult();
    }
};

// The displays of the progress updaters come from the dialog factory
// bound at the time each updater is made (none when none is bound).
class QMDialogFactoryProgressDisplays : public QMProgressDisplayFactory {
public:
    std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() override {
        QMDialogFactory* factory = QMDialogFactory::Instance();
        return factory ? factory->CreateProgressUpdater() : nullptr;
    }
};

// Registered where there is no window system to ask the user on: nothing
// is shown, and every question is answered as if the user had backed out
// of it (an alert answers Cancel, the three-button question what Escape
// gives), so that nothing goes ahead unasked.
class QMNullDialogFactory : public QMDialogFactory {
public:
    int RunAlert(const std::string&, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        return kQMAlertCancel;
    }
    int RunThreeButtonDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&) override {
        return kQMThreeButtonEscape;
    }
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory&,
                                                                            const std::string&) override;
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(
        const std::string& message, const std::string& caption) override;
};
