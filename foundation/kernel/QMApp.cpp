#include "QMApp.h"

#include "QMColor.h"
#include "QMFileSpec.h"
#include "QMIdleHandler.h"
#include "QMMainThreadQueue.h"
#include "QMTimeHandler.h"
#include "QPIdleActionInvokers.h"

namespace {

QMApp* gApp = nullptr;

}  // namespace

QMApp::QMApp() {
    if (gApp == nullptr) {
        gApp = this;
    }
}

QMApp::~QMApp() {
    if (gApp == this) {
        gApp = nullptr;
    }
}

QMApp* QMApp::GetApp() { return gApp; }

void QMApp::Startup() {
    if (fStarted) {
        return;
    }
    OnStartup();
    fStarted = true;
}

void QMApp::Shutdown() {
    if (!fStarted) {
        return;
    }
    OnShutdown();
    fStarted = false;
}

// The font substitution table and the autosave manager belong to
// libraries above this one: the program's application (QMQuillmateApp)
// loads and stores them in its own steps.
void QMApp::OnStartup() {}

void QMApp::OnShutdown() {}

void QMApp::DoIdle() {
    // Results of worker threads first: they are what the writer waits for.
    QMMainThreadQueue::Drain();
    QMTimeHandler::RunDue();
    QMIdleHandler::RunAll();
}

bool QMApp::OnIdle(int32_t idleCount) {
    DoIdle();
    if (idleCount == 0) {
        fIdleStart = QMProcessClock::Now();
        QPBaseIdleActionInvoker::ResetAll();
    }
    const int32_t elapsed = QMProcessClock::Elapsed(QMProcessClock::Now(), fIdleStart);
    return QPBaseIdleActionInvoker::TickAll(elapsed < 0 ? 0 : elapsed);
}

void QMApp::SystemColorsChanged() { QMColor::RefreshSystemColors(); }

QMDocument* QMApp::OpenDocument(const QMFileSpec& file) {
    if (!file.Exists()) {
        return nullptr;
    }
    return OpenDocumentFile(file);
}
