#pragma once

// The window a script is written in, inside the main window's document
// area: the script's panes (QPSplitterWnd: one pane, or two stacked or
// side by side, each a text window over the script or a scene pane), over
// the window document (QPSPDocument) that it owns from its opening to
// its closing. A new window shows one pane in page view; a script read
// from a file shows the arrangement stored with it. It is a station of
// the command route: Save, Save As, Export, Close and Print are its own; the
// split and view-mode commands go to the panes; every other command goes
// to the active script pane's command chain. Print runs the script's print job: the
// print dialog (a printer, or a PDF file), then the script with its title
// page. Print Preview shows the same job's pages in Qt's preview, opened
// on the page at the top of the window.
//
// Closing a modified script asks whether to save it first: Yes saves
// (a save that does not happen keeps the window open), No closes without
// saving, Cancel keeps the window. A script whose file another running
// copy holds shows read-only: its text takes no edits.

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "QMPaneCommandFactories.h"
#include "QMScriptPaneKeyHandlers.h"
#include "QPCommandTarget.h"

class QPrinter;
class QMSPAutoSpellChecker;
class QMTextDisplay;
class QPTextDisplay;
class QMTextToSpeechPlayer;
class QMSPCommandHndlr;
class QMTxTextSpellMgr;
class QPSPDisplay;
class QPSPDocument;
class QPSplitterWnd;
class QPTxWindow;

// File > Close for a document window: closes the MDI sub-window that holds
// it, or the window itself when it stands alone.
void QPCloseDocumentWindow(QWidget& window);

class QPChildFrame : public QWidget, public QPCommandTarget {
public:
    // Takes the document; it is closed (and destroyed) with the window.
    explicit QPChildFrame(std::unique_ptr<QPSPDocument> document, QWidget* parent = nullptr);
    ~QPChildFrame() override;

    QPSPDocument& GetDocument() const { return *fDocument; }
    // The active pane's text window when it shows the script, else the
    // other pane's; a window whose panes show no script answers an empty
    // text window.
    QPTxWindow& GetTextWindow() const;
    QPSplitterWnd& GetPanes() const { return *fPanes; }
    // Whether the script shows its selection and blinks its caret.
    void SetTextActive(bool active);
    // The canonical path of the document's file; empty without one.
    std::string GetCanonicalPath() const;

    bool OnCommand(int32_t commandID) override;
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override;

    // The save question for a modified script; true when the window may
    // close.
    // The text takes edits only while the document may be saved in place
    // or has no file yet.
    void UpdateReadOnly();
    QMSPCommandHndlr& ScriptCommands();
    // The window's reader, made on the first reading-aloud command; null
    // while there is none or the program has no speech engine.
    QMTextToSpeechPlayer* GetPlayer() const { return fPlayer.get(); }
    // The note commands that show a note in the note window; false for
    // any other command.
    bool OnNoteCommand(int32_t commandID);
    void OpenNote(int32_t id);
    // The title page's window, opened once and brought forward after;
    // it closes with this window. Null when there is no document area.
    QWidget* OpenTitlePage();
    // Spell-as-you-type over the script: the checker marks misspelt words
    // in the visible text at idle time; its session serves the spelling
    // entries of the text's context menu.
    QMSPAutoSpellChecker& GetSpellChecker() const { return *fSpellChecker; }
    QMTxTextSpellMgr& GetSpellSession() const { return *fSpellSession; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The title page's window, closed while in front, gives the front back
    // to this script.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlugText();
    void Configure(QPSPDisplay& display);
    // Runs the Typefill, Macros or Reformat dialog on the script; false
    // for any other command (QPChildFrameDialogs.cpp).
    bool RunScriptDialog(int32_t commandID);
    // The reading-aloud commands and their items; false for any other.
    bool OnSpeechCommand(int32_t commandID);
    bool UpdateSpeechCommand(int32_t commandID, QMCommandUIObject& item);
    QMTextToSpeechPlayer* MakePlayer();
    // The active script pane for a view command, or null.
    QPSPDisplay* ViewCommandPane(int32_t commandID) const;
    // The view command of a display mode (0 page, 1 speed, 2 normal).
    static int32_t ViewCommandOf(int32_t mode);
    void Print();
    void ShowPrintPreview();
    // The script's print job on the printer, without the print dialog.
    void PrintOn(QPrinter& printer);
    // Starts spelling once the window shows; without a dictionary the
    // status bar says that spelling cannot be checked.
    void StartSpelling();
    // StartSpelling once the dictionaries read in the background are in,
    // looking again every kSpellingReadPollMs until then.
    void StartSpellingOnceRead();
    static constexpr int kSpellingReadPollMs = 25;
    // How long the status bar says why spelling cannot be checked.
    static constexpr int kSpellingNoticeMs = 10000;
    // The page (from 1) at the top of the text window.
    int FirstVisiblePage() const;

    QPSPDocument* fDocument = nullptr;  // owned until the window closes
    QPointer<QMdiSubWindow> fTitlePage;
    QPSplitterWnd* fPanes = nullptr;
    // Answers for a window whose panes show no script; never shown.
    QPTxWindow* fNoText = nullptr;
    bool fShown = false;
    QMScriptPaneCommandFactory fPaneCommands;
    QMSecureScriptPaneCommandFactory fReadOnlyPaneCommands;
    // Return, Tab and Typefill: the script pane's own keys.
    std::unique_ptr<QMScriptPaneKeyHandlerFactory> fScriptKeys;
    bool fReadOnly = false;
    std::shared_ptr<QMTxTextSpellMgr> fSpellSession;
    // Goes before the document and its text.
    std::unique_ptr<QMSPAutoSpellChecker> fSpellChecker;
    // Reads through its own display of the script window; both go before
    // the panes.
    std::unique_ptr<QPTextDisplay> fSpeechDisplay;
    std::unique_ptr<QMTextToSpeechPlayer> fPlayer;
    // Lets go of the speech display when the pane it reads goes; cut as
    // the window goes, before its members do.
    QMetaObject::Connection fSpeechPaneGone;
};

namespace QPChildFrameTexts {
// "Save changes to <title>?"
inline constexpr const char* kSaveQuestionStart = "Save changes to ";
inline constexpr const char* kSaveQuestionEnd = "?";
}  // namespace QPChildFrameTexts
