#pragma once

// The program's text object: one engine document with its display data, in
// layers as the text engine's own, lowest first: QMTxTextBase (the document,
// change flags and notifications), QMTxTextView (geometry, scrolling and
// drawing), QMTxTextPages (the paint surface and pages), QMTxTextSelection,
// QMTxTextFormatting (formats and styles), QMTxTextEditing (reading, editing,
// keys, scraps); on top of them the text object itself with its embedded
// references (QMTxTextEmbeds.cpp) and its undo objects.

#include <cstdint>

#include <memory>

#include "QMTxTextEditing.h"
#include "QMTxUndo.h"

class QMEmbeddedRef;
class QMEmbeddedRefMsgHandler;

class QMTxText : public QMTxTextEditing {
public:
    // A new engine document.
    QMTxText(QMUndoMgr* undoMgr, QMTextListener* listener);
    // Over an existing document (kBorrow, kOwn) or a new one like it.
    QMTxText(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener);
    ~QMTxText() override;

    QMTxText* AsText() override { return this; }

    // A QMTxUndo of this id on this text.
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t actionID) override {
        return std::make_unique<QMTxUndo>(actionID, *this);
    }

    // The text whose words to accept the spelling check of this text uses
    // (the words ignored throughout the document): this one, unless it
    // takes another's, as a title page takes its script's while its window
    // is open. The ignored occurrences stay this text's own.
    QMTxText& GetSpellingWordsText() { return fSpellingWordsOf ? *fSpellingWordsOf : *this; }
    // Null gives the text its own words back. The other text must outlive
    // the sharing.
    void TakeSpellingWordsOf(QMTxText* other) { fSpellingWordsOf = other == this ? nullptr : other; }

    // Embedded references (QMTxTextEmbeds.cpp). Inserts the reference as a
    // program embed at the position (the selection is replaced when it is
    // not empty), sized by the reference with the embed graphics.
    void InsertEmbeddedRef(const QMEmbeddedRef& reference, const QMTextPosition& position);
    // The offset of the first program embed of the kind at or after
    // `from`, bound into `found` (read with its own class's Read); -1 when
    // there is none.
    int32_t FindEmbeddedRef(QMEmbeddedRef& found, int32_t from, int32_t kind);
    // The same among the objects that start before `end` only.
    int32_t FindEmbeddedRefBefore(QMEmbeddedRef& found, int32_t from, int32_t end, int32_t kind);
    // The handler of this text's program embeds; the text owns it, and a
    // new one deletes the old one.
    void SetEmbeddedRefMsgHandler(std::unique_ptr<QMEmbeddedRefMsgHandler> handler);
    QMEmbeddedRefMsgHandler* GetEmbeddedRefMsgHandler() const { return fEmbedHandler.get(); }

private:
    void Initialize();

    QMTxText* fSpellingWordsOf = nullptr;  // not owned
    std::unique_ptr<QMEmbeddedRefMsgHandler> fEmbedHandler;
};
