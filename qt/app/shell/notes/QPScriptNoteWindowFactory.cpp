/*
 * Answers requests for note windows by passing them to the window classes' own Open and Current.
 * It keeps no state: which note is open is asked of the window itself.
 */
#include "QPScriptNoteWindowFactory.h"

#include "QPMainFrameInterface.h"
#include "QPOmittedSceneWindow.h"
#include "QPScriptNoteWindow.h"

namespace {

// The main window, over which a note opens; null without one.
QWidget* MainWindow() {
    QPMainFrameInterface* frame = QPMainFrameInterface::Get();
    return frame ? frame->GetWindow() : nullptr;
}

}  // namespace

bool QPScriptNoteWindowFactory::CreateScriptNoteWindow(QMSPDocument& document, int32_t noteID, const QMPoint& anchor) {
    return QPScriptNoteWindow::Open(document, noteID, QPoint(anchor.x, anchor.y), MainWindow()) != nullptr;
}

int32_t QPScriptNoteWindowFactory::GetOpenNoteID(const QMSPDocument& document) {
    const QPScriptNoteWindow* open = QPScriptNoteWindow::Current();
    // -1 also covers a note that is open but belongs to another document.
    return open && &open->GetDocument() == &document ? open->GetNoteId() : -1;
}

void QPScriptNoteWindowFactory::CloseScriptNoteWindow() {
    if (QPScriptNoteWindow* open = QPScriptNoteWindow::Current()) open->close();
}

void QPScriptNoteWindowFactory::EditOmittedScene(QMSPText& text, int32_t offset, const QMRect& anchor) {
    // Only the rectangle's corner is used, and without a marker at the offset nothing opens.
    QPOmittedSceneWindow::Open(text, offset, QPoint(anchor.x, anchor.y));
}
