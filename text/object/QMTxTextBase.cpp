/*
 * Keeps the state the upper text layers share: pending change flags, the display, the read-only
 * switch and the display data. Edits gather flags through NotifyListener, which holds them until a
 * caller asks for delivery or the surface window changes. Reading and writing run between Before
 * and After hooks that silence the listener and drop what was pending.
 */
#include "QMTxTextBase.h"

#include "QMDrawPrepMgr.h"
#include "QMException.h"
#include "QMIStream.h"
#include "QMNotificationCenter.h"
#include "QMRangeSpec.h"
#include "QMRevisionView.h"
#include "QMScriptMargins.h"
#include "QMOStream.h"
#include "QMTextEvent.h"
#include "QMTextListener.h"
#include "QMTxConversions.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxRuns.h"

namespace {

// 0x100: the layout bounds take in the exclusion area; 0x1000: word
// selections take no trailing blanks.
constexpr uint32_t kTextAttributes = 0x1100;
// The caret is two pixels wide (the engine keeps the width less one). The
// width changes no line, so nothing is laid out again.
void SetCaretWidth(TxDocRef document) {
    constexpr int16_t kCaretWidthLessOne = 1;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // Both ApplyTextAttributes and AfterRead come here, so a document that already has the width
    // is left untouched.
    if (info.caretWidthLessOne == kCaretWidthLessOne) return;
    info.caretWidthLessOne = kCaretWidthLessOne;
    TxSetDocInfo(document, info, false, kTxDrawNothing);
}

}  // namespace

QMTxTextBase::QMTxTextBase(QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxWrapper(), fUndoMgr(undoMgr), fListener(listener) {}

QMTxTextBase::QMTxTextBase(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxWrapper(document, how), fUndoMgr(undoMgr), fListener(listener) {}

QMTxTextBase::~QMTxTextBase() = default;

void QMTxTextBase::ApplyTextAttributes() {
    const TxDocRef document = GetEngineDocument();
    // Combined with the present attributes, so those already set on the document survive.
    TxSetAttributes(document, TxGetAttributes(document) | kTextAttributes);
    SetCaretWidth(document);
}

void QMTxTextBase::Deliver(QMTextListener& listener, int32_t flags) { listener.TextChanged(QMTextEvent(flags)); }

int32_t QMTxTextBase::NotifyListener(int32_t flags, QMDelivery delivery) {
    if (!fNotifyEnabled || !fListener) return 0;
    // A null fPendingKey does not count as another surface: flags gathered before a window was set
    // join the next ones.
    if (fPendingKey && fPendingKey != fSurfaceWindow && fPendingFlags != 0) {
        const int32_t older = fPendingFlags;
        // Cleared before delivery, so a listener that calls back into NotifyListener does not get
        // the same flags twice.
        fPendingFlags = 0;
        Deliver(*fListener, older);
    }
    fPendingKey = fSurfaceWindow;
    // Flags add up as bits: kText (1) left for later, then kAppearance (4) sent now, reach the
    // listener as one event with 5.
    fPendingFlags |= flags;
    if (delivery != QMDelivery::kNow) return fPendingFlags;
    const int32_t delivered = fPendingFlags;
    fPendingFlags = 0;
    Deliver(*fListener, delivered);
    return delivered;
}

// Switching in either direction drops the pending flags, so changes gathered before the switch are
// not reported after it.
void QMTxTextBase::SetNotifyEnabled(bool enabled) {
    fNotifyEnabled = enabled;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

void QMTxTextBase::PrepareDisplay() {
    if (fDisplay && !IsDrawingSuspended()) fDisplay->BeginDrawing();
}

QMTxTextBase::DisplayBracket::DisplayBracket(QMTxTextBase& text, QMBracketWhen when) {
    if (!text.fDisplay || (when == QMBracketWhen::kNotSuspended && text.IsDrawingSuspended())) return;
    // The display is remembered here so that EndDrawing goes to the one that began, even if the
    // text is given another display or is suspended in between.
    fDisplay = text.fDisplay;
    fDisplay->BeginDrawing();
}

QMTxTextBase::DisplayBracket::~DisplayBracket() {
    if (fDisplay) fDisplay->EndDrawing();
}

void QMTxTextBase::CheckEditable() const {
    if (fReadOnly) throw QMException("The text is read-only", 0);
}

void QMTxTextBase::Post(std::string_view name) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, AsSender());
}

QMColor QMTxTextBase::GetBackgroundColor() const {
    return QMColorFromEngineColor(TxGetBackgroundColor(GetEngineDocument()));
}

void QMTxTextBase::SetBackgroundColor(const QMColor& color) {
    TxSetBackgroundColor(GetEngineDocument(), QMColorToEngineColor(color));
}

namespace {

// An ignored stretch moves with the text: an edit before it shifts it, an
// edit after it leaves it; an edit inside it ends the exception, since the
// stretch no longer holds what the writer chose to ignore.
void ShiftIgnoredRanges(QMSpellCheckDocData& data, int32_t position, int32_t delta) {
    if (delta == 0 || data.GetIgnoredRanges().empty()) return;
    // Inserted at position, or deleted [position, position - delta).
    const int32_t editEnd = delta > 0 ? position : position - delta;
    std::vector<QMGenericRange<int>> kept;
    for (const QMGenericRange<int>& r : data.GetIgnoredRanges()) {
        // Ends are exclusive. Deleting 3 characters at 10 gives editEnd 13: a stretch 5-10 stays,
        // 20-25 becomes 17-22, and 12-15 is dropped because the deletion cuts into it. For an
        // insertion at 10, a stretch starting at 10 moves along.
        if (r.GetEnd() <= position) {
            kept.push_back(r);
        } else if (r.GetStart() >= editEnd) {
            kept.emplace_back(r.GetStart() + delta, r.GetEnd() + delta);
        }
    }
    data.SetIgnoredRanges(std::move(kept));
}

}  // namespace

void QMTxTextBase::TextShifted(int32_t position, int32_t delta) {
    ShiftIgnoredRanges(fData.spellingData, position, delta);
    fData.spellingData.TextShifted(position, delta);
}

// Does the work of SetNotifyEnabled(false) directly on the mutable fields, because writing is
// const and that method is not.
void QMTxTextBase::BeforeWrite() const {
    fNotifyEnabled = false;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

void QMTxTextBase::AfterWrite() const {
    fNotifyEnabled = true;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

void QMTxTextBase::BeforeRead() {
    // Notifications go off before the old content is deleted, so the listener does not hear of the
    // emptying.
    SetNotifyEnabled(false);
    const TxRange all{0, GetTextLength()};
    if (all.end > 0) TxDeleteText(GetEngineDocument(), &all, 0);
}

// A cast across to a base that only a derived class may have; null when the object's class lacks
// it.
QMRevisionSource* QMTxTextBase::AsRevisionSource() { return dynamic_cast<QMRevisionSource*>(this); }

QMMarginSource* QMTxTextBase::AsMarginSource() { return dynamic_cast<QMMarginSource*>(this); }

void QMTxTextBase::AfterRead() {
    SetCaretWidth(GetEngineDocument());
    QMTxWrapper::AfterRead();
    // Comes last, so flags raised by the steps above do not reach the listener.
    SetNotifyEnabled(true);
}

// Must read exactly what WriteExtra writes, in the same order; a change to one needs the same
// change in the other.
void QMTxTextBase::ReadExtra(QMIStream& in) {
    in.ReadObject(fData);
    ApplyTextAttributes();
}

void QMTxTextBase::WriteExtra(QMOStream& out) const { out.WriteObject(fData); }

