/*
 * Translates between the program's character attributes and the engine's style records. A query
 * resolves its range, has the engine fill a record and a mask, and returns the field's value with
 * uniform taken from the mask. A setter fills the same kind of pair in a MaskedStyle, where a
 * nonzero mask field means "set this", and passes it to SetMasked; the font name goes through the
 * engine's font calls instead. Resolve sits on both paths and decides whether the engine gets an
 * explicit range or null for the selection. SetStyleFields merges several such changes into one
 * engine call when the range has characters to format.
 */
#include "QMEmbeddedRefIterator.h"

#include <cstdlib>

#include "QMFontDesc.h"
#include "QMRangeSpec.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxFontOps.h"
#include "TxFormat.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxUtilities.h"

namespace {

// Attributes 28 and 29 share the array with the style bits but hold whole values. kStyleBitsMask
// keeps bits 0 to 27 and so cuts these two out of the style words.
constexpr int kCustomStyleAttribute = 28;
constexpr int kAdornmentStyleAttribute = 29;
constexpr uint32_t kStyleBitsMask = 0x0FFFFFFF;

// A colour counts as uniform only when its red, green and blue are all fully masked; the record's
// fourth colour field is not consulted.
bool AllChannels(const TxColor& mask) { return mask.red == 0xFFFF && mask.green == 0xFFFF && mask.blue == 0xFFFF; }

// In a query the mask is an answer, not a request: a nonzero field says that the whole range
// agrees on the value beside it in style.
struct StyleQuery {
    TxStyleInfo style{};
    TxStyleInfo mask{};
};

StyleQuery QueryStyle(TxDocRef document, const TxRange* range) {
    StyleQuery query;
    TxGetStyleInfo(document, range, false, &query.style, &query.mask);
    return query;
}

// A change has to start from cleared records, since a stray nonzero field in the mask would make
// the engine overwrite an attribute nobody asked to change.
TxStyleInfo Zeroed() {
    TxStyleInfo record;
    TxClearStyleInfo(&record, 0);
    return record;
}

// A style and the mask of its fields to set; each Put adds fields.
struct MaskedStyle {
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();

    // Selected attributes whose bit is clear are still masked, which is how a style gets turned
    // off. With bits 0x1 and maskBits 0x3, attribute 0 is set on, attribute 1 is set to 0, and the
    // others keep a zero mask and stay as they are in the text.
    void PutStyleBits(int32_t bits, int32_t maskBits) {
        TxStyleInfo on = Zeroed();
        TxBitsToMask(uint32_t(bits), &on);
        for (int n = 0; n < 28; ++n) {
            if (!((uint32_t(maskBits) >> n) & 1)) continue;
            // Relative size and the based-on named style are never set this way.
            if (n == kTxAttrRelativeSize || n == kTxAttrBasedOn) continue;
            style.attributes[n] = on.attributes[n];
            mask.attributes[n] = -1;
        }
        // These three attributes carry an amount rather than a plain on value, so the nonzero
        // value copied from the bits is replaced here, after the loop. One that is being cleared,
        // or was not selected, is 0 and stays 0.
        if (style.attributes[kTxAttrSmallCaps] != 0) style.attributes[kTxAttrSmallCaps] = 75;
        if (style.attributes[kTxAttrSuperscript] != 0) style.attributes[kTxAttrSuperscript] = 3;
        if (style.attributes[kTxAttrSubscript] != 0) style.attributes[kTxAttrSubscript] = 3;
    }
    // The value is narrowed to the 16 bits of an attribute; SetAttribute narrows in the same way
    // before it compares.
    void PutAttribute(int index, int32_t value) {
        style.attributes[index] = int16_t(value);
        mask.attributes[index] = -1;
    }
    // Sizes are held as 16.16 fixed point: 12 points become 786432. The product must fit in 32
    // bits, so points may not exceed 32767.
    void PutPointSize(int32_t points) {
        style.pointSize = points * 65536;
        mask.pointSize = -1;
    }
    // The member pointer picks the text or background colour and applies to both records, so value
    // and mask cannot land in different fields.
    void PutColor(TxColor TxStyleInfo::*field, const QMColor& color) {
        style.*field = QMColorToEngineColor(color);
        mask.*field = TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    }
};

}  // namespace

// The result is null or points into storage, so the caller's storage must outlive its use.
// Comparing start with end crosswise is true, for ordered ranges, only when both are empty at the
// same place: a caret at 5 gives 5 == 5 twice, while the selection 3 to 7 gives 3 == 7 and stays
// an explicit range.
const TxRange* QMEmbeddedRefIterator::Resolve(const QMRangeSpec& range, TxRange& storage) const {
    const QMGenericRange<int> resolved = fText->ResolveRange(range);
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    if (resolved.GetStart() == selection.GetEnd() && resolved.GetEnd() == selection.GetStart()) return nullptr;
    storage = QMRangeToEngine(resolved);
    return &storage;
}

void QMEmbeddedRefIterator::SetMasked(const TxStyleInfo& style, const TxStyleInfo& mask, int32_t drawMode,
                                      const QMRangeSpec& range) {
    TxRange storage;
    TxSetStyleInfo(fText->GetEngineDocument(), Resolve(range, storage), style, mask, drawMode);
}

QMStyleBits QMEmbeddedRefIterator::GetStyleBits(const QMRangeSpec& range) const {
    TxRange storage;
    const StyleQuery query = QueryStyle(fText->GetEngineDocument(), Resolve(range, storage));
    return QMStyleBits{int32_t(TxMaskToBits(query.style) & kStyleBitsMask),
                       int32_t(TxMaskToBits(query.mask) & kStyleBitsMask)};
}

// When uniform is false the value does not speak for the whole range, so callers must test the
// flag first.
QMUniformValue<int32_t> QMEmbeddedRefIterator::GetAttribute(int index, const QMRangeSpec& range) const {
    TxRange storage;
    const StyleQuery query = QueryStyle(fText->GetEngineDocument(), Resolve(range, storage));
    return {query.style.attributes[index], query.mask.attributes[index] != 0};
}

QMUniformValue<int32_t> QMEmbeddedRefIterator::GetCustomStyle(const QMRangeSpec& range) const {
    return GetAttribute(kCustomStyleAttribute, range);
}

QMUniformValue<int32_t> QMEmbeddedRefIterator::GetAdornmentStyle(const QMRangeSpec& range) const {
    return GetAttribute(kAdornmentStyleAttribute, range);
}

// The shift drops any fraction: 12.5 points, stored as 819200, are returned as 12.
QMUniformValue<int32_t> QMEmbeddedRefIterator::GetPointSize(const QMRangeSpec& range) const {
    TxRange storage;
    const StyleQuery query = QueryStyle(fText->GetEngineDocument(), Resolve(range, storage));
    // A point size of 0 is the engine's 12 points.
    const int32_t points = query.style.pointSize == 0 ? 12 : query.style.pointSize >> 16;
    return {points, query.mask.pointSize != 0};
}

QMUniformValue<QMColor> QMEmbeddedRefIterator::GetTextColor(const QMRangeSpec& range) const {
    TxRange storage;
    const StyleQuery query = QueryStyle(fText->GetEngineDocument(), Resolve(range, storage));
    return {QMColorFromEngineColor(query.style.textColor), AllChannels(query.mask.textColor)};
}

QMUniformValue<QMColor> QMEmbeddedRefIterator::GetBackgroundColor(const QMRangeSpec& range) const {
    TxRange storage;
    const StyleQuery query = QueryStyle(fText->GetEngineDocument(), Resolve(range, storage));
    return {QMColorFromEngineColor(query.style.backColor), AllChannels(query.mask.backColor)};
}

QMUniformValue<std::string> QMEmbeddedRefIterator::GetFontName(const QMRangeSpec& range) const {
    TxRange storage;
    TxFontInfo font{};
    TxFontInfo mask{};
    TxGetFontInfo(fText->GetEngineDocument(), Resolve(range, storage), false, &font, &mask);
    // The first byte of faceName is the length and the text follows it. Capping the length at the
    // bytes after it keeps the copy inside the array.
    const size_t length = std::min<size_t>(font.faceName[0], kTxFontNameBytes - 1);
    bool uniform = false;
    // One nonzero byte anywhere in the name's mask is enough to call the name uniform.
    for (int i = 0; i < kTxFontNameBytes; ++i) uniform = uniform || mask.faceName[i] != 0;
    return {std::string(reinterpret_cast<const char*>(font.faceName + 1), length), uniform};
}

void QMEmbeddedRefIterator::SetStyleBits(int32_t bits, int32_t maskBits, int32_t drawMode, const QMRangeSpec& range) {
    MaskedStyle change;
    change.PutStyleBits(bits, maskBits);
    SetMasked(change.style, change.mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetAttribute(int index, int32_t value, int32_t drawMode, const QMRangeSpec& range) {
    const QMUniformValue<int32_t> current = GetAttribute(index, range);
    // Compares against the narrowed value, the form in which it would be stored: 65537 is stored
    // as 1 and so matches a 1 already there. A mixed range is written even if the returned value
    // happens to match.
    if (current.uniform && current.value == int16_t(value)) return;
    MaskedStyle change;
    change.PutAttribute(index, value);
    SetMasked(change.style, change.mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetCustomStyle(int32_t value, int32_t drawMode, const QMRangeSpec& range) {
    SetAttribute(kCustomStyleAttribute, value, drawMode, range);
}

void QMEmbeddedRefIterator::SetAdornmentStyle(int32_t value, int32_t drawMode, const QMRangeSpec& range) {
    SetAttribute(kAdornmentStyleAttribute, value, drawMode, range);
}

void QMEmbeddedRefIterator::SetFontName(const std::string& name, int32_t drawMode, const QMRangeSpec& range) {
    TxRange storage;
    TxSetFontName(fText->GetEngineDocument(), name.c_str(), Resolve(range, storage), drawMode);
}

void QMEmbeddedRefIterator::SetPointSize(int32_t points, int32_t drawMode, const QMRangeSpec& range) {
    MaskedStyle change;
    change.PutPointSize(points);
    SetMasked(change.style, change.mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetTextColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range) {
    MaskedStyle change;
    change.PutColor(&TxStyleInfo::textColor, color);
    SetMasked(change.style, change.mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetBackgroundColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range) {
    MaskedStyle change;
    change.PutColor(&TxStyleInfo::backColor, color);
    SetMasked(change.style, change.mask, drawMode, range);
}

// Each field lies apart from the others in the record, so one pass that
// sets them all leaves every run the record that a pass for each would:
// a value a run already holds merges into it unchanged, as the single
// setters' check for a range that holds it throughout leaves it. Where
// the change goes to the typing style instead (the caret, or a range that
// holds no characters to format), each field still has a pass of its own:
// the typing style's procedure is called after each, and one of the
// program's (an element's typing style) puts back every style bit when it
// takes the element's style, which it does at the first pass only.
void QMEmbeddedRefIterator::SetStyleFields(const QMFontDesc& desc, int32_t drawMode, const QMRangeSpec& range) {
    TxRange storage;
    const TxRange* resolved = Resolve(range, storage);
    // The null test must come first, so that the range list is only asked for with a real range.
    if (resolved == nullptr ||
        TxGetRangeList(fText->GetEngineDocument(), resolved, false, TxTrim::UnitBlanks).empty()) {
        // Only the magnitude of the size is used: -12 sets 12 points. Each of these setters
        // resolves the range again and makes its own engine call.
        if (desc.IsSizeValid()) SetPointSize(std::abs(desc.GetSize()), drawMode, range);
        if (desc.GetValidStyles() != 0) SetStyleBits(desc.GetStyle(), desc.GetValidStyles(), drawMode, range);
        if (desc.IsTextColorValid()) SetTextColor(desc.GetTextColor(), drawMode, range);
        if (desc.IsBackgroundColorValid()) SetBackgroundColor(desc.GetBackgroundColor(), drawMode, range);
        if (desc.IsCustomStyleValid()) SetCustomStyle(desc.GetCustomStyle(), drawMode, range);
        if (desc.IsAdornmentStyleValid()) SetAdornmentStyle(desc.GetAdornmentStyle(), drawMode, range);
        return;
    }
    // The Put calls write separate fields, so their order does not matter and none undoes another.
    MaskedStyle change;
    bool any = false;
    if (desc.IsSizeValid()) change.PutPointSize(std::abs(desc.GetSize())), any = true;
    if (desc.GetValidStyles() != 0) change.PutStyleBits(desc.GetStyle(), desc.GetValidStyles()), any = true;
    if (desc.IsTextColorValid()) change.PutColor(&TxStyleInfo::textColor, desc.GetTextColor()), any = true;
    if (desc.IsBackgroundColorValid()) change.PutColor(&TxStyleInfo::backColor, desc.GetBackgroundColor()), any = true;
    if (desc.IsCustomStyleValid()) change.PutAttribute(kCustomStyleAttribute, desc.GetCustomStyle()), any = true;
    if (desc.IsAdornmentStyleValid())
        change.PutAttribute(kAdornmentStyleAttribute, desc.GetAdornmentStyle()), any = true;
    // Without a valid field here, for instance when only the font name is valid, the engine is not
    // called at all.
    if (any) SetMasked(change.style, change.mask, drawMode, range);
}
