/*
 * Edits one note of a document's script through fields that apply as they are used and a body
 * stored on closing. Open checks the id, closes the window already up and builds the new one,
 * whose constructor lays out the fields before Fill loads them. Edits go to the script by note id,
 * and the document is marked modified when a call reports a change. The document is held by
 * reference and has to outlive the window.
 */
#include "QPScriptNoteWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>

#include "QMFontDesc.h"
#include "QMFontSpec.h"
#include "QMNoteUndoObjects.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPDocument.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMTxText.h"
#include "QPConvert.h"

QPointer<QPScriptNoteWindow> QPScriptNoteWindow::sOpen;

namespace {

constexpr int32_t kTitleKey = 143;
// Paired by position with kQMNoteColors. BuildFields counts by that table, so a colour added there
// needs a name here too.
constexpr const char* kColorNames[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Grey"};

QMScriptNoteMgr& NotesOf(QMSPDocument& document) { return document.GetSPText().GetTextData().GetScriptNoteMgr(); }

QIcon Swatch(const QMColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(QPToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

QPScriptNoteWindow* QPScriptNoteWindow::Open(QMSPDocument& document, int32_t id, const QPoint& anchor,
                                             QWidget* parent) {
    // Fill uses the found note without a check, so an unknown id has to be turned away before the
    // window is built.
    if (!NotesOf(document).FindNote(id)) return nullptr;
    // The earlier window writes back inside close(), so opening the same note again shows the text
    // just stored.
    if (sOpen) sOpen->close();
    auto* window = new QPScriptNoteWindow(document, id, parent);
    sOpen = window;
    window->ShowAt(BesideAnchor(anchor));
    return window;
}

QPScriptNoteWindow* QPScriptNoteWindow::Current() { return sOpen.data(); }

QPScriptNoteWindow::QPScriptNoteWindow(QMSPDocument& document, int32_t id, QWidget* parent)
    : QPFloatingTextWindow(
          QPToQString(QMStringResourceID{QMStringKeys::kQuillmateTable, kTitleKey}.GetResourceString()), parent),
      fDocument(document),
      fID(id) {
    BuildFields();
    Fill();
}

void QPScriptNoteWindow::BuildFields() {
    auto* row = new QHBoxLayout();
    fName = new QLineEdit(this);
    fColor = new QComboBox(this);
    for (size_t i = 0; i < kQMNoteColors.size(); ++i) fColor->addItem(Swatch(kQMNoteColors[i]), kColorNames[i]);
    fType = new QComboBox(this);
    fType->setEditable(true);
    row->addWidget(fName, 2);
    row->addWidget(fColor, 1);
    row->addWidget(fType, 1);
    AddRow(row);
    AddTextWindow();
    // Fill's setText, setCurrentIndex and setCurrentText send none of these signals, so loading a
    // note writes nothing back.
    connect(fName, &QLineEdit::editingFinished, this, [this] { ApplyName(); });
    connect(fColor, &QComboBox::activated, this, [this](int index) { ApplyColor(index); });
    connect(fType, &QComboBox::activated, this, [this](int) { ApplyType(); });
    connect(fType->lineEdit(), &QLineEdit::editingFinished, this, [this] { ApplyType(); });
}

// The fields show the note as it is; an empty body is set in the
// program's screenplay face.
void QPScriptNoteWindow::Fill() {
    const QMScriptNote& note = *NotesOf(fDocument).FindNote(fID);
    fName->setText(QPToQString(note.GetName()));
    // Note colours count from 1 and rows from 0: colour 4 is row 3, "Green". ApplyColor adds the 1
    // back.
    fColor->setCurrentIndex(QMScriptNote::IndexOfColor(note.GetColor()) - 1);
    for (const std::string& type : NotesOf(fDocument).GetNoteTypes()) fType->addItem(QPToQString(type));
    // Set after the list is filled, since the first item added to an empty box becomes the current
    // one.
    fType->setCurrentText(QPToQString(note.GetType()));
    QMTxText& body = Body();
    body.Assign(note.GetText());
    if (body.GetTextLength() == 0) {
        const QMFontSpec font("Courier Quillmate", 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
        body.SetCharFormat(QMFontDesc::QMFontDescFromSpec(font), QMProgramRangeSpecs::Document(), QMPrepareUndo::kNo);
    }
    ShowBody();
}

void QPScriptNoteWindow::Changed() { fDocument.SetModified(true); }

void QPScriptNoteWindow::ApplyName() {
    if (QMRenameScriptNote(fDocument.GetScript(), fID, QPFromQString(fName->text()))) Changed();
}

void QPScriptNoteWindow::ApplyColor(int index) {
    if (index >= 0 && QMSetScriptNoteColor(fDocument.GetScript(), fID, QMScriptNote::ColorForIndex(index + 1)))
        Changed();
}

void QPScriptNoteWindow::ApplyType() {
    if (QMSetScriptNoteType(fDocument.GetScript(), fID, QPFromQString(fType->currentText()))) Changed();
}

// A body the note did not take (no such note any more) is not offered
// again.
bool QPScriptNoteWindow::StoreBody(QMTxText& body) {
    if (QMEditScriptNoteBody(fDocument.GetScript(), fID, body)) Changed();
    return true;
}

void QPScriptNoteWindow::WriteBackOnClose() {
    // The window can close while a field still holds typed text that has not been applied. The
    // colour needs no such step, as choosing it applies it.
    ApplyName();
    ApplyType();
    CommitEdit();
}
