#pragma once

// The interface through which the rest of the program reads and changes a
// text: its characters, formats and selection, the drawing suspension and
// the display that draws it. Positions and ranges are resolved against
// the text when an operation runs. The text object (QMTxText) implements
// every operation; the few with a body here are defaults that a text
// without geometry or input keeps.
//
// A text is the sender of the notifications it posts ("Text Changed",
// "Selection Changed", ...): observers compare the sender with the address
// of this face.

#include <cstdint>
#include <string>

#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMPaintSurface.h"
#include "QMParagraphDesc.h"
#include "QMRect.h"
#include "QMSubject.h"
#include "QMTextOptions.h"

class QMDrawPrepMgr;
class QMGraphics;
class QMKeyEvent;
class QMMemObject;
class QMMouseListener;
class QMParagraphIterator;
class QMRangeSpec;
class QMTextPosition;

class QMTextInterface : public QMSubject {
public:
    ~QMTextInterface() override = default;

    virtual bool IsReadOnly() const = 0;
    virtual int32_t GetTextLength() const = 0;
    virtual std::string GetText(const QMRangeSpec& range, QMCaseStyles caseStyles, QMObjectMarks marks) = 0;
    virtual void InsertText(const std::string& text, const QMRangeSpec& range, QMKeepFormat keepFormat,
                            QMRedraw redraw) = 0;
    // A blank at the end of the text or where nothing can be read.
    virtual uint8_t GetCharAt(const QMTextPosition& position) = 0;
    virtual void DeleteText(const QMRangeSpec& range) = 0;
    // Inserts the whole of the source text; answers the inserted range.
    virtual QMGenericRange<int> PasteText(QMTextInterface& source, const QMRangeSpec& range) = 0;

    virtual QMFontDesc GetCharFormat(const QMRangeSpec& range) = 0;
    // Answers whether something counted as applied.
    virtual bool SetCharFormat(const QMFontDesc& desc, const QMRangeSpec& range, QMPrepareUndo prepareUndo) = 0;
    // Nothing valid.
    virtual QMParagraphDesc GetParagraphFormat(const QMRangeSpec& range);
    virtual void SetParagraphFormat(const QMParagraphDesc& desc, const QMRangeSpec& range) = 0;
    virtual QMStyleSheetID GetStyleSheetID(const QMRangeSpec& range) = 0;
    // Defines (or with an id in the descriptor, changes) a named style
    // pair; a new pair's ids go into the descriptor.
    virtual void DefineStyle(const QMFontSpec& font, QMParagraphDesc& paragraph, QMChangeExisting change) = 0;
    virtual void SetParagraphStyle(const QMStyleSheetID& id, const QMTextPosition& position,
                                   QMKeepBreaks keepBreaks) = 0;

    virtual QMGenericRange<int> ResolveRange(const QMRangeSpec& range) = 0;
    virtual int32_t GetOffset(const QMTextPosition& position) = 0;
    virtual void SelectRange(const QMRangeSpec& range, QMRedraw redraw) = 0;
    // Answers whether the selection moved.
    virtual bool MoveSelection(const QMSelectionMove& request) = 0;
    virtual void MoveSelectionBy(int32_t count, QMRedraw redraw) = 0;

    // Rectangles of four zeros.
    virtual QMRect GetVisibleBounds() { return QMRect(); }
    virtual QMRect GetLineRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position);
    virtual QMRect GetCharRect(QMCoords coords, QMScaled scaled, const QMTextPosition& position);
    // GetCharRect scrolled and scaled.
    virtual QMRect GetCharBounds(const QMTextPosition& position);
    // The whole view is drawn again; the range's text is laid out and drawn
    // again.
    virtual void InvalidateView() {}
    virtual void InvalidateRange(const QMRangeSpec&) {}

    // The view's zoom in percent; 100 where a text has none. A zoom of 0
    // or below is refused.
    virtual int32_t GetZoom() { return 100; }
    virtual void SetZoom(int32_t) {}
    virtual bool AreInvisiblesShown() { return false; }
    virtual void ShowInvisibles(QMSwitch) {}
    virtual bool IsSmartQuotesOn() { return false; }
    virtual void SetSmartQuotes(QMSwitch) {}
    // Whether selection and caret show as the active window's.
    virtual bool IsActive() { return false; }
    virtual void SetActive(QMSwitch) {}

    virtual void SuspendDrawing() = 0;
    // Answers whether drawing is still suspended.
    virtual bool ResumeDrawing(QMRedraw redraw) = 0;
    virtual bool IsDrawingSuspended() const = 0;
    virtual QMPaintSurface GetPaintSurface() const = 0;
    // Binds the text to the surface; an equal surface changes nothing
    // unless forced.
    virtual void SetPaintSurface(const QMPaintSurface& surface, QMForce force) = 0;
    // A surface drawing where the text draws now; one that draws nothing
    // and measures empty for a text that draws nowhere.
    virtual QMGraphics CreateGraphics();
    virtual QMDrawPrepMgr* GetDisplay() const = 0;
    // Null detaches the display.
    virtual void SetDisplay(QMDrawPrepMgr* display) = 0;
    virtual void SetMouseListener(QMMouseListener*) {}

    // Replaces the range by the text and leaves a caret after it; answers
    // the inserted range.
    virtual QMGenericRange<int> ReplaceText(const std::string& text, const QMRangeSpec& range) = 0;
    // Replaces the range by the clipboard scrap stored in the block;
    // answers the inserted range. A text that takes no scraps refuses with
    // a QMException.
    virtual QMGenericRange<int> PasteScrapMemory(QMMemObject& block, const QMRangeSpec& range);
    virtual void Idle() {}
    // Whether the text has layout left for idle time, and one slice of it
    // (answers whether some is still left).
    virtual bool IsLayoutPending() { return false; }
    virtual bool ContinuePendingLayout() { return false; }
    virtual void CharTyped(QMKeyEvent&) {}
    virtual int32_t CountLines() { return 0; }

    // Paragraph by paragraph from the one that holds the position, up to
    // CreateParagraphIteratorEnd.
    QMParagraphIterator CreateParagraphIterator(const QMTextPosition& position);
    QMParagraphIterator CreateParagraphIteratorEnd();

    // The notifications' sender.
    const void* AsSender() const { return this; }
};
