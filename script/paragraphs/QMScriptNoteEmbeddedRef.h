#pragma once

// The note anchor that older documents kept inside the text (kind 1): the
// note's text, a stored window frame, the ID of the note's marker and the
// note's id. The note manager turns such anchors into paragraph notes
// when a document is opened, so they are only ever read.
//
// Record: kind, value, the text (a record), the flag (int32), the marker
// ID (int32), the frame (rectangle), the note id (int32), 44 zero bytes.

#include <cstdint>

#include "QMEmbeddedRef.h"

class QMScriptNoteEmbeddedRef : public QMEmbeddedTextRef {
public:
    QMScriptNoteEmbeddedRef() : QMEmbeddedTextRef(QMEmbeddedRefKind::kScriptNote, 0, 0) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetMarkerId() const { return fMarkerId; }
    void SetMarkerId(int32_t id) { fMarkerId = id; }
    int32_t GetNoteId() const { return fNoteId; }
    void SetNoteId(int32_t id) { fNoteId = id; }
    int32_t GetFlag() const { return fFlag; }
    void SetFlag(int32_t flag) { fFlag = flag; }
    const QMRect& GetRect() const { return fRect; }
    void SetRect(const QMRect& rect) { fRect = rect; }

private:
    int32_t fFlag = 0;
    int32_t fMarkerId = 0;
    QMRect fRect;
    int32_t fNoteId = -1;
};
