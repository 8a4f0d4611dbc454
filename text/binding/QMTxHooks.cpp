#include "QMTxHooks.h"

#include <algorithm>
#include <vector>

#include "QMRegion.h"
#include "QMTextEditWatcher.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxDeviceLayer.h"
#include "TxDevice.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDrawLines.h"
#include "TxDrawSpecial.h"
#include "TxGraphicsContext.h"
#include "TxHooks.h"
#include "TxLineBuilder.h"
#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxProcTable.h"
#include "TxShape.h"
#include "TxUtilities.h"

namespace {

// Lines a unit or two tighter or one looser by the text's line-height
// adjustment, and tighter still by a negative extra leading.
void QMLineSpacingHook(TxDocRef document, TxLineBuilderState* state, TxLineRecord* first, int32_t count,
                       TxRect* line, const TxParInfo* format) {
    TxDefaultLineMeasure(document, state, first, count, line, format);
    const QMTxText* text = QMTextOwning(document);
    if (!text) return;
    int32_t adjustment = std::min(format ? format->extraLeading : 0, 0);
    switch (text->GetDisplayData().lineHeightAdjustment) {
        case -1: adjustment -= 2; break;
        case 0: adjustment -= 1; break;
        case 2: adjustment += 1; break;
        default: break;
    }
    if (adjustment == 0) return;
    for (int32_t i = 0; i < count; ++i) first[i].rect.bottom += adjustment;
    line->bottom += adjustment;
}

// The symbols of invisible characters in the text's override colour. The
// engine draws them in whatever text colour its drawing context holds, so
// the colour is put into that context for the call and taken out after.
void QMDrawInvisiblesHook(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t first, int32_t count,
                          TxDrawPosition* position, uint32_t pieceFlags) {
    const QMTxText* owner = QMTextOwning(document);
    TxDevice* device = owner ? TxGetCurrentDrawingDevice(TxGetGlobals(document)) : nullptr;
    TxGraphicsContext* context = device ? TxGetDeviceDC(device) : nullptr;
    if (!context) {
        if (device) TxReleaseDeviceDC(device);
        TxDefaultDrawSpecialProc(document, state, text, first, count, position, pieceFlags);
        return;
    }
    const TxColor color = QMColorToEngineColor(owner->GetOverrideTextColor());
    const TxColorRef previous = context->SetTextColor(TxColorToRGB(color) | device->colorFlags);
    TxDefaultDrawSpecialProc(document, state, text, first, count, position, pieceFlags);
    context->SetTextColor(previous);
    TxReleaseDeviceDC(device);
}

// The text updates itself first; then the background passes over it hear
// of the edit.
void QMTextShiftedHook(TxDocRef document, int32_t offset, int32_t delta) {
    if (QMTxText* text = QMTextOwning(document)) {
        text->TextShifted(offset, delta);
        QMTextEditWatcher::TellWatchers(*text, offset, delta);
    }
}

}  // namespace

void QMPageSurroundingsHook(TxDocRef document, const TxRect* rects, int32_t count, int32_t /*pageIndex*/,
                            const TxPoint* pageOffset, int32_t /*drawMode*/, int32_t /*sequence*/) {
    // A page imaged into another device leaves its surroundings to that one.
    if (!QMTextOwning(document) || (TxGetAttributes(document) & kTxAttrImagingPage) != 0) return;
    const TxBlockRef visible = TxGetVisibleArea(document);
    if (!visible || count <= 0) return;
    QMRegion surroundings;
    for (const TxRect& rect : TxGetShapeRects(visible)) surroundings.AddRect(QMRectFromEdges(rect));
    QMRegion covered(QMScaleRectToView(document, QMPlacedPageRect(rects, count, pageOffset)));
    covered.IntersectRect(surroundings.GetBounds());
    if (!covered.IsEmpty()) surroundings.Subtract(covered);
    if (surroundings.IsEmpty()) return;

    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document));
    TxGraphicsContext* context = device ? TxGetDeviceDC(device) : nullptr;
    if (context) {
        const TxColorRef background = TxColorToRGB(TxGetBackgroundColor(document)) | device->colorFlags;
        for (const QMRect& r : surroundings.GetRects())
            context->FillRect(TxPlatformRect{r.x, r.y, r.x + r.width, r.y + r.height}, background);
    }
    if (device) TxReleaseDeviceDC(device);
}

QMTxText* QMTextOwning(TxDocRef document) {
    auto* wrapper = static_cast<QMTxWrapper*>(TxGetOwner(document));
    return wrapper != nullptr ? wrapper->AsText() : nullptr;
}

void QMInstallTextHooks(TxDocRef document) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookLineMeasure] = TxRegisterProc(&QMLineSpacingHook);
    hooks.slot[kTxHookDrawSpecial] = TxRegisterProc(&QMDrawInvisiblesHook);
    hooks.slot[kTxHookPageBackground] = TxRegisterProc(&QMPageSurroundingsHook);
    hooks.slot[kTxHookEdit] = TxRegisterProc(&QMTextShiftedHook);
    TxSetDocumentHooks(document, hooks, false);
}
