/*
 * Ties a rich text, either its own or one shared with other code, to a document's undo history,
 * listener, margins and stream format. Write puts out the header, the text and the window state,
 * and ReadRecords takes them back in that same order, so the two must change together. Read runs
 * over a memory copy twice, first into scratch objects and then into the real text.
 */
#include "QMRTDocument.h"

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "QMDataStream.h"
#include "QMDocumentBytes.h"
#include "QMDocumentHeader.h"
#include "QMException.h"
#include "QMMemObject.h"
#include "QMParagraphDesc.h"
#include "QMWatermarkCommand.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMWindowState.h"

namespace {

constexpr int32_t kOneInch = 72;

bool IsSupportedTextHeader(const QMRTDocumentHeader& header) {
    // Both numbers are held against kNumber, from opposite sides. Were kNumber 3, the pair 3 and 3
    // would pass, while a first number of 2 or a second of 4 would fail.
    return header.GetKind() == QMDocumentHeaderValues::kRichTextKind &&
           header.GetFirstNumber() >= QMDocumentHeaderValues::kNumber &&
           header.GetSecondNumber() <= QMDocumentHeaderValues::kNumber;
}

// The header, then the text and the window state. Another kind or a newer
// version is refused before the text is read.
void ReadRecords(QMIDataStream& in, QMRTDocumentHeader& header, QMRTText& text, QMWindowState& window) {
    in.ReadObject(header);
    // Tested apart from the numbers so that a foreign kind and an unsupported version throw
    // different exceptions.
    if (header.GetKind() != QMDocumentHeaderValues::kRichTextKind) throw QMNotAQuillmateFileException();
    if (!IsSupportedTextHeader(header)) throw QMFileVersionException();
    in.ReadObject(text);
    in.ReadObject(window);
}

}  // namespace

QMRTDocument::QMRTDocument() : fText(std::make_shared<QMRTText>(GetUndoMgr(), this)) { ApplyDefaultMargins(); }

QMRTDocument::QMRTDocument(std::shared_ptr<QMRTText> shared) : fText(std::move(shared)), fShared(true) {
    if (!fText) throw std::invalid_argument("a shared rich text is needed");
    // Saved before notification is switched on below, since the destructor gives this setting
    // back. A shared text keeps its own formatting: no default margins are applied.
    fSharedNotified = fText->IsNotifyEnabled();
    fText->SetUndoMgr(GetUndoMgr());
    fText->SetListener(this);
    fText->SetNotifyEnabled(true);
}

QMRTDocument::~QMRTDocument() {
    // The undo steps refer to the text: they go before it.
    if (QMUndoHistory* undo = GetUndoMgr()) undo->ClearAll();
    // Other owners may keep a shared text alive after this document, so its pointers to the
    // document and its undo history are cleared.
    if (fShared && fText) {
        fText->SetListener(nullptr);
        fText->SetUndoMgr(nullptr);
        fText->SetNotifyEnabled(fSharedNotified);
    }
    fText.reset();
}

void QMRTDocument::ApplyDefaultMargins() {
    QMParagraphDesc indents = QMParagraphDesc::QMParagraphDescWithLeftIndent(kOneInch);
    // The right indent is a position measured from the left: a page 612 points wide gives 612 - 72
    // = 540.
    indents.SetRightIndent(fText->GetPageSize().WidthInPoints() - kOneInch);
    fText->SetParagraphFormat(indents, QMRangeSpec(0, fText->GetTextLength()));
}

int32_t QMRTDocument::GetPageCount() { return fText->GetPageCount(QMLayout::kUpdate); }

void QMRTDocument::SetReadOnly(bool readOnly) {
    QMTxDocument::SetReadOnly(readOnly);
    fText->SetReadOnly(readOnly);
}

QMCommand QMRTDocument::CreateCommand(int32_t commandID) {
    if (commandID == QMWatermarkCommand::kCommandID) return QMCommand(new QMWatermarkCommand(*this));
    return QMTxDocument::CreateCommand(commandID);
}

bool QMRTDocument::CanOpenAsText(QMIStream& in) {
    auto* data = dynamic_cast<QMIDataStream*>(&in);
    if (data == nullptr || !data->IsKnownSignature() || !data->CheckHeader()) return false;
    QMRTDocumentHeader header(false);
    try {
        data->ReadObject(header);
    } catch (const QMException&) {
        // The stream is rewound after a failed header read as well as a good one, so the probe
        // does not use up the header.
        data->Rewind();
        return false;
    }
    data->Rewind();
    return IsSupportedTextHeader(header);
}

void QMRTDocument::Write(QMOStream& out) {
    out.Reset();
    // The length of the last completed write or read serves as the expected total for progress.
    out.BeginProgress(fStreamLength);
    try {
        out.WriteObject(QMRTDocumentHeader(IsSavedAsTemplate()));
        out.WriteObject(*fText);
        out.WriteObject(GetWindowState());
    } catch (...) {
        out.EndProgress();
        throw;
    }
    out.EndProgress();
    // Reached only when every record was written, so a failed write keeps the earlier length.
    fStreamLength = out.GetLength();
}

void QMRTDocument::Read(QMIStream& in) {
    auto* file = dynamic_cast<QMIDataStream*>(&in);
    if (file == nullptr) throw std::bad_cast();
    // Only a signature at the very start: a rich text has no prefixed form.
    if (!file->IsKnownSignature()) throw QMNotAQuillmateFileException();

    // The bytes are read whole into a text of their own first, so that a
    // refused or damaged file leaves this document exactly as it was.
    const std::unique_ptr<QMMemObject> bytes = QMCopyWholeStream(in);
    {
        QMIDataStream check(*bytes);
        check.CheckHeader();
        QMRTDocumentHeader header(false);
        // Built with no undo manager and no listener, so the trial read does not touch this
        // document's history or observers.
        QMRTText scratch(nullptr, nullptr);
        QMWindowState window;
        QMReadAsFile([&] { ReadRecords(check, header, scratch, window); });
    }
    // The trial pass moved the position, so the second pass starts again from the first byte and
    // checks the header anew.
    bytes->SetPosition(0);
    QMIDataStream data(*bytes);
    data.CheckHeader();
    QMRTDocumentHeader header(false);
    QMWindowState window;
    data.BeginProgress();
    try {
        QMReadAsFile([&] { ReadRecords(data, header, *fText, window); });
    } catch (...) {
        data.EndProgress();
        throw;
    }
    data.EndProgress();
    fStreamLength = data.GetLength();

    // A template's window state is read, as the record order demands, but not applied.
    if (!header.IsTemplate()) SetWindowState(window);
    SetTemplate(header.IsTemplate());
    fText->RelayoutParagraphAt(QMTextPosition(0));
    ObserveText();
}
