#include "QMEmbeddedRefIterator.h"

#include "QMRangeSpec.h"
#include "QMTxConversions.h"
#include "QMTxText.h"
#include "TxFontOps.h"
#include "TxFormat.h"
#include "TxRecords.h"
#include "TxUtilities.h"

namespace {

constexpr int kCustomStyleAttribute = 28;
constexpr int kAdornmentStyleAttribute = 29;
constexpr uint32_t kStyleBitsMask = 0x0FFFFFFF;

bool AllChannels(const TxColor& mask) { return mask.red == 0xFFFF && mask.green == 0xFFFF && mask.blue == 0xFFFF; }

struct StyleQuery {
    TxStyleInfo style{};
    TxStyleInfo mask{};
};

StyleQuery QueryStyle(TxDocRef document, const TxRange* range) {
    StyleQuery query;
    TxGetStyleInfo(document, range, false, &query.style, &query.mask);
    return query;
}

TxStyleInfo Zeroed() {
    TxStyleInfo record;
    TxClearStyleInfo(&record, 0);
    return record;
}

}  // namespace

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
    const size_t length = std::min<size_t>(font.faceName[0], kTxFontNameBytes - 1);
    bool uniform = false;
    for (int i = 0; i < kTxFontNameBytes; ++i) uniform = uniform || mask.faceName[i] != 0;
    return {std::string(reinterpret_cast<const char*>(font.faceName + 1), length), uniform};
}

void QMEmbeddedRefIterator::SetStyleBits(int32_t bits, int32_t maskBits, int32_t drawMode, const QMRangeSpec& range) {
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();
    TxBitsToMask(uint32_t(bits), &style);
    for (int n = 0; n < 28; ++n)
        if ((uint32_t(maskBits) >> n) & 1) mask.attributes[n] = -1;
    // Relative size and the based-on named style are never set this way.
    mask.attributes[kTxAttrRelativeSize] = 0;
    mask.attributes[kTxAttrBasedOn] = 0;
    if (style.attributes[kTxAttrSmallCaps] != 0) style.attributes[kTxAttrSmallCaps] = 75;
    if (style.attributes[kTxAttrSuperscript] != 0) style.attributes[kTxAttrSuperscript] = 3;
    if (style.attributes[kTxAttrSubscript] != 0) style.attributes[kTxAttrSubscript] = 3;
    SetMasked(style, mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetAttribute(int index, int32_t value, int32_t drawMode, const QMRangeSpec& range) {
    const QMUniformValue<int32_t> current = GetAttribute(index, range);
    if (current.uniform && current.value == int16_t(value)) return;
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();
    style.attributes[index] = int16_t(value);
    mask.attributes[index] = -1;
    SetMasked(style, mask, drawMode, range);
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
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();
    style.pointSize = points * 65536;
    mask.pointSize = -1;
    SetMasked(style, mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetTextColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range) {
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();
    style.textColor = QMColorToEngineColor(color);
    mask.textColor = TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    SetMasked(style, mask, drawMode, range);
}

void QMEmbeddedRefIterator::SetBackgroundColor(const QMColor& color, int32_t drawMode, const QMRangeSpec& range) {
    TxStyleInfo style = Zeroed();
    TxStyleInfo mask = Zeroed();
    style.backColor = QMColorToEngineColor(color);
    mask.backColor = TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    SetMasked(style, mask, drawMode, range);
}
