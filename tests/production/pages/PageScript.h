#pragma once

// A script with six single-line elements (no space between paragraphs)
// laid out on pages of a given number of lines on the deterministic test
// device.

#include <string>
#include <vector>

#include "ScriptOnPages.h"

struct PageScript : TestDeviceFirst, ScriptOnPages {
    PageScript() : ScriptOnPages(ScriptElements::kSingleLine) {}

    // Puts the paragraphs in, each with its element, and lays the text out
    // on pages `linesPerPage` lines high.
    void Put(const Paragraphs& paragraphs, int32_t linesPerPage) {
        Insert(paragraphs);
        SetPages(linesPerPage);
    }

    void SetPages(int32_t linesPerPage) {
        SetPageArea(linesPerPage * LineHeight());
        TxInvalidateAllText(Document());
        Tx().GetPageCount(QMLayout::kUpdate);
        LayOut();
    }

    // The height of one line of the 12-point font on the test device.
    int32_t LineHeight() {
        if (fLineHeight == 0) {
            LayOut();
            const std::vector<TxLineRecord> records = TxCopyLineRecords(TxGetTextBlock(Document(), 0));
            fLineHeight = records.front().rect.bottom - records.front().rect.top;
        }
        return fLineHeight;
    }

private:
    int32_t fLineHeight = 0;
};

// `n` one-line action paragraphs.
inline Paragraphs ActionParagraphs(int n) {
    Paragraphs out;
    for (int i = 0; i < n; ++i) out.push_back({"He waits " + std::to_string(i) + ".", "Action"});
    return out;
}

// The paragraphs of `head`, then those of `tail`.
inline Paragraphs Then(Paragraphs head, const Paragraphs& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
