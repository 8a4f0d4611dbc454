#pragma once

// A dual-dialogue block: two speeches side by side inside one paragraph of
// the script, each column a text of its own with its Character,
// Parenthetical and Dialogue paragraphs. Kind 3.
//
// Record: kind, value, the left column text (a record), the right column
// text (a record), the block's width (int32), 44 zero bytes. The height is
// not stored: the engine embed keeps the one it was given when inserted.
//
// Only the data is here: what the document file needs to write a block and
// build one again. Laying the columns out, drawing them and making or
// breaking up a block from the script's speeches come with the block's
// editing.

#include <memory>

#include "QMEmbeddedRef.h"

class QMElementList;

class QMEmbeddedDualDialogue : public QMEmbeddedRef {
public:
    // Two new empty columns.
    QMEmbeddedDualDialogue();
    explicit QMEmbeddedDualDialogue(const TxEmbedRef& record);
    // The columns are shared, not copied; the width is the General
    // element's line (its right indent less its left indent).
    QMEmbeddedDualDialogue(const QMElementList& elements, std::shared_ptr<QMTxText> left,
                           std::shared_ptr<QMTxText> right);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;
    // The width, and the height once the block is laid out (0 until then).
    QMPoint GetSize(QMGraphics& graphics) const override;

    QMTxText& GetLeftText() const { return *fLeft; }
    QMTxText& GetRightText() const { return *fRight; }
    int32_t GetWidth() const { return fWidth; }

private:
    std::shared_ptr<QMTxText> fLeft;
    std::shared_ptr<QMTxText> fRight;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
};
