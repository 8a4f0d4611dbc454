#pragma once

// The program's text object: one engine document (through QMTxWrapper)
// with its display data, the change flags it gathers for its listener,
// drawing suspension and the notifications switch that is off while the
// text is read or written.

#include <cstdint>

#include <memory>

#include "QMTxData.h"
#include "QMTxUndo.h"
#include "QMTxWrapper.h"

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

class QMTxText : public QMTxWrapper {
public:
    // A new engine document.
    QMTxText(QMUndoMgr* undoMgr, QMTextListener* listener);
    // Over an existing document (kBorrow, kOwn) or a new one like it.
    QMTxText(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener);
    ~QMTxText() override;

    QMUndoMgr* GetUndoMgr() const { return fUndoMgr; }
    // The undo record of an action with this id on this text.
    virtual std::unique_ptr<QMTxUndo> CreateUndoObject(int32_t actionID) {
        return std::make_unique<QMTxUndo>(actionID, *this);
    }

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

    void SuspendDrawing() { ++fSuspendCount; }
    // Answers whether drawing is still suspended; an unbalanced resume
    // leaves the count at 0.
    bool ResumeDrawing();
    bool IsDrawingSuspended() const { return fSuspendCount > 0; }

    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    bool IsReadOnly() const { return fReadOnly; }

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
    void BeforeWrite() const override;
    void AfterWrite() const override;
    void BeforeRead() override;
    void AfterRead() override;
    void ReadExtra(QMIStream& in) override;
    void WriteExtra(QMOStream& out) const override;

private:
    void Initialize();
    void Deliver(QMTextListener& listener, int32_t flags);

    QMUndoMgr* fUndoMgr = nullptr;          // not owned
    QMTextListener* fListener = nullptr;    // not owned
    QMTxData fData;
    int32_t fSuspendCount = 0;
    const void* fSurfaceWindow = nullptr;
    // Reading and writing a text switch its notifications, even through a
    // const Write.
    mutable int32_t fPendingFlags = 0;
    mutable const void* fPendingKey = nullptr;
    mutable bool fNotifyEnabled = false;
    bool fReadOnly = false;
};
