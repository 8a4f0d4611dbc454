#include "QMTxText.h"

#include "QMDefaultFontSpecs.h"
#include "QMDrawPrepMgr.h"
#include "QMEmbeddedRefIterator.h"
#include "QMEmbeddedRefMsgHandler.h"
#include "QMException.h"
#include "QMFontMappingMgr.h"
#include "QMIStream.h"
#include "QMTextEditWatcher.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMRevisionView.h"
#include "QMScriptMargins.h"
#include "QMOStream.h"
#include "QMTextEvent.h"
#include "QMTextListener.h"
#include "QMTxConversions.h"
#include "QMTxHooks.h"
#include "QMTxTextScroller.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxRuns.h"
#include "TxScrap.h"

namespace {

// 0x100: the layout bounds take in the exclusion area; 0x1000: word
// selections take no trailing blanks.
constexpr uint32_t kTextAttributes = 0x1100;
// The engine document's caller value for program texts.
constexpr int32_t kProgramTextUserData = -2;
// The page area of a new text, until a pane gives it its own.
constexpr QMRect kNewViewRect(0, 0, 100, 100);
// The caret is two pixels wide (the engine keeps the width less one). The
// width changes no line, so nothing is laid out again.
void SetCaretWidth(TxDocRef document) {
    constexpr int16_t kCaretWidthLessOne = 1;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    if (info.caretWidthLessOne == kCaretWidthLessOne) return;
    info.caretWidthLessOne = kCaretWidthLessOne;
    TxSetDocInfo(document, info, false, kTxDrawNothing);
}

}  // namespace

QMTxText::QMTxText(QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxWrapper(), fUndoMgr(undoMgr), fListener(listener) {
    Initialize();
}

QMTxText::QMTxText(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxWrapper(document, how), fUndoMgr(undoMgr), fListener(listener) {
    Initialize();
}

QMTxText::~QMTxText() { QMTextEditWatcher::TextGone(this); }

void QMTxText::Initialize() {
    fScroller = std::make_unique<QMTxTextScroller>(*this);
    if (!IsBorrowed()) {
        const TxDocRef document = GetEngineDocument();
        QMInstallTextHooks(document);
        TxSetAttributes(document, TxGetAttributes(document) | kTextAttributes);
        SetCaretWidth(document);
        SetViewRect(kNewViewRect);
        TxSetUserData(document, kProgramTextUserData);
        // A new text is typed in the program's screenplay face, not the
        // engine's default. Nothing observes a text still being built, so
        // the face is set without the notifications of a format change.
        if (GetTextLength() == 0)
            QMEmbeddedRefIterator(*this).SetFontName(QMMapFontName(ApplicationDefaultFontName()), kTxDrawNothing,
                                                     QMRangeSpec(0, 0));
    }
    SetNotifyEnabled(true);
}

void QMTxText::Deliver(QMTextListener& listener, int32_t flags) { listener.TextChanged(QMTextEvent(flags)); }

int32_t QMTxText::NotifyListener(int32_t flags, QMDelivery delivery) {
    if (!fNotifyEnabled || !fListener) return 0;
    if (fPendingKey && fPendingKey != fSurfaceWindow && fPendingFlags != 0) {
        const int32_t older = fPendingFlags;
        fPendingFlags = 0;
        Deliver(*fListener, older);
    }
    fPendingKey = fSurfaceWindow;
    fPendingFlags |= flags;
    if (delivery != QMDelivery::kNow) return fPendingFlags;
    const int32_t delivered = fPendingFlags;
    fPendingFlags = 0;
    Deliver(*fListener, delivered);
    return delivered;
}

void QMTxText::SetNotifyEnabled(bool enabled) {
    fNotifyEnabled = enabled;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

bool QMTxText::ResumeDrawing(QMRedraw redraw) {
    if (fSuspendCount > 0) --fSuspendCount;
    if (IsDrawingSuspended()) return true;
    if (fScroller) fScroller->ClampIfAsked();
    // One draw at the end of the batch, where a window shows the text. A
    // window that shows it without being its display (its focus went to a
    // dialog that made the change) is told its picture is stale, and draws
    // the whole text again when it next paints.
    if (redraw == QMRedraw::kYes && IsShownInWindow()) {
        if (fDisplay) Redraw();
        else fPaintSurface.InvalidateRect(fPaintSurface.GetBounds());
    }
    return false;
}

void QMTxText::PrepareDisplay() {
    if (fDisplay && !IsDrawingSuspended()) fDisplay->BeginDrawing();
}

QMTxText::DisplayBracket::DisplayBracket(QMTxText& text, QMBracketWhen when) {
    if (!text.fDisplay || (when == QMBracketWhen::kNotSuspended && text.IsDrawingSuspended())) return;
    fDisplay = text.fDisplay;
    fDisplay->BeginDrawing();
}

QMTxText::DisplayBracket::~DisplayBracket() {
    if (fDisplay) fDisplay->EndDrawing();
}

void QMTxText::CheckEditable() const {
    if (fReadOnly) throw QMException("The text is read-only", 0);
}

void QMTxText::Post(std::string_view name) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, AsSender());
}

QMColor QMTxText::GetBackgroundColor() const {
    return QMColorFromEngineColor(TxGetBackgroundColor(GetEngineDocument()));
}

void QMTxText::SetBackgroundColor(const QMColor& color) {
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
        if (r.GetEnd() <= position) {
            kept.push_back(r);
        } else if (r.GetStart() >= editEnd) {
            kept.emplace_back(r.GetStart() + delta, r.GetEnd() + delta);
        }
    }
    data.SetIgnoredRanges(std::move(kept));
}

}  // namespace

void QMTxText::TextShifted(int32_t position, int32_t delta) {
    ShiftIgnoredRanges(fData.spellingData, position, delta);
    fData.spellingData.TextShifted(position, delta);
}


void QMTxText::BeforeWrite() const {
    fNotifyEnabled = false;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

void QMTxText::AfterWrite() const {
    fNotifyEnabled = true;
    fPendingFlags = 0;
    fPendingKey = nullptr;
}

void QMTxText::BeforeRead() {
    SetNotifyEnabled(false);
    const TxRange all{0, GetTextLength()};
    if (all.end > 0) TxDeleteText(GetEngineDocument(), &all, 0);
}

QMRevisionSource* QMTxText::AsRevisionSource() { return dynamic_cast<QMRevisionSource*>(this); }

QMMarginSource* QMTxText::AsMarginSource() { return dynamic_cast<QMMarginSource*>(this); }

void QMTxText::AfterRead() {
    SetCaretWidth(GetEngineDocument());
    QMTxWrapper::AfterRead();
    SetNotifyEnabled(true);
}

void QMTxText::ReadExtra(QMIStream& in) {
    in.ReadObject(fData);
    const TxDocRef document = GetEngineDocument();
    TxSetAttributes(document, TxGetAttributes(document) | kTextAttributes);
    SetCaretWidth(document);
}

void QMTxText::WriteExtra(QMOStream& out) const { out.WriteObject(fData); }

std::unique_ptr<QMTxText> QMTxText::CopyRangeToNewText(const QMRangeSpec& range) {
    const QMGenericRange<int> resolved = ResolveRange(range);
    std::unique_ptr<QMTxText> copy;
    if (resolved.GetStart() >= resolved.GetEnd()) {
        copy = std::make_unique<QMTxText>(nullptr, nullptr);
    } else {
        const TxRange engineRange{resolved.GetStart(), resolved.GetEnd()};
        const TxDocRef scrap = TxCopyRange(GetEngineDocument(), &engineRange);
        if (!scrap) throw std::bad_alloc();
        copy = std::make_unique<QMTxText>(scrap, QMTxWrap::kOwn, nullptr, nullptr);
    }
    copy->SetFontDesc(QMFontDesc::QMFontDescWithAdornmentStyle(0), QMProgramRangeSpecs::Document(),
                      QMPrepareUndo::kYes);
    copy->RestoreCaret();
    copy->fData.lineHeightAdjustment = fData.lineHeightAdjustment;
    return copy;
}
