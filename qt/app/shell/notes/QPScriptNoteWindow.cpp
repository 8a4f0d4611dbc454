#include "QPScriptNoteWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "QMFontDesc.h"
#include "QMFontSpec.h"
#include "QMMemObject.h"
#include "QMNoteUndoObjects.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMSPDocument.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMTxText.h"
#include "QPConvert.h"
#include "QPTxWindow.h"

QPointer<QPScriptNoteWindow> QPScriptNoteWindow::sOpen;

namespace {

constexpr int32_t kTitleKey = 143;
constexpr const char* kColorNames[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Grey"};
// Room around the body inside the text window.
constexpr int32_t kBodyInset = 4;

QMScriptNoteMgr& NotesOf(QMSPDocument& document) { return document.GetSPText().GetTextData().GetScriptNoteMgr(); }

// A text as the bytes of the record of a fresh text holding its characters
// and formats (and nothing of how a window shows it): equal bytes, equal
// text and styles.
std::string StateOf(QMTxText& text) {
    const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(0, text.GetTextLength()));
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(*copy);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

QIcon Swatch(const QMColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(QPToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

QPScriptNoteWindow* QPScriptNoteWindow::Open(QMSPDocument& document, int32_t id, const QPoint& anchor,
                                             QWidget* parent) {
    if (!NotesOf(document).FindNote(id)) return nullptr;
    if (sOpen) sOpen->close();
    auto* window = new QPScriptNoteWindow(document, id, parent);
    sOpen = window;
    window->PlaceAt(anchor);
    window->show();
    window->raise();
    window->activateWindow();
    window->fTextWindow->setFocus();
    return window;
}

QPScriptNoteWindow* QPScriptNoteWindow::Current() { return sOpen.data(); }

QPScriptNoteWindow::QPScriptNoteWindow(QMSPDocument& document, int32_t id, QWidget* parent)
    : QWidget(parent, Qt::Tool), fDocument(document), fID(id), fBody(std::make_unique<QMTxText>(nullptr, nullptr)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QPToQString(QMStringResourceID{QMStringKeys::kQuillmateTable, kTitleKey}.GetResourceString()));
    BuildFields();
    Fill();
}

QPScriptNoteWindow::~QPScriptNoteWindow() {
    // The text window draws the body: it lets go of it first.
    if (fTextWindow) fTextWindow->PlugText(nullptr);
}

void QPScriptNoteWindow::BuildFields() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout();
    fName = new QLineEdit(this);
    fColor = new QComboBox(this);
    for (size_t i = 0; i < kQMNoteColors.size(); ++i) fColor->addItem(Swatch(kQMNoteColors[i]), kColorNames[i]);
    fType = new QComboBox(this);
    fType->setEditable(true);
    row->addWidget(fName, 2);
    row->addWidget(fColor, 1);
    row->addWidget(fType, 1);
    column->addLayout(row);
    fTextWindow = new QPTxWindow(this);
    column->addWidget(fTextWindow, 1);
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
    fColor->setCurrentIndex(QMScriptNote::IndexOfColor(note.GetColor()) - 1);
    for (const std::string& type : NotesOf(fDocument).GetNoteTypes()) fType->addItem(QPToQString(type));
    fType->setCurrentText(QPToQString(note.GetType()));
    fBody->Assign(note.GetText());
    if (fBody->GetTextLength() == 0) {
        const QMFontSpec font("Courier Quillmate", 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
        fBody->SetCharFormat(QMFontDesc::QMFontDescFromSpec(font), QMProgramRangeSpecs::Document(),
                             QMPrepareUndo::kNo);
    }
    fBody->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    fBodyAsOpened = StateOf(*fBody);
    fTextWindow->PlugText(fBody.get());
}

// Kept whole inside the work area of the screen under the anchor.
void QPScriptNoteWindow::PlaceAt(const QPoint& anchor) {
    QRect frame(anchor.x() + kAnchorGap, anchor.y(), kDefaultWidth, kDefaultHeight);
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (frame.top() < area.top())
            frame.moveTop(area.top());
        else if (frame.bottom() > area.bottom())
            frame.moveBottom(area.bottom());
        if (frame.left() < area.left())
            frame.moveLeft(area.left());
        else if (frame.right() > area.right())
            frame.moveRight(area.right());
    }
    setGeometry(frame);
}

void QPScriptNoteWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int32_t width = std::max(1, fTextWindow->width() - 2 * kBodyInset);
    fBody->SetViewRect(QMRect(kBodyInset, kBodyInset, width, 20000));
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

void QPScriptNoteWindow::CommitEdit() {
    const std::string now = StateOf(*fBody);
    if (now == fBodyAsOpened) return;
    if (QMEditScriptNoteBody(fDocument.GetScript(), fID, *fBody)) Changed();
    fBodyAsOpened = now;
}

// A second close (the window manager's after ours) does nothing more.
void QPScriptNoteWindow::closeEvent(QCloseEvent* event) {
    if (!fClosing) {
        fClosing = true;
        ApplyName();
        ApplyType();
        CommitEdit();
    }
    event->accept();
}
