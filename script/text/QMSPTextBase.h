#pragma once

// What the script text needs of the text model beneath it: the text, its
// paragraphs and their styles, and the base edits that the script text's
// entry points announce before they run them. The script text adds the
// screenplay on top; this face is the text model's own behaviour.
//
// QMSPTxTextBase implements it over the program's text object; the unit
// tests implement it over a plain string.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMRangeSpecAccessor.h"
#include "QMStyleSheetID.h"
#include "QMTextPiece.h"

class QMDualDialogueBlock;
class QMScriptUndoSource;
class QMUndoable;
class QMKeyEvent;
class QMTxScrapText;
class QMTxText;
class QMMemObject;
class QMParagraphDesc;

// Told after every change of the text: `delta` characters inserted at
// `first` (negative: removed from there).
class QMTextChangeClient {
public:
    virtual ~QMTextChangeClient() = default;
    virtual void TextChanged(int32_t first, int32_t delta) = 0;
};

class QMSPText;

class QMSPTextBase : public QMRangeSpecAccessor {
public:
    void SetChangeClient(QMTextChangeClient* client) { fClient = client; }
    // The script text over this one (null when it goes), for a text beneath
    // that answers for it or calls it back; not owned.
    virtual void SetOwner(QMSPText*) {}
    // The script whose data the undo records of the text keep; not owned.
    // A text without undo records ignores it.
    virtual void SetUndoSource(QMScriptUndoSource*) {}

    virtual int32_t GetTextLength() = 0;
    virtual std::string GetText(QMGenericRange<int> range) = 0;
    virtual void SetSelection(QMGenericRange<int> range) = 0;

    // The style-sheet id of the paragraph holding the offset.
    virtual QMStyleSheetID GetStyleSheetID(int32_t offset) = 0;
    // Gives the paragraph holding the offset the paragraph style of the id.
    virtual void SetParagraphStyle(const QMStyleSheetID& id, int32_t offset) = 0;

    // The base edits; each replaces the range (an insertion point inserts)
    // and tells the change client.
    virtual void InsertText(const std::string& text, QMGenericRange<int> range) = 0;
    // The pieces (offsets ascending, in the text before the call) as
    // InsertText at an insertion point at each, from the last to the first.
    virtual void InsertTexts(const std::vector<QMTextPiece>& pieces) {
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            InsertText(piece->text, {piece->offset, piece->offset});
    }
    virtual void DeleteRange(QMGenericRange<int> range) = 0;
    virtual void TypeText(const std::string& text) = 0;
    // The range the pasted bytes took.
    virtual QMGenericRange<int> PasteMemObject(const QMMemObject& block, QMGenericRange<int> range) = 0;
    virtual bool SetFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) = 0;
    virtual void ApplyFontDesc(const QMFontDesc& desc, QMGenericRange<int> range, bool flag) = 0;
    virtual void SetParagraphDesc(const QMParagraphDesc& desc, QMGenericRange<int> range) = 0;
    virtual void SetStyleSheetID(const QMStyleSheetID& id, QMGenericRange<int> range) = 0;
    virtual void SetShowInvisibles(bool show) = 0;
    virtual void SetSmartQuotes(bool on) = 0;
    virtual bool IsSmartQuotes() = 0;
    virtual void SetBackgroundColor(const QMColor& color) = 0;
    virtual void SetForegroundColor(const QMColor& color) = 0;
    virtual void SetInvisiblesColor(const QMColor& color) = 0;
    virtual bool IsActive() = 0;
    // What records this text's edits for undo; null for a text without undo.
    virtual QMUndoable* GetUndoable() { return nullptr; }
    // The text object's own handling of a typed key (typing, deleting,
    // moving the caret).
    virtual void KeyDown(QMKeyEvent&) {}
    virtual bool IsReadOnly() { return false; }
    // Lays out and redraws the whole text.
    virtual void InvalidateAll() = 0;

    // Pastes of another text object and of a clipboard scrap, and the
    // character format a range shares (attributes it does not share are
    // not valid). A text that is no text object pastes nothing: it answers
    // the range, and a format with nothing valid.
    virtual QMGenericRange<int> PasteText(QMTxText& /*source*/, QMGenericRange<int> range) { return range; }
    virtual QMGenericRange<int> PasteScrap(QMTxScrapText& /*scrap*/, QMGenericRange<int> range) { return range; }
    virtual QMFontDesc GetFontDesc(QMGenericRange<int> /*range*/) { return {}; }

    // Embedded objects and pages; a text without them answers as below.
    // The offset of the first program embed of the kind at or after `from`;
    // -1 when there is none.
    virtual int32_t FindEmbeddedKind(int32_t /*from*/, int32_t /*kind*/) { return -1; }
    // The same among the embeds that start before `end`: a question about
    // one scene reads that scene alone, not the text to its end.
    virtual int32_t FindEmbeddedKindBefore(int32_t from, int32_t end, int32_t kind) {
        const int32_t found = FindEmbeddedKind(from, kind);
        return found >= 0 && found < end ? found : -1;
    }
    // The dual-dialogue block whose embed stands at the offset, or null.
    virtual std::shared_ptr<QMDualDialogueBlock> GetDualDialogueAt(int32_t /*offset*/) { return nullptr; }
    // The page that holds the offset (from 0) and its label.
    virtual int32_t GetPageIndexAt(int32_t /*offset*/) { return 0; }
    virtual std::string GetPageLabelAt(int32_t /*offset*/) { return "1"; }

protected:
    void Changed(int32_t first, int32_t delta) {
        if (fClient) fClient->TextChanged(first, delta);
    }

private:
    QMTextChangeClient* fClient = nullptr;  // not owned
};
