#pragma once

// The page rules that layout applies where lines change containers: whether
// a line sends the next one to a new container, and how many lines of a
// paragraph a container break leaves alone at the bottom of a container
// (orphans) or at the top of the next (widows). They read one text block's
// line records, which end with a terminator.

#include <cstdint>
#include <vector>

#include "TxLineRecord.h"

// Whether the line that ended with `lineFlags` sends the next line, at
// `nextOffset`, to a new container. `nextParFlags` are the paragraph flags
// of the next line's paragraph; `infoFlags` the document-information flags.
bool TxNeedsNewContainer(uint32_t infoFlags, uint16_t lineFlags, int32_t nextOffset, uint16_t nextParFlags);

// A stretch of the block, block-relative, from a paragraph's start.
struct TxLineRange {
    int32_t start = 0;
    int32_t end = 0;
};

// Lines of the paragraph at range->start that a container break puts at the
// top of the next container; 0 when the paragraph is not split. The range
// becomes the paragraph's start and where the count stopped.
int32_t TxCountLinesAfterBreak(const TxLineRecord* records, TxLineRange* range);
// Lines of the paragraph left at the bottom of the container before a
// break; 0 when the paragraph is not split there.
int32_t TxCountLinesBeforeBreak(const TxLineRecord* records, TxLineRange* range);

// A paragraph as the keep-with-next rule sees it: its text range and its
// paragraph flags.
struct TxParagraphSpan {
    int32_t start = 0;
    int32_t end = 0;
    uint16_t flags = 0;
};

// The next run of paragraphs that must stay in one container: it begins at
// the first paragraph ending after `from` that keeps with the next one
// (taking in the keeping paragraphs just before it) and ends with the first
// following paragraph that does not. False when there is none.
bool TxFindKeepTogetherRun(const std::vector<TxParagraphSpan>& paragraphs, int32_t from, TxLineRange* run);
