#pragma once

// Styles that ask to be told about their text: a style with style flag
// kTxStyleTextNotifications hears when its characters are deleted, released
// or the document is disposed (kTxStyleProcTextValue and kTxStyleProcText);
// one with kTxStyleActivation hears when the
// document's activation changes (kTxStyleProcActivate).

#include <cstdint>

#include "TxTypes.h"

// What is told.
inline constexpr int32_t kTxNotifyTextValue = 0;  // kTxStyleProcTextValue, with the value
inline constexpr int32_t kTxNotifyText = 1;       // kTxStyleProcText
inline constexpr int32_t kTxNotifyActivation = 2; // kTxStyleProcActivate

// Verbs.
inline constexpr int32_t kTxNotifyUndoInsertion = 3;
inline constexpr int32_t kTxNotifyDisposal = 11;
inline constexpr int32_t kTxNotifyReleased = 12;
inline constexpr int32_t kTxNotifyDeletion = 13;

// Calls the procedure of every style run overlapping [start, start + count)
// whose style asks for it, once per part of the range that lies in one run
// and one text block: kTxStyleProcTextValue gets (value, document, verb,
// style, run start, part start, the part's text, its length),
// kTxStyleProcText the same without the value, kTxStyleProcActivate (document, style, part start, part end,
// the part's text, value1, value2). The text handed over is a copy, so a
// procedure may edit the document; value3 is carried for the caller.
void TxNotifySpecialStyles(TxDocRef document, int32_t value, int32_t verb, int32_t start, int32_t count, int32_t type,
                           int32_t value1, int32_t value2, int32_t value3);
