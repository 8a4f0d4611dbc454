#include "QPScriptNoteWindowFactory.h"

#include "QPMainFrame.h"
#include "QPOmittedSceneWindow.h"
#include "QPScriptNoteWindow.h"

bool QPScriptNoteWindowFactory::CreateScriptNoteWindow(QMSPDocument& document, int32_t noteID, const QMPoint& anchor) {
    return QPScriptNoteWindow::Open(document, noteID, QPoint(anchor.x, anchor.y), QPMainFrame::Get()) != nullptr;
}

int32_t QPScriptNoteWindowFactory::GetOpenNoteID(const QMSPDocument& document) {
    const QPScriptNoteWindow* open = QPScriptNoteWindow::Current();
    return open && &open->GetDocument() == &document ? open->GetNoteId() : -1;
}

void QPScriptNoteWindowFactory::CloseScriptNoteWindow() {
    if (QPScriptNoteWindow* open = QPScriptNoteWindow::Current()) open->close();
}

void QPScriptNoteWindowFactory::EditOmittedScene(QMSPText& text, int32_t offset, const QMRect& anchor) {
    QPOmittedSceneWindow::Open(text, offset, QPoint(anchor.x, anchor.y));
}
