#pragma once

// The dual-dialogue block of an embed in the script's text object, as a
// walk over the script's paragraphs reads it: its two column texts, read
// from the embed's data. Storing it back writes the embed's data only when
// a column changed (its engine document counted a change since it was
// read), so that walking a block leaves its embed as it was.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "QMDualDialogueBlock.h"
#include "QMEmbeddedDualDialogue.h"

class QMTxText;

class QMTxDualDialogueBlock : public QMDualDialogueBlock {
public:
    // The block whose embed stands at the offset; null where none does.
    static std::shared_ptr<QMTxDualDialogueBlock> At(QMTxText& text, int32_t offset);

    QMTxDualDialogueBlock();
    QMTxDualDialogueBlock(const QMTxDualDialogueBlock&) = delete;
    QMTxDualDialogueBlock& operator=(const QMTxDualDialogueBlock&) = delete;

    QMDualDialogueColumn& GetLeftText() override { return fLeftColumn; }
    QMDualDialogueColumn& GetRightText() override { return fRightColumn; }
    void Store() override;

    const QMEmbeddedDualDialogue& GetBlock() const { return fBlock; }

private:
    // A column text seen through the walk's face.
    class Column : public QMDualDialogueColumn {
    public:
        explicit Column(QMTxText& text) : fText(text) {}
        int32_t GetTextLength() override;
        std::string GetText(QMGenericRange<int> range) override;
        QMGenericRange<int> GetParagraphRange(int32_t offset) override;
        QMStyleSheetID GetStyleSheetID(int32_t offset) override;

    private:
        QMTxText& fText;
    };

    std::array<int32_t, 2> ChangeCounts() const;

    QMEmbeddedDualDialogue fBlock;
    std::array<int32_t, 2> fReadCounts{};  // the columns' change counts as read
    Column fLeftColumn;
    Column fRightColumn;
};
