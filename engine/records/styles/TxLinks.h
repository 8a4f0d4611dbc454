#pragma once

// Hypertext links: ranges of text marked as link sources (clickable) or link
// targets (named places). Each list is kept sorted by start and ends with a
// marker record; link offsets follow edits of the text, and a link whose
// text is deleted entirely is removed after its procedure hears kTxLinkDeleted.

#include <cstdint>
#include <string>

#include "TxLinkRecord.h"
#include "TxRuns.h"
#include "TxTypes.h"

// Called (document, link, verb, link start, name) with kTxLinkClick,
// kTxLinkDoubleClick, kTxLinkRelease or kTxLinkDeleted (the link's text was
// deleted).
using TxLinkProc = void (*)(TxDocRef, TxLinkRecord*, int32_t verb, int32_t linkStart, const char* name);

inline constexpr int32_t kTxLinkClick = 0;
inline constexpr int32_t kTxLinkDoubleClick = 1;
inline constexpr int32_t kTxLinkRelease = 2;
inline constexpr int32_t kTxLinkDeleted = 3;

// A style id of 0 makes the link's usual named style (blue, red and grey
// underlined text for sources, a yellow background for targets). The range
// is the given one or the selection. Answer whether a link was made.
bool TxNewLinkSource(TxDocRef document, const TxRange* range, const char* name, TxLinkProc proc, int16_t style0,
                     int16_t style1, int16_t style2, int32_t drawMode);
bool TxNewLinkTarget(TxDocRef document, const TxRange* range, const char* name, TxLinkProc proc, int16_t style0,
                     int32_t drawMode);
// Replace the parts given (null name or procedure, zero style ids keep them).
bool TxChangeLinkSource(TxDocRef document, int32_t offset, const TxRange* range, const char* name, TxLinkProc proc,
                        int16_t style0, int16_t style1, int16_t style2, int32_t drawMode);
bool TxChangeLinkTarget(TxDocRef document, int32_t offset, const TxRange* range, const char* name, TxLinkProc proc,
                        int16_t style0, int32_t drawMode);
bool TxRemoveLinkSource(TxDocRef document, int32_t offset, int32_t drawMode);
bool TxRemoveLinkTarget(TxDocRef document, int32_t offset, int32_t drawMode);
void TxSetLinkProcs(TxDocRef document, TxLinkProc sourceProc, TxLinkProc targetProc);

// The link holding the offset, or with `any` the first link that ends after it.
bool TxFindLinkSource(TxDocRef document, int32_t offset, TxLinkRecord* link, bool any);
bool TxFindLinkTarget(TxDocRef document, int32_t offset, TxLinkRecord* link, bool any);
bool TxIsLinkSourceAt(TxDocRef document, int32_t offset);
bool TxIsLinkTargetAt(TxDocRef document, int32_t offset);
// Copies at most size - 1 characters, zero-terminated.
bool TxGetLinkSourceName(TxDocRef document, int32_t offset, char* buffer, int32_t size);
bool TxGetLinkTargetName(TxDocRef document, int32_t offset, char* buffer, int32_t size);
// How a link's name is matched: kTxNamePrefix, the given name need only
// begin the link's name; kTxNameIgnoreCase folds the ASCII letters only.
enum TxNameMatch : uint32_t { kTxNameExact = 0, kTxNamePrefix = 0x1, kTxNameIgnoreCase = 0x2 };

// The start of the first link at or after `from` whose name matches, or -1.
int32_t TxFindLinkSourceByName(TxDocRef document, int32_t from, int32_t* end, const char* name, uint32_t match);
int32_t TxFindLinkTargetByName(TxDocRef document, int32_t from, int32_t* end, const char* name, uint32_t match);
// Which 0, 1 or 2 selects the display style; offset -1: every link.
void TxSetLinkSourceStyles(TxDocRef document, int32_t offset, int32_t which, int32_t drawMode);
void TxSetLinkTargetStyles(TxDocRef document, int32_t offset, int32_t which, int32_t drawMode);
// The full name of a link record.
std::string TxLinkName(const TxLinkRecord& link);
// Calls the procedure of the source link holding the offset (the selection
// code does this for clicks).
bool TxClickLinkSource(TxDocRef document, int32_t offset, int32_t verb);
bool TxClickLinkTarget(TxDocRef document, int32_t offset, int32_t verb);

void TxDefaultLinkSourceProc(TxDocRef document, TxLinkRecord* link, int32_t verb, int32_t linkStart, const char* name);
void TxDefaultLinkTargetProc(TxDocRef document, TxLinkRecord* link, int32_t verb, int32_t linkStart, const char* name);

// Moves the links of one list for an edit at offset (delta > 0 insertion,
// < 0 deletion) and removes links left empty.
void TxShiftLinks(TxDocRef document, TxBlockRef list, int32_t offset, int32_t delta);
