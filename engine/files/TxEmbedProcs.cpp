// The style procedures of styles that hold embedded objects.

#include "TxEmbedProcs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawState.h"
#include "TxDrawText.h"
#include "TxEmbed.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxStyleInfo.h"
#include "TxTypingStyleProc.h"

namespace {

// Attributes of the document that make its selection or caret inactive.
constexpr uint32_t kAttrInactive = kTxAttrSelectionInactive | kTxAttrCaretInactive;

// The test the procedures below begin with: a null style, a zero reference and a block that is no
// longer valid all count as no object, and each caller then falls back to the default procedure,
// returns 0 or does nothing.
bool HoldsObject(const TxStyleInfo* style) {
    return style != nullptr && style->embedRef != 0 && TxIsValidBlock(style->embedRef);
}

// Copies element 0 of the object's block. The copy does not follow later changes to the block, so
// code that calls the object's procedure reads it again afterwards. The style must have passed
// HoldsObject first.
TxEmbedRef RefOf(const TxStyleInfo& style) {
    TxEmbedRef r;
    TxGetElement(style.embedRef, 0, &r);
    return r;
}

// The flag wins over the type: an object of a text type that carries kTxEmbedNotText is measured
// and drawn through its procedure.
bool IsTextObject(const TxEmbedRef& r) {
    const int32_t type = TxEmbedTypeOf(r);
    return (type == kTxEmbedText || type == kTxEmbedSizedText) && (r.typeFlags & kTxEmbedNotText) == 0;
}

// A text object's text: in the reference's area, or in its data block.
std::string ObjectText(TxDocRef document, const TxStyleInfo& style, const TxEmbedRef& r) {
    std::string text;
    if (r.data != 0 && TxIsValidBlock(r.data)) {
        TxBlockLock lock(r.data);
        // The text ends at the first zero byte or at the end of the block, so a block without a
        // terminator is not read past its size.
        text.assign(lock.As<char>(), strnlen(lock.As<char>(), size_t(TxGetBlockByteSize(r.data))));
    } else {
        text.assign(reinterpret_cast<const char*>(r.area), strnlen(reinterpret_cast<const char*>(r.area), sizeof r.area));
    }
    if (TxEmbedTypeOf(r) == kTxEmbedSizedText) {
        // The procedure answers how many bytes are shown. The clamp lets it shorten the text but
        // not lengthen it: for 5 bytes, an answer of 3 keeps 3, 9 keeps 5 and -1 leaves none.
        const int32_t shown = TxCallEmbedProc(document, style, kTxEmbedTextCount, style.embedRefValue,
                                              text.data(), r.dataSize);
        text.resize(size_t(std::clamp<int32_t>(shown, 0, int32_t(text.size()))));
    }
    return text;
}

// The object's own width: its text measured in the style, or its box after
// the procedure was asked for the size.
int32_t ObjectWidth(TxDocRef document, const TxStyleInfo& style) {
    TxEmbedRef r = RefOf(style);
    int32_t width = 0;
    if (IsTextObject(r)) {
        const std::string text = ObjectText(document, style, r);
        std::vector<int32_t> positions(text.size() + 1, 0);
        TxStyleInfo plain = style;
        // The unit size counts the document characters that stand for the object, so it must not
        // apply to the object's own text.
        plain.unitSizeMinusOne = 0;
        width = text.empty() ? 0 : TxDefaultMeasureProc(document, &plain, reinterpret_cast<const uint8_t*>(text.data()),
                                                        int32_t(text.size()), positions.data());
        if (text.empty()) width = std::max(width, r.emptyTextWidth);
    } else {
        TxCallEmbedProc(document, style, kTxEmbedMeasure, style.embedRefValue, nullptr, 0);
        // Measuring may store a new size in the block, so the copy taken above is out of date
        // here.
        r = RefOf(style);
        width = r.width;
    }
    return std::max(width, r.minimumWidth);
}

}  // namespace

int32_t TxEmbedUnitWidth(TxDocRef document, const TxStyleInfo& style) {
    if (!HoldsObject(&style)) return 0;
    const TxEmbedRef r = RefOf(style);
    // ObjectWidth leaves the side insets out, so they are added here; the drawing procedure relies
    // on this sum to step from one unit to the next.
    return ObjectWidth(document, style) + r.insets[2] + r.insets[3];
}

int32_t TxEmbedMeasureProc(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                           int32_t* positions) {
    if (!HoldsObject(style)) return TxDefaultMeasureProc(document, style, text, count, positions);
    positions[0] = 0;
    if (count <= 0) return 0;
    const int32_t unit = std::max(1, style->unitSizeMinusOne + 1);
    // Whole units count: with 3 characters to a unit, a run of 7 is as wide as 2 units.
    const int32_t total = count / unit * TxEmbedUnitWidth(document, *style);
    // Spread evenly, so that the run's width is whole whatever its pieces.
    for (int32_t k = 1; k <= count; ++k) positions[k] = int32_t(int64_t(total) * k / count);
    return total;
}

uint32_t TxEmbedBracketInfoProc(TxDocRef, TxStyleWalker*, const uint8_t* text, int32_t length, int32_t position,
                                uint32_t mask) {
    if (position < 0 || position >= length) return 0;
    // Whatever is not "]" is classed as the first of a unit, and the mask then drops classes the
    // caller did not ask for.
    return (text[position] == ']' ? kTxClassUnitLast : kTxClassUnitFirst) & mask;
}

// With pen 100, left inset 4, width 50, baseline 200, descent 10 and height 40 the box runs from
// 104 to 154 across and from 170 to 210 down.
TxRect TxEmbedBox(const TxEmbedRef& r, int32_t baseline, int32_t pen) {
    TxRect box;
    box.left = pen + r.insets[2];
    box.right = box.left + r.width;
    box.bottom = baseline + r.descent;
    box.top = box.bottom - r.height;
    return box;
}

void TxEmbedDrawProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                     TxDrawPosition* position, int32_t extra, int32_t drawMode) {
    const TxStyleInfo& style = state->walker.style;
    if (!HoldsObject(&style)) {
        TxDefaultDrawTextProc(document, state, text, start, count, position, extra, drawMode);
        return;
    }
    const int32_t unit = std::max(1, style.unitSizeMinusOne + 1);
    // A count smaller than a unit still draws the object once.
    const int32_t units = std::max(1, count / unit);
    // The pen and baseline come scaled already; the object's own measures
    // are scaled here, once, by the document's scale.
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    // This call may make the object's procedure update its size, so the reference is read after
    // it.
    int32_t width = TxEmbedUnitWidth(document, style);
    TxEmbedRef r = RefOf(style);
    if (scaling.scale != 0) {
        for (int32_t* v : {&width, &r.width, &r.height, &r.descent}) TxScaleValue(scaling.scale, 0, v);
        // The right inset needs no scaling of its own: it is used here as part of `width`, which
        // is scaled as a whole.
        TxScaleShort(scaling.scale, 0, &r.insets[2]);
    }
    int32_t pen = position->pen;
    for (int32_t u = 0; u < units; ++u, pen += width) {
        if (IsTextObject(r)) {
            const std::string shown = ObjectText(document, style, r);
            TxDrawPosition at = *position;
            at.pen = pen + r.insets[2];
            // The caller's positions belong to the document's characters, not to the object's
            // text.
            at.positions = nullptr;
            TxStyleInfo plain = style;
            plain.unitSizeMinusOne = 0;
            // `style` refers into the caller's state, so the plain style goes into a copy and the
            // caller's walker keeps its own.
            TxDrawState textState = *state;
            textState.walker.style = plain;
            TxDefaultDrawTextProc(document, &textState, reinterpret_cast<const uint8_t*>(shown.data()), 0,
                                  int32_t(shown.size()), &at, 0, drawMode);
        } else {
            TxRect box = TxEmbedBox(r, position->baseline, pen);
            TxCallEmbedProc(document, style, kTxEmbedDraw, style.embedRefValue, &box, reinterpret_cast<intptr_t>(state));
        }
    }
    // The pen moves on by units x width, whatever the text drawing did to its own copy of the
    // position.
    position->pen = pen;
}

// Returns 1 once the object's fields are cleared. The object's block is not disposed here; the
// copy just stops referring to it.
int32_t TxEmbedLoseObjectProc(TxDocRef document, TxStyleInfo* copy, int32_t caret) {
    if (copy->embedRef == 0) return TxDefaultStyleProc12(document, copy, caret);
    copy->embedRef = 0;
    copy->embedKey = 0;
    copy->embedSerial = 0;
    copy->embedProcValue = 0;
    copy->embedRefValue = 0;
    copy->styleFlags = 0;
    copy->unitSizeMinusOne = 0;
    copy->attributes[kTxAttrBasedOn] = 0;
    // Puts back the whole table, which also removes the bracket and activation procedures if
    // TxSetEmbedStyleProcs had set them.
    std::memcpy(copy->procs, TxGetGlobals(document)->defaultStyle.procs, sizeof copy->procs);
    return 1;
}

void TxEmbedActivateProc(TxDocRef document, const TxStyleInfo* style, int32_t runStart, int32_t runEnd,
                         const uint8_t* text, int32_t states, int32_t redraw) {
    if (!HoldsObject(style)) return;
    const bool inactive = (TxGetAttributes(document) & kAttrInactive) != 0;
    // The record lives on the stack for the length of the call, so the procedure must not keep its
    // address.
    struct {
        const TxStyleInfo* style;
        int32_t start;
        int32_t end;
        const uint8_t* text;
        int32_t states;
        int32_t redraw;
    } activation{style, runStart, runEnd, text, states, redraw};
    TxCallEmbedProc(document, *style, inactive ? kTxEmbedDeactivate : kTxEmbedActivate, style->embedRefValue, &activation,
                    0);
}

// Works on its own copy of the style. The object fields replace what was there, while the style
// flags are added to those already set.
TxStyleInfo TxMakeEmbedStyle(TxStyleInfo style, const TxEmbedRef& object, const TxEmbedStyleFields& fields) {
    style.embedProcValue = int32_t(fields.proc);
    style.embedRefValue = fields.styleValue;
    style.embedKey = object.referenceValue;
    style.embedSerial = fields.serial;
    style.embedRef = fields.ref;
    style.attributes[kTxAttrBasedOn] = fields.basedOn;
    style.unitSizeMinusOne = fields.unitSizeMinusOne;
    style.styleFlags |= fields.styleFlags;
    TxSetEmbedStyleProcs(style, object, fields.info);
    return style;
}

// Counts up before returning, so a counter at 0 gives 1 first, distinct from the 0 that
// TxEmbedLoseObjectProc leaves in a style.
int32_t TxNextEmbedSerial(TxDocRef document) { return ++TxDocLock(document)->nextEmbedNumber; }

// The character information and activation slots are written when their conditions hold and
// otherwise keep what the style had, so the result depends on the style passed in.
void TxSetEmbedStyleProcs(TxStyleInfo& style, const TxEmbedRef& r, TxEmbedCharInfo info) {
    style.procs[kTxStyleProcFont] = TxRegisterProc(&TxEmbedFontProc);
    style.procs[kTxStyleProcMeasure] = TxRegisterProc(&TxEmbedMeasureProc);
    style.procs[kTxStyleProcDraw] = TxRegisterProc(&TxEmbedDrawProc);
    style.procs[kTxStyleProcTyping] = TxRegisterProc(&TxEmbedLoseObjectProc);
    style.procs[kTxStyleProcMouse] = TxRegisterProc(&TxEmbedMouseProc);
    if (info == TxEmbedCharInfo::Brackets && !IsTextObject(r))
        style.procs[kTxStyleProcCharInfo] = TxRegisterProc(&TxEmbedBracketInfoProc);
    if ((r.typeFlags & kTxEmbedWantsActivation) != 0)
        style.procs[kTxStyleProcActivate] = TxRegisterProc(&TxEmbedActivateProc);
}
