/*
 * Opens and closes files through the application until a window layer binds its own
 * QMTarnbeckDocuments; Get picks between the two at each call.
 */
#include "QMTarnbeckDocuments.h"

#include "QMApp.h"
#include "QMDocument.h"
#include "QMFileSpec.h"

QMDocument* QMTarnbeckDocuments::OpenFile(const std::string& path) {
    QMApp* app = QMApp::GetApp();
    // Without an application nothing opens.
    return app ? app->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(path)) : nullptr;
}

void QMTarnbeckDocuments::CloseWithoutSaving(QMDocument& document) { document.Close(); }

QMTarnbeckDocuments& QMTarnbeckDocuments::Get() {
    if (QMTarnbeckDocuments* bound = Instance()) return *bound;
    // Not held: made once, never registered for deletion.
    static QMTarnbeckDocuments* const core = new QMTarnbeckDocuments;
    return *core;
}
