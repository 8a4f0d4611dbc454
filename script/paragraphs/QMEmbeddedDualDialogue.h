#pragma once

// A dual-dialogue block: two speeches side by side inside one paragraph of
// the script, each column a text of its own with its Character,
// Parenthetical and Dialogue paragraphs. Kind 3.
//
// Record: kind, value, the left column text (a record), the right column
// text (a record), the block's width (int32), 44 zero bytes. The height is
// not stored: the engine embed keeps the one it was given when inserted.
//
// The block spans the General element's line; each column is half of it
// less a gutter of 9 points on its inner side. Inside a column every
// paragraph takes the column's full width except Parentheticals, indented
// 18 points on both sides, and the cue, which stands in from the column's
// left by half the distance a cue stands in from its speech (36 points
// with the standard elements), as the Parenthetical's 18 points are half
// of its. The columns' rows stand on the page's grid. Making a block from
// two speeches and breaking it up again are in QMDualDialogueEdits.

#include <cstdint>
#include <memory>
#include <string>

#include "QMEmbeddedRef.h"

class QMElementList;

class QMEmbeddedDualDialogue : public QMEmbeddedRef {
public:
    // Two new empty columns.
    QMEmbeddedDualDialogue();
    explicit QMEmbeddedDualDialogue(const TxEmbedRef& record);
    // Bound to the embed, with the block its data holds.
    explicit QMEmbeddedDualDialogue(TxBlockRef embed);
    // The columns are shared, not copied; the width is the General
    // element's line (its right indent less its left indent).
    QMEmbeddedDualDialogue(const QMElementList& elements, std::shared_ptr<QMTxText> left,
                           std::shared_ptr<QMTxText> right);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;
    // While on, a read goes into the columns as into new texts
    // (QMTxWrapper::ReadIntoNew): for a block made with its two new columns
    // to be read once, and thrown away with them if the read throws.
    void SetColumnsReadIntoNew(bool on) { fColumnsReadIntoNew = on; }
    // The width, and the height once the block is laid out (0 until then).
    QMPoint GetSize(QMGraphics& graphics) const override;

    QMTxText& GetLeftText() const { return *fLeft; }
    QMTxText& GetRightText() const { return *fRight; }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }

    // The width a block's record holds, read without building its columns
    // (the engine asks it of every block it lays out).
    static int32_t WidthOfRecord(const TxEmbedRef& record);
    // Width from the General element's indents; height of the taller
    // column laid out at the column width (on scratch copies).
    void Layout(const QMElementList& elements);
    // The same for a block whose columns are its own alone and which goes
    // into a text as it stands (a block read from a file): its record is
    // written once, here, and kept, and the columns themselves are then
    // formatted and measured, with no copy of them. The columns are left
    // formatted for their place; what the block writes after this is the
    // record of the columns as they were before.
    void LayoutKeepingRecord(const QMElementList& elements);
    // The width of one column for a block of the given width.
    static int32_t ColumnWidth(int32_t blockWidth) { return blockWidth / 2 - kGutter; }
    // Gives the column the view width, every paragraph its indents and the
    // column the grid's lines.
    static void FormatColumn(QMTxText& column, const QMElementList& elements, int32_t width);
    // How far a cue stands in from its column's left.
    static int32_t CueIndent(const QMElementList& elements);
    // Each column drawn into its half of the rectangle.
    // `rect` in the drawing's pixels; a text zoomed to `zoomPercent` draws
    // its columns laid out in the page's own units and drawn at its zoom.
    void DrawColumns(QMGraphics& graphics, const QMRect& rect, const QMElementList& elements,
                     int32_t zoomPercent = 100) const;
    // The same for the block an embed's record holds, drawn from the
    // columns read for the drawing (no copy of them is made).
    static void DrawRecordColumns(const TxEmbedRef& record, QMGraphics& graphics, const QMRect& rect,
                                  const QMElementList& elements, int32_t zoomPercent = 100);

    // Between a column and the middle of the block.
    static constexpr int32_t kGutter = 9;
    // A Parenthetical's indent on each side inside its column.
    static constexpr int32_t kParentheticalIndent = 18;

private:
    std::shared_ptr<QMTxText> fLeft;
    std::shared_ptr<QMTxText> fRight;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    bool fColumnsReadIntoNew = false;
    // What Write writes, once LayoutKeepingRecord kept it.
    std::string fKeptRecord;
};
