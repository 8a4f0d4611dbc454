// The default procedures: the entries of the three procedure tables when a
// program installs none of its own. Every slot first gets a neutral
// procedure of its calling form (it does nothing, or answers the neutral
// value); the slots the engine implements itself (layout, measuring,
// drawing, loading blocks, smart quotes, ...) then get that procedure.

#include "TxDefaultProcs_p.h"

#include <type_traits>
#include <utility>

#include "TxBlockLayout.h"
#include "TxBlockText.h"
#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDrawSpecial.h"
#include "TxDrawText.h"
#include "TxHighlight.h"
#include "TxLineBuilder.h"
#include "TxMeasure.h"
#include "TxPageHook.h"
#include "TxPageAreaHook.h"
#include "TxPageLayout.h"
#include "TxParagraphBounds.h"
#include "TxProcTable.h"
#include "TxScroll.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionPoints.h"
#include "TxSmartQuotes.h"
#include "TxTextBlock.h"
#include "TxTypingStyleProc.h"

namespace {

// Left undefined on purpose: only the specialization for plain function pointers has a body, so a
// slot whose Proc type is anything else fails to compile.
template <class Proc>
struct Neutral;

// Takes a procedure type apart into result and parameters, so that Call has exactly the signature
// through which the slot is later looked up. Slots of the same calling form share one Call.
template <class R, class... A>
struct Neutral<R (*)(A...)> {
    static R Call(A...) {
        // R{} gives zero, false or a null pointer for the plain types; a void procedure skips the
        // statement, since it has no value to make.
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

// Character-information adjustment: the classes stand as measured.
int32_t KeepCharInfo(TxDocRef, const TxStyleInfo*, const uint8_t*, int32_t, uint16_t*, int32_t last) { return last; }

// The comma fold registers from slot 0 upwards, so `out` must have room for the whole sequence: a
// count of 3 writes out[0], out[1] and out[2].
template <template <int> class Traits, int... Slots>
void FillNeutral(TxProcId* out, std::integer_sequence<int, Slots...>) {
    ((out[Slots] = TxRegisterProc(&Neutral<typename Traits<Slots>::Proc>::Call)), ...);
}

}  // namespace

TxDocumentHooks TxDefaultProcs::DocumentHooks() {
    TxDocumentHooks hooks;
    // This must come before the assignments below, because it writes every slot and would replace
    // them.
    FillNeutral<TxHookTraits>(hooks.slot, std::make_integer_sequence<int, kTxHookCount>());
    hooks.slot[kTxHookLineBracket] = TxRegisterProc(&TxDefaultLayoutHook);
    hooks.slot[kTxHookLineBuilder] = TxRegisterProc(&TxDefaultLineBuilder);
    hooks.slot[kTxHookLineMeasure] = TxRegisterProc(&TxDefaultLineMeasure);
    hooks.slot[kTxHookLineBreak] = TxRegisterProc(&TxDefaultBreakProc);
    hooks.slot[kTxHookLinePiece] = TxRegisterProc(&TxDefaultLinePieceProc);
    hooks.slot[kTxHookRunCutter] = TxRegisterProc(&TxDefaultPieceLimitProc);
    hooks.slot[kTxHookPageBreak] = TxRegisterProc(&TxDefaultPageHook);
    // The neutral procedure would answer 0 here; KeepCharInfo hands back `last`, so 7 stays 7.
    hooks.slot[kTxHookCharInfoAdjust] = TxRegisterProc(&KeepCharInfo);
    hooks.slot[kTxHookDevice] = TxRegisterProc(&TxDefaultDeviceProc);
    hooks.slot[kTxHookLoadBlock] = TxRegisterProc(&TxDefaultLoadBlockProc);
    hooks.slot[kTxHookSplitPoint] = TxRegisterProc(&TxDefaultSplitPointProc);
    hooks.slot[kTxHookFontCompletion] = TxRegisterProc(&TxDefaultFontCompletion);
    hooks.slot[kTxHookDrawSpecial] = TxRegisterProc(&TxDefaultDrawSpecialProc);
    hooks.slot[kTxHookSmartQuotes] = TxRegisterProc(&TxDefaultSmartQuoteProc);
    hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&TxDefaultParagraphBoundsProc);
    hooks.slot[kTxHookPageArea] = TxRegisterProc(&TxDefaultPageAreaProc);
    hooks.slot[kTxHookPointToOffset] = TxRegisterProc(&TxDefaultPointToSelectPoint);
    hooks.slot[kTxHookAutoScroll] = TxRegisterProc(&TxDefaultAutoScrollProc);
    hooks.slot[kTxHookSelectionShape] = TxRegisterProc(&TxDefaultSelectionShapeProc);
    hooks.slot[kTxHookHighlightDraw] = TxRegisterProc(&TxDefaultHighlightProc);
    hooks.slot[kTxHookDrawSelection] = TxRegisterProc(&TxDefaultDrawSelectionProc);
    // The highlight update procedure has no slot in `hooks`: it is set apart from the returned
    // table, as a side effect of each call.
    TxSetHighlightUpdateProc(&TxUpdateHighlightDifference);
    return hooks;
}

// The reference to an array of fixed size makes the compiler reject a table of any other length.
void TxDefaultProcs::FillStyleProcs(TxProcId (&procs)[kTxStyleProcCount]) {
    FillNeutral<TxStyleProcTraits>(procs, std::make_integer_sequence<int, kTxStyleProcCount>());
    procs[kTxStyleProcFont] = TxRegisterProc(&TxDefaultFontProc);
    procs[kTxStyleProcSelect] = TxRegisterProc(&TxDefaultSelectFontProc);
    procs[kTxStyleProcMeasure] = TxRegisterProc(&TxDefaultMeasureProc);
    // PieceEndClass asks this slot whether a piece ends in a control character. A neutral 0 would
    // say no, and DrawPiece would then pass the closing break on as text.
    procs[kTxStyleProcCharInfo] = TxRegisterProc(&TxDefaultCharInfoProc);
    procs[kTxStyleProcDraw] = TxRegisterProc(&TxDefaultDrawTextProc);
    procs[kTxStyleProcTyping] = TxRegisterProc(&TxDefaultStyleProc12);
    procs[kTxStyleProcEncode] = TxRegisterProc(&TxDefaultEncodeTextProc);
    procs[kTxStyleProcDecode] = TxRegisterProc(&TxDefaultDecodeTextProc);
}

void TxDefaultProcs::FillParProcs(TxProcId (&procs)[kTxParProcCount]) {
    // CallParProc calls what it looks up without testing for null, so slots without an engine
    // procedure need a callable one too. kTxParProcDraw stays neutral, so DrawPieces adds no
    // decorations by default.
    FillNeutral<TxParProcTraits>(procs, std::make_integer_sequence<int, kTxParProcCount>());
    procs[kTxParProcTabMeasure] = TxRegisterProc(&TxDefaultTabProc);
    // DrawPiece calls this for a piece that ends with a tab, passing the gap from the pen to the
    // piece's right edge.
    procs[kTxParProcLeader] = TxRegisterProc(&TxDefaultTabLeaderProc);
}
