#include "QMTxWrapper.h"

#include <algorithm>
#include <exception>

#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxConversions.h"
#include "QMTxEngine.h"
#include "QMTxEngineFile.h"
#include "QMTxLines.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxFileIO.h"
#include "TxFindWord.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxScroll.h"
#include "TxSelectionAnchor.h"
#include "TxShape.h"

namespace {

// An engine block naming a program stream, for the I/O procedures; the
// block is disposed of with the scope.
class StreamReference {
public:
    StreamReference(TxDocRef document, const void* stream) {
        fBlock = TxNewBlockFromData(TxGetGlobals(document)->memory, &stream, sizeof(stream), 1);
    }
    ~StreamReference() { TxDisposeBlockIfAny(fBlock); }
    StreamReference(const StreamReference&) = delete;
    StreamReference& operator=(const StreamReference&) = delete;
    TxBlockRef Get() const { return fBlock; }

    template <class Stream>
    static Stream& From(TxBlockRef block) {
        Stream* stream = nullptr;
        TxGetElement(block, 0, &stream);
        return *stream;
    }

private:
    TxBlockRef fBlock = 0;
};

TxDocRef NewProgramDocument() {
    TxGlobals* globals = QMTxGetGlobals();
    if (!globals) throw QMException("A text was made before the text engine started", 0);
    const TxDocRef document = TxNewDocument(globals, -1, 0, 0, 0, 0);
    if (!document) throw std::bad_alloc();
    return document;
}

TxDocRef DocumentFor(TxDocRef document, QMTxWrap how) {
    if (how != QMTxWrap::kNewDocumentLike) return document;
    const TxDocRef like = TxNewDocumentLike(document, 0, 0, 0, 0, 0);
    if (!like) throw std::bad_alloc();
    return like;
}

// A scratch document disposed of with the scope.
class ScratchDocument {
public:
    explicit ScratchDocument(TxDocRef like) : fDocument(DocumentFor(like, QMTxWrap::kNewDocumentLike)) {}
    ~ScratchDocument() { TxDisposeDocument(fDocument); }
    ScratchDocument(const ScratchDocument&) = delete;
    ScratchDocument& operator=(const ScratchDocument&) = delete;
    TxDocRef Get() const { return fDocument; }

private:
    TxDocRef fDocument;
};

// A text shows no selection or caret until a pane activates it.
void MakeSelectionInactive(TxDocRef document, TxRedraw redraw) { TxSetActiveState(document, 2, 2, redraw); }

}  // namespace

QMTxWrapper::QMTxWrapper() : fDocument(NewProgramDocument()) {
    TxSetOwner(fDocument, this);
    MakeSelectionInactive(fDocument, TxRedraw::No);
}

QMTxWrapper::QMTxWrapper(TxDocRef document, QMTxWrap how)
    : fDocument(DocumentFor(document, how)), fBorrowed(how == QMTxWrap::kBorrow) {
    if (!fBorrowed) TxSetOwner(fDocument, this);
    if (how == QMTxWrap::kNewDocumentLike) MakeSelectionInactive(fDocument, TxRedraw::Yes);
}

QMTxWrapper::~QMTxWrapper() {
    if (fBorrowed) return;
    TxSetOwner(fDocument, nullptr);
    TxDisposeDocument(fDocument);
}

int32_t QMTxWrapper::GetTextLength() const { return TxGetTextLength(fDocument); }

uint16_t QMTxWrapper::StreamWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length,
                                      TxBlockRef reference) {
    auto& out = StreamReference::From<QMOStream>(reference);
    if (verb == kTxIOTransfer) {
        out.WriteBytes(data, *length);
    } else if (verb == kTxIOTransferBlock) {
        const TxBlockRef block = TxIOArgBlock(data);
        out.WriteBytes(TxLockBlock(block), *length);
        TxUnlockBlock(block);
    } else {
        return 0;
    }
    *position += *length;
    return 0;
}

uint16_t QMTxWrapper::StreamReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length,
                                     TxBlockRef reference) {
    auto& in = StreamReference::From<QMIStream>(reference);
    if (verb == kTxIOReportEnd) {
        *static_cast<int32_t*>(data) = in.GetLength();
        return 0;
    }
    if (verb != kTxIOTransfer && verb != kTxIOTransferBlock) return 0;
    if (in.GetPosition() != *position) in.SetPosition(*position);
    // A read that runs past the data is damage, never a short block.
    if (*length < 0 || *length > in.GetLength() - *position) return kTxIOFailed;
    if (verb == kTxIOTransfer) {
        in.ReadBytes(data, *length);
    } else {
        const TxBlockRef block = TxIOArgBlock(data);
        TxSetBlockCount(block, *length);
        in.ReadBytes(TxLockBlock(block), *length);
        TxUnlockBlock(block);
    }
    *position += *length;
    return 0;
}

void QMTxWrapper::Write(QMOStream& out) const {
    BeforeWrite();
    WriteParts(out);
    AfterWrite();
}

void QMTxWrapper::WriteParts(QMOStream& out) const {
    const StreamReference reference(fDocument, &out);
    QMTxEngineFile& format = QMTxEngineFile::Get();
    int32_t position = 0;
    uint16_t code = format.SaveDocument(fDocument, &position, StreamWriteProc, reference.Get());
    if (code == 0) code = format.SaveEmbedData(fDocument, &position, StreamWriteProc, reference.Get());
    if (code == 0) code = format.SaveDocumentEnd(fDocument, &position, StreamWriteProc, reference.Get());
    if (code != 0) throw QMFileException(code);
    WriteExtra(out);
}

void QMTxWrapper::ReadParts(QMIStream& in) {
    const StreamReference reference(fDocument, &in);
    int32_t position = in.GetPosition();
    const uint16_t code = QMTxEngineFile::Get().ReadDocument(fDocument, &position, StreamReadProc, reference.Get());
    if (code != 0) throw QMFileException(code);
    // The extras follow the end item, wherever its length puts them.
    in.SetPosition(position);
    ReadExtra(in);
}

void QMTxWrapper::Read(QMIStream& in) {
    const int32_t start = in.GetPosition();
    // A damaged file must not leave a half-read text behind (the next save
    // would write it over the good file): the engine data is read into a
    // scratch document first, and only data that reads whole goes into
    // this one.
    uint16_t code = 0;
    {
        const StreamReference reference(fDocument, &in);
        const ScratchDocument scratch(fDocument);
        int32_t position = start;
        code = QMTxEngineFile::Get().ReadDocument(scratch.Get(), &position, StreamReadProc, reference.Get());
        in.SetPosition(start);
    }
    if (code != 0) throw QMFileException(code);
    // What follows the engine data proves damaged only once the engine data
    // is in the text; the text as it is now is kept to be put back then.
    QMMemObject kept(1024, 1024);
    {
        QMOStream out(kept);
        WriteParts(out);
    }
    BeforeRead();
    std::exception_ptr damage;
    try {
        ReadParts(in);
    } catch (...) {
        damage = std::current_exception();
    }
    if (damage) {
        in.SetPosition(start);
        kept.SetPosition(0);
        QMIStream back(kept);
        try {
            BeforeRead();
            ReadParts(back);
        } catch (...) {
            AfterRead();
            throw;
        }
    }
    AfterRead();
    if (damage) std::rethrow_exception(damage);
}

void QMTxWrapper::ReadIntoNew(QMIStream& in) {
    BeforeRead();
    try {
        ReadParts(in);
    } catch (...) {
        AfterRead();
        throw;
    }
    AfterRead();
}

void QMTxWrapper::AfterRead() {
    if (fBorrowed) return;
    TxSetOwner(fDocument, this);
    MakeSelectionInactive(fDocument, TxRedraw::Yes);
}

void QMTxWrapper::Assign(const QMTxWrapper& other) {
    if (&other == this) return;
    QMMemObject block(1024, 1024);
    {
        QMOStream out(block);
        out.WriteObject(other);
    }
    block.SetPosition(0);
    QMIStream in(block);
    in.ReadObject(*this);
}

QMGenericRange<int> QMTxWrapper::GetParagraphRange(int32_t offset) {
    int32_t start = 0;
    int32_t end = 0;
    TxCallHook<kTxHookParagraphBounds>(fDocument, std::clamp(offset, 0, GetTextLength()), &start, &end);
    return {start, end};
}

QMGenericRange<int> QMTxWrapper::GetWordRange(int32_t offset) {
    int32_t start = 0;
    int32_t end = 0;
    TxFindWord(fDocument, std::clamp(offset, 0, GetTextLength()), &start, &end, TxEmptyWiden::Forwards,
               TxWordBlanks::Without);
    return {start, end};
}

QMGenericRange<int> QMTxWrapper::GetLineRange(int32_t offset) { return QMTxFindLine(fDocument, offset); }

QMGenericRange<int> QMTxWrapper::GetPageRange(int32_t pageIndex) { return QMTxFindPageText(fDocument, pageIndex); }

QMGenericRange<int> QMTxWrapper::GetSelectionRange() {
    const TxRange selection = TxGetSelectionRange(fDocument);
    return {std::min(selection.start, selection.end), std::max(selection.start, selection.end)};
}

QMGenericRange<int> QMTxWrapper::GetDocumentRange() { return {0, GetTextLength()}; }

int32_t QMTxWrapper::GetAnchorOffset(const QMTextPosition& position) { return position.Resolve(*this); }

int32_t QMTxWrapper::OffsetAtPoint(const QMPoint& point) { return QMTxOffsetAtPoint(fDocument, point); }

int32_t QMTxWrapper::GetSelectionAnchor() { return TxGetSelectionAnchor(fDocument); }

// Answered again from the last finding while the visible area, the scroll
// position, the scale, the text and its formats (the change count counts
// every edit, format and new layout) are as they were then.
QMGenericRange<int> QMTxWrapper::GetVisibleRange() {
    const TxBlockRef visible = TxGetVisibleArea(fDocument);
    if (!visible) return {0, 0};
    const auto keyNow = [this, visible] {
        VisibleRangeKey key;
        key.area = TxGetShapeBounds(visible);
        key.scroll = TxGetScrollPosition(fDocument);
        TxGetScaling(fDocument, &key.scaling);
        key.changeCount = TxGetChangeCount(fDocument);
        key.length = TxGetTextLength(fDocument);
        key.attributes = TxGetAttributes(fDocument);
        return key;
    };
    if (fVisibleRange && fVisibleRange->first == keyNow()) return fVisibleRange->second;
    const QMGenericRange<int> range = QMRectangleRangeSpec(QMRectFromEdges(TxGetShapeBounds(visible))).Resolve(*this);
    // Taken after the finding: laying out the lines it reads may count as a change.
    fVisibleRange.emplace(keyNow(), range);
    return range;
}

uint8_t QMTxWrapper::GetCharAt(int32_t offset) { return QMGetEngineCharAt(fDocument, offset); }
