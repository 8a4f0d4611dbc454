#include "QMTxScrapText.h"

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"

namespace {

constexpr uint8_t kReturn = 13;

}  // namespace

void QMTxScrapBase::Read(QMIStream& in) { in.ReadInt32(fKind); }

void QMTxScrapBase::Write(QMOStream& out) const { out.WriteInt32(fKind); }

QMTxScrapText::QMTxScrapText() : QMTxScrapText(QMScrapKind::kPlain) {}

QMTxScrapText::QMTxScrapText(int32_t kind)
    : QMTxScrapBase(kind), fText(std::make_unique<QMTxText>(nullptr, nullptr)) {}

QMTxScrapText::~QMTxScrapText() = default;

void QMTxScrapText::SetText(std::unique_ptr<QMTxText> text) {
    fText = text ? std::move(text) : std::make_unique<QMTxText>(nullptr, nullptr);
}

void QMTxScrapText::Read(QMIStream& in) {
    // The stored kind chose this class; the scrap keeps its own.
    int32_t kind = GetKind();
    in.ReadInt32(kind);
    auto text = std::make_unique<QMTxText>(nullptr, nullptr);
    in.ReadObject(*text);
    QMSmartCopyPasteState state;
    in.ReadObject(state);
    fText = std::move(text);
    fState = state;
}

void QMTxScrapText::Write(QMOStream& out) const {
    QMTxScrapBase::Write(out);
    out.WriteObject(*fText);
    out.WriteObject(fState);
}

void QMTxScrapText::ClearEndsWithReturn() {
    QMSmartCopyPasteState::Flags flags = fState.GetFlags();
    flags.endsWithReturn = false;
    fState = QMSmartCopyPasteState(fState.GetStreamID(), flags);
}

namespace {

// A recorded edit: undoing the paste takes the return out again.
void InsertReturn(QMTxText& target, int32_t at) {
    target.InsertText("\r", QMRangeSpec::QMRangeSpecAtOffset(at), QMKeepFormat::kNo, QMRedraw::kNo);
}

}  // namespace

int32_t QMTxScrapText::PrepareParagraphPaste(QMTxText& target, int32_t a) {
    const QMGenericRange<int> paragraph = target.GetParagraphRange(a);
    const int32_t end = paragraph.GetEnd();
    const int32_t textEnd = end > paragraph.GetStart() && target.GetCharAt(end - 1) == kReturn ? end - 1 : end;
    const bool atEnd = a == textEnd;
    const bool atStart = a == paragraph.GetStart();
    if (!EndsWithReturn()) InsertReturn(target, a);
    // After a last paragraph without a return, one is put in so that a
    // + 1 lies inside the text and the paste becomes a paragraph of its own.
    else if (atEnd && !atStart && textEnd == end) InsertReturn(target, a);
    if (atEnd) return atStart ? a : a + 1;
    if (atStart) return a;
    InsertReturn(target, a);
    return a + 1;
}
