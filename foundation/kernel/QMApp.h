#pragma once

// The platform-neutral face of the one application object. The core
// reaches the application only through it: the default font name, whether
// the window uses the ribbon, the data-stream signatures, the active
// document, opening a document file, and the start-up, shut-down and idle
// steps. The program's application class derives from it.
//
// The window layer drives idle time through OnIdle: it calls it with an
// idle count of 0 at the first idle moment after every message other than
// a timer tick or a mouse move, with 1, 2, ... on the idle calls that
// follow, and keeps calling while it answers true. Main thread only.

#include <cstdint>
#include <string>

#include "QMProcessClock.h"

class QMAutoSaveMgr;
class QMDocument;
class QMFileSpec;

class QMApp {
public:
    // The first application object made becomes the program's application.
    QMApp();
    virtual ~QMApp();

    QMApp(const QMApp&) = delete;
    QMApp& operator=(const QMApp&) = delete;

    // The program's application, or null before one exists.
    static QMApp* GetApp();

    // Called once the main window and the document templates exist; the
    // program's application runs Startup from here.
    virtual void AfterMainWindow() {}
    // Called after the start-up documents are open.
    virtual void AfterLaunch() {}
    // Called while the main window is being destroyed.
    virtual void OnMainWindowDestroy() {}

    virtual std::string GetDefaultFontName() const = 0;
    virtual bool IsRibbonInterface() const = 0;
    virtual uint32_t GetDataStreamSignature() const = 0;
    virtual uint32_t GetOlderDataStreamSignature() const = 0;

    // The core idle step: hand-offs from worker threads, then the due time
    // handlers, then every idle handler in registration order.
    virtual void DoIdle();
    // Re-reads the cached system colours.
    virtual void SystemColorsChanged();
    // The document of the active window, or null.
    virtual QMDocument* GetActiveDocument() = 0;
    // Opens the file when it exists; null without asking the platform when
    // it does not.
    virtual QMDocument* OpenDocument(const QMFileSpec& file);

    // Throws away the document's changes by reading its file again: what
    // was read takes the document's place, and the document is closed only
    // once its file has been read, so a file that cannot be read any more
    // leaves the document as it was (the writer is told why). The document
    // read, or null. Nothing happens without a platform to show it on.
    virtual QMDocument* RevertDocument(QMDocument&) { return nullptr; }

    // The start-up and shut-down steps; the program's application adds its
    // own (the font substitution table, the autosave manager).
    virtual void OnStartup();
    virtual void OnShutdown();
    // The platform opens the file; null when that failed.
    virtual QMDocument* OpenDocumentFile(const QMFileSpec& file) = 0;
    // Offers a closed document's file to the recent-file list; the list
    // takes only a file that exists. No list by default.
    virtual void AddToRecentFileList(const QMFileSpec&) {}

    // Runs OnStartup unless started; the application counts as started only
    // when OnStartup returned.
    void Startup();
    // Runs OnShutdown if started, and only then.
    void Shutdown();
    bool IsStarted() const { return fStarted; }

    // One idle call of the event loop (see above). Answers whether the loop
    // should call again.
    bool OnIdle(int32_t idleCount);

    // The autosave manager, which the program's application owns while it
    // is started; null otherwise.
    virtual QMAutoSaveMgr* GetAutoSaveMgr() const { return nullptr; }

private:
    bool fStarted = false;
    QMClockValue fIdleStart = 0;
};
