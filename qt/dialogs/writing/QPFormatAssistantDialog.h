#pragma once

// The Format Assistant window: a modeless window of the main frame that
// walks the active script problem by problem (QMProofreader). It shows the
// rule broken ("Rule violation:") and what to do about it ("Correction:"),
// with Fix (the default), Next, Ignore, Close and Options..., and one check
// box per rule. The problem shown is scrolled clear of the window, and Fix
// on one the writer scrolled away from brings it back into view first.
// It looks for the first problem as it opens; losing the
// focus empties the texts, and coming back shows the problem at the caret
// again. At most one such window exists: opening it again replaces it.

#include <QDialog>

#include "QMObserver.h"
#include "QMProofreader.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QPFormatAssistantDialog : public QDialog, public QMObserver {
public:
    static constexpr const char* kTitle = "Format Assistant";
    // The rules' boxes, in check order (QMProofCheck).
    static constexpr const char* kRuleTexts[kQMProofCheckCount] = {
        "An element should not be &empty", "An element should not start with a &blank space",
        "A character should have &dialogue", "A character should not have &two consecutive dialogues",
        "A character should &precede a dialogue"};

    // Opens a new window over the active script, parented to `frame` (or
    // the program's main window), deleting the one open before.
    static QPFormatAssistantDialog* Open(QWidget* frame = nullptr);
    // The window open now, or null.
    static QPFormatAssistantDialog* Current();

    explicit QPFormatAssistantDialog(QWidget* parent);
    ~QPFormatAssistantDialog() override;

    // Looks for the next problem after the caret and shows it.
    void Next();
    void FixClicked();
    void IgnoreClicked();
    void CloseClicked();
    void OptionsClicked();
    // Both texts empty, Fix and Ignore off, Next on while a document is
    // active.
    void ResetWindow();

    void Notify(const QMNotification& notification) override;

    QMProofreader& GetEngine() { return fEngine; }
    QLineEdit* fViolation = nullptr;
    QPlainTextEdit* fCorrection = nullptr;
    QPushButton* fFix = nullptr;
    QPushButton* fNext = nullptr;
    QPushButton* fIgnore = nullptr;
    QPushButton* fClose = nullptr;
    QPushButton* fOptions = nullptr;
    QCheckBox* fRules[kQMProofCheckCount] = {};

protected:
    void changeEvent(QEvent* event) override;

private:
    void RefreshControls();
    // The window's frame on the screen, which the problem shown must keep
    // clear of.
    QMRect ScreenRect() const;
    void ShowTexts(const std::string& violation);

    QMProofreader fEngine;
};
