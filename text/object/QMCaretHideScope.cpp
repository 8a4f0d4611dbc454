#include "QMCaretHideScope.h"

#include "QMTxText.h"
#include "TxDocument.h"
#include "TxHighlight.h"
#include "TxSelectionDisplay.h"

namespace {

// Second attribute word: the selection is not drawn.
constexpr uint32_t kNoSelectionDrawing = 0x2000000;
// kTxHookDrawSelection's verb that shows a caret where none was made.
constexpr int32_t kShowNewCaret = 1;

}  // namespace

QMCaretHideScope::QMCaretHideScope(QMTxText& text) : fText(text) {
    const TxDocRef document = fText.GetEngineDocument();
    fWasShown = TxIsCaretShown(document);
    TxDrawSelection(document, kTxHideCaret);
    TxSetAttributes2(document, TxGetAttributes2(document) | kNoSelectionDrawing);
}

QMCaretHideScope::~QMCaretHideScope() {
    const TxDocRef document = fText.GetEngineDocument();
    TxSetAttributes2(document, TxGetAttributes2(document) & ~kNoSelectionDrawing);
    TxDrawSelection(document, fWasShown ? kShowNewCaret : 0);
}
