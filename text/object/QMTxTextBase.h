#pragma once

// The lowest layer of the program's text object (QMTxText): one engine
// document (through QMTxWrapper) with its display data, the change flags it
// gathers for its listener, drawing suspension, the read-only switch and the
// notifications switch that is off while the text is read or written. The
// layers above it (QMTxTextView, QMTxTextPages, QMTxTextSelection,
// QMTxTextFormatting, QMTxTextEditing, QMTxText) follow one protocol through
// it: resolve the ranges, prepare the display, record an undo step, call the
// engine, gather change flags, post notifications.

#include <cstdint>

#include <string_view>

#include "QMKeyListener.h"
#include "QMScrollable.h"
#include "QMTextInterface.h"
#include "QMTxData.h"
#include "QMTxWrapper.h"
#include "QMUndoable.h"

class QMMarginSource;
class QMRevisionSource;
class QMTextListener;
class QMUndoMgr;

// Change flags a text reports to its listener.
namespace QMTextChange {
inline constexpr int32_t kText = 1;                   // text or format changed
inline constexpr int32_t kSelectionMovedByArrow = 2;  // the selection moved by an arrow key
inline constexpr int32_t kAppearance = 4;             // zoom, invisibles
inline constexpr int32_t kScrolled = 8;
inline constexpr int32_t kSelectionTouched = 64 + 1;  // a change that touched the selection
}  // namespace QMTextChange

enum class QMDelivery { kLater, kNow };

class QMTxTextBase : public QMTxWrapper,
                     public QMScrollable,
                     public QMTextInterface,
                     public QMUndoable,
                     public QMKeyListener {
public:
    ~QMTxTextBase() override;

    // The revisions and margins drawing reads through the text, when its
    // class has them: what a cast to them answers, which a class that has
    // them answers itself without one (drawing asks for every run).
    virtual QMRevisionSource* AsRevisionSource();
    virtual QMMarginSource* AsMarginSource();

    QMUndoMgr* GetUndoMgr() const override { return fUndoMgr; }
    // A text shared by documents (a script's title page) records its undo
    // steps with, and reports its changes to, the document that edits it
    // now; null for none. Neither is owned.
    void SetUndoMgr(QMUndoMgr* undoMgr) { fUndoMgr = undoMgr; }
    void SetListener(QMTextListener* listener) { fListener = listener; }

    // Gathers change flags for the listener. Flags gathered for another
    // drawing surface are delivered first; with kNow everything pending
    // goes in one event. Answers the flags still pending or just delivered;
    // 0 while notifications are off or without a listener.
    virtual int32_t NotifyListener(int32_t flags, QMDelivery delivery);
    // Also forgets the pending flags.
    void SetNotifyEnabled(bool enabled);
    bool IsNotifyEnabled() const { return fNotifyEnabled; }
    // The platform window of the surface the text draws into: the key under
    // which change flags are gathered.
    void SetSurfaceWindow(const void* window) { fSurfaceWindow = window; }

    void SuspendDrawing() override { ++fSuspendCount; }
    bool IsDrawingSuspended() const override { return fSuspendCount > 0; }
    // Whether a window shows the text: its paint surface has one.
    bool IsShownInWindow() const { return fPaintSurface.IsValid(); }
    QMDrawPrepMgr* GetDisplay() const override { return fDisplay; }
    void SetDisplay(QMDrawPrepMgr* display) override { fDisplay = display; }
    void SetMouseListener(QMMouseListener* listener) override { fMouseListener = listener; }
    QMMouseListener* GetMouseListener() const { return fMouseListener; }

    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    bool IsReadOnly() const override { return fReadOnly; }

    int32_t GetTextLength() const override { return QMTxWrapper::GetTextLength(); }
    QMGenericRange<int> ResolveRange(const QMRangeSpec& range) override { return QMTxWrapper::ResolveRange(range); }
    int32_t GetOffset(const QMTextPosition& position) override { return GetAnchorOffset(position); }

    QMTxData& GetDisplayData() { return fData; }
    const QMTxData& GetDisplayData() const { return fData; }
    QMColor GetTextColor() const { return fData.textColor; }
    virtual void SetTextColor(const QMColor& color) { fData.textColor = color; }
    QMColor GetOverrideTextColor() const { return fData.overrideTextColor; }
    virtual void SetOverrideTextColor(const QMColor& color) { fData.overrideTextColor = color; }
    QMColor GetBackgroundColor() const;
    virtual void SetBackgroundColor(const QMColor& color);
    QMSpellCheckDocData& GetSpellCheckData() { return fData.spellingData; }

    // Text of length delta (negative: deleted) changed at the position.
    virtual void TextShifted(int32_t position, int32_t delta);

protected:
    // A new engine document.
    QMTxTextBase(QMUndoMgr* undoMgr, QMTextListener* listener);
    // Over an existing document (kBorrow, kOwn) or a new one like it.
    QMTxTextBase(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener);

    // The whole text object these layers make up (only a QMTxText is ever
    // made of them), for the helpers that take one.
    QMTxText& TextObject() { return *AsText(); }
    const QMTxText& TextObject() const { return *const_cast<QMTxTextBase*>(this)->AsText(); }

    // The engine attributes and caret every program text has.
    void ApplyTextAttributes();
    // Resuming: one suspension less, none when there is none.
    void LeaveSuspension() {
        if (fSuspendCount > 0) --fSuspendCount;
    }

    // The engine's draw mode: none while drawing is suspended or while no
    // window shows the text (what the engine would draw there, nobody
    // sees, and a batch of edits would lay out and draw again each time).
    int32_t DrawMode() const { return IsDrawingSuspended() || !IsShownInWindow() ? 0 : 1; }
    // Binds the attached display's drawing target, unless drawing is
    // suspended.
    void PrepareDisplay();
    // Throws when the text is read-only.
    void CheckEditable() const;
    void Post(std::string_view name);

    // Prepares the display and ends its drawing when it goes. Edits skip it
    // while drawing is suspended; selection and scrolling open it whenever
    // a display is attached.
    enum class QMBracketWhen { kNotSuspended, kAttached };
    class DisplayBracket {
    public:
        explicit DisplayBracket(QMTxTextBase& text, QMBracketWhen when = QMBracketWhen::kNotSuspended);
        ~DisplayBracket();
        DisplayBracket(const DisplayBracket&) = delete;
        DisplayBracket& operator=(const DisplayBracket&) = delete;

    private:
        QMDrawPrepMgr* fDisplay = nullptr;
    };

    void BeforeWrite() const override;
    void AfterWrite() const override;
    void BeforeRead() override;
    void AfterRead() override;
    void ReadExtra(QMIStream& in) override;
    void WriteExtra(QMOStream& out) const override;

    QMPaintSurface fPaintSurface;
    QMTxData fData;

private:
    void Deliver(QMTextListener& listener, int32_t flags);

    QMUndoMgr* fUndoMgr = nullptr;          // not owned
    QMTextListener* fListener = nullptr;    // not owned
    QMDrawPrepMgr* fDisplay = nullptr;      // not owned
    QMMouseListener* fMouseListener = nullptr;  // not owned
    int32_t fSuspendCount = 0;
    const void* fSurfaceWindow = nullptr;
    // Reading and writing a text switch its notifications, even through a
    // const Write.
    mutable int32_t fPendingFlags = 0;
    mutable const void* fPendingKey = nullptr;
    mutable bool fNotifyEnabled = false;
    bool fReadOnly = false;
};
