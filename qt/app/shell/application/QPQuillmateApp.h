#pragma once

// The application object of the running program: the core application
// (QMQuillmateApp) with what only the window layer can do. Run takes the
// program from its bound services to its end:
//
//   1. the main frame is made (a failure ends the start-up with a message);
//   2. the core's start-up steps (AfterMainWindow);
//   3. what a program that did not end normally kept of unsaved changes
//      is offered back (OfferRecoveredDocuments);
//   4. the documents of the command line, or the start-up documents (the
//      last session's, else a new script unless documents came back in 3);
//   5. AfterLaunch;
//   6. the window is shown where it was last closed;
//   7. the writer's stored keyboard shortcuts replace the standard ones;
//   8. the documents folder becomes the current folder;
//
// then the event loop runs until the main window closes. A later start of
// the program hands its file over to this one (QPSingleInstance), which
// opens it and comes to the front.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "QMQuillmateApp.h"

class QMStartup;
class QMStartupBindings;
class QPCommandLineInfo;
class QPMainFrame;
class QPSingleInstance;

class QPQuillmateApp : public QMQuillmateApp {
public:
    QPQuillmateApp();
    ~QPQuillmateApp() override;

    // The program's application object, or null.
    static QPQuillmateApp* Get();

    // The start-up, the event loop and its exit code. `instance` (may be
    // null) is the running copy's socket, whose requests are taken from
    // the moment the window exists.
    int Run(const QPCommandLineInfo& commandLine, QPSingleInstance* instance);
    // Steps 1 to 8; false when the program cannot go on.
    bool InitInstance(const QPCommandLineInfo& commandLine, QPSingleInstance* instance);

    QPMainFrame* GetMainFrame() const { return fFrame.get(); }

    // What a later start of the program asks: the file to open (none when
    // empty), and this copy to come to the front.
    void TakeHandOver(const std::string& path);

    // The document of the active script window, or null.
    QMDocument* GetActiveDocument() override;
    // Every file, from the command line, a later start or the core, opens
    // here: in a script window of its own, or brought back when it is open
    // already; a file that cannot be opened (one that does not exist too)
    // is named in an alert with the cause, and null is answered.
    QMDocument* OpenDocument(const QMFileSpec& file) override;
    QMDocument* OpenDocumentFile(const QMFileSpec& file) override;
    // In the document's window's place (QPDocumentWindows::Revert).
    QMDocument* RevertDocument(QMDocument& document) override;
    // The window goes, and with it every document still open, while the
    // text engine they live on is still there.
    void OnShutdown() override;

protected:
    // Reading aloud through espeak-ng (QPTextToSpeechEngineImp).
    std::unique_ptr<QMTextToSpeechBinding> CreateSpeechBinding() override;

private:
    // The recovery copies of the last session, when it left any: Open
    // opens each (QPDocumentWindows::OpenRecovered), Later keeps them for
    // the next start, Discard deletes them. Answers how many opened.
    int OfferRecoveredDocuments();
    void OpenStartupDocuments(bool recovered);
    void LoadShortcuts();

    std::unique_ptr<QPMainFrame> fFrame;
    // The new script the start-up opened, until the first file opens.
    QPointer<QWidget> fStartupWindow;
};

// The start-up makes this application object.
void QPBindApplication(QMStartupBindings& bindings);

// The program's start-up with the window layer's bindings, up to the ready
// core: every service bound and the application object made, no window
// yet. Everything is released when the object goes.
std::unique_ptr<QMStartup> QPStartQuillmate();

// The program after its Qt application object and its single-instance
// check: the start-up with the window layer's bindings, then Run, then the
// release of everything in reverse order. Failures of the start-up throw.
int QPRunQuillmate(const QPCommandLineInfo& commandLine, QPSingleInstance* instance);
