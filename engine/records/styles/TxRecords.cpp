/*
 * Stores style, paragraph and font records in three per-document lists, each record at most once
 * per add, and hands out their indexes. An add works on a copy: it brings the copy into a normal
 * form, searches the list for an equal record and appends only when none is found, so the normal
 * form has to be reached before the search. Style records also pass through their font procedure,
 * and a small-caps style first adds a reduced companion record. The mask functions compare and
 * merge records word by word over tables of byte ranges. The last part works out display variants
 * on copies and leaves the stored records as they are.
 */
#include "TxRecords.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TxDocument.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecordLists_p.h"

namespace {

// A group of fields compared and applied word by word.
struct Group {
    // The range runs from offset up to but not including end, in steps of width, so end minus
    // offset must be a multiple of width or the last step would reach past the range.
    size_t offset;
    size_t end;
    size_t width;  // 2 or 4 bytes; 64 for a name taken as a whole
};

// Bytes outside the ranges are neither compared nor merged. For styles these are 102 to 103, 216
// to 223 and everything from 292 on; for paragraphs the ranges stop at 664, which leaves out
// recordState and useCount. A change of a record's layout has to be followed here by hand.
constexpr Group kStyleGroups[] = {{0, 102, 2}, {104, 216, 4}, {224, 292, 4}};
constexpr Group kParGroups[] = {{0, 16, 2}, {16, 640, 4}, {640, 664, 4}};
constexpr Group kFontGroups[] = {{0, 64, 64}, {64, 128, 64}, {128, 140, 2}, {140, 184, 4}};

bool AnyNonZero(const uint8_t* p, size_t n) {
    return std::any_of(p, p + n, [](uint8_t b) { return b != 0; });
}

// The words are copied out with memcpy because a byte pointer into a record may not be read
// through a wider type without breaking the aliasing rules.
template <typename Word>
bool SameWord(const uint8_t* a, const uint8_t* b) {
    Word x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// The mask is only ever changed one way. In the plain form differing words are zeroed, so a mask
// that starts as all 0xFF and goes through several calls ends up selecting the fields that were
// equal in every comparison. In the union form equal words are set to 0xFF and the others keep
// what they had, so selections add up over calls.
template <size_t N>
void Compare(const void* first, const void* other, void* mask, const Group (&groups)[N], bool unionForm) {
    auto* a = static_cast<const uint8_t*>(first);
    auto* b = static_cast<const uint8_t*>(other);
    auto* m = static_cast<uint8_t*>(mask);
    for (const Group& g : groups) {
        for (size_t at = g.offset; at < g.end; at += g.width) {
            bool equal;
            if (g.width == 2) equal = SameWord<uint16_t>(a + at, b + at);
            else if (g.width == 4) equal = SameWord<uint32_t>(a + at, b + at);
            else equal = std::memcmp(a + at, b + at, g.width) == 0;
            // A single differing bit drops the whole word, or the whole 64-byte name, from the
            // mask.
            if (!unionForm && !equal) std::memset(m + at, 0, g.width);
            if (unionForm && equal) std::memset(m + at, 0xFF, g.width);
        }
    }
}

// One word of a group; a word's bits are its bytes' bits, so a masked
// merge word by word is the same as byte by byte.
template <typename Word>
bool MergeWord(uint8_t* to, const uint8_t* src, const uint8_t* m) {
    Word into, from, mask;
    std::memcpy(&mask, m, sizeof mask);
    if (mask == 0) return false;
    std::memcpy(&into, to, sizeof into);
    std::memcpy(&from, src, sizeof from);
    // Bits outside the mask keep their old value. With into 0x0005, from 0 and mask 0x0004 the
    // result is 0x0001: the page-break flag goes off and keep-with-next stays. The cast brings the
    // 16-bit case back from int.
    const Word value = Word((into & ~mask) | (from & mask));
    // A masked word that already holds the wanted bits does not count as a change, so the result
    // of Merge tells whether the record really differs afterwards.
    if (value == into) return false;
    std::memcpy(to, &value, sizeof value);
    return true;
}

template <size_t N>
bool Merge(void* into, const void* from, const void* mask, const Group (&groups)[N]) {
    auto* to = static_cast<uint8_t*>(into);
    auto* src = static_cast<const uint8_t*>(from);
    auto* m = static_cast<const uint8_t*>(mask);
    bool changed = false;
    for (const Group& g : groups) {
        for (size_t at = g.offset; at < g.end; at += g.width) {
            // A mask word may select single bits (a mask of 4 on the
            // paragraph flags applies only the page-break flag).
            if (g.width == 2) {
                changed |= MergeWord<uint16_t>(to + at, src + at, m + at);
            } else if (g.width == 4) {
                // One nonzero byte anywhere in the mask's name selects the whole name; mixing
                // bytes of two names could leave a length byte that does not fit the characters.
                changed |= MergeWord<uint32_t>(to + at, src + at, m + at);
            } else if (AnyNonZero(m + at, g.width)) {
                // A name is taken as a whole.
                changed |= std::memcmp(to + at, src + at, g.width) != 0;
                std::memcpy(to + at, src + at, g.width);
            }
        }
    }
    return changed;
}

// The normal form in which a style record is compared and stored.
void NormalizeStyle(TxStyleInfo& s) {
    // These fields are zeroed after the font procedure has run, so whatever it or the caller left
    // in them is not stored.
    s.gap = 0;
    s.spare = 0;
    s.platformFont = 0;
    s.fontCacheIndex = 0;
    // Only a definition keeps a positive id. A record applied from style 3 gets -3 whether it came
    // in with 3 or -3, and 0 stays 0.
    if (!(s.recordState & kTxRecordNamedStyle)) s.namedStyleId = -std::abs(s.namedStyleId);
    s.recordState &= kTxRecordStateKept | kTxRecordNamedStyle;
}

// A paragraph record's indents are clamped before it is compared, so that
// the clamped copy and the record it came from are one record.
void NormalizePar(TxParInfo& p) {
    // The left indent has to be clamped first, because the limit for the first line depends on it.
    // With a left indent of 100, a first indent of -150 becomes -100, so the first line cannot
    // start left of the tab origin side of the indent.
    p.leftIndent = std::max(p.leftIndent, 0);
    p.rightIndent = std::max(p.rightIndent, 0);
    p.firstIndent = std::max(p.firstIndent, -p.leftIndent);
    p.tabCount = int16_t(std::clamp<int>(p.tabCount, 0, kTxMaxTabs));
    if (!(p.recordState & kTxRecordNamedStyle)) p.namedStyleId = -std::abs(p.namedStyleId);
    p.recordState &= kTxRecordStateKept | kTxRecordNamedStyle;
}

// A zero-terminated name (kTxFontNameUnconverted or
// kTxFontAlternateUnconverted) in its length-prefixed form.
void ConvertName(uint8_t (&name)[kTxFontNameBytes]) {
    // The extra zero byte ends the text even when the name fills its whole field. The copy is
    // needed because the name is cleared and rewritten in place: "Arial" becomes the byte 5, the
    // five letters and zeros. A name without room for the length byte loses its last character.
    char text[kTxFontNameBytes + 1] = {};
    std::memcpy(text, name, kTxFontNameBytes);
    size_t length = std::min<size_t>(std::strlen(text), kTxFontNameBytes - 1);
    std::memset(name, 0, sizeof name);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, text, length);
}

// A linear search that returns the lowest matching index, or -1, also for an empty list. The list
// stays locked during the search, so the comparison must not resize it.
template <class Record>
int32_t Find(TxBlockRef list, const Record& record, bool (*same)(const Record&, const Record&)) {
    int32_t count = TxGetBlockCount(list);
    TxBlockLock lock(list);
    const Record* records = lock.As<Record>();
    for (int32_t i = 0; i < count; ++i)
        if (same(records[i], record)) return i;
    return -1;
}

// Adds without looking for an equal record, so callers run Find first. The new element is filled
// before the block is unlocked, and its index is the new count less one.
template <class Record>
int32_t Append(TxBlockRef list, const Record& record) {
    auto* slot = static_cast<Record*>(TxAppendElements(list, 1, false));
    *slot = record;
    TxUnlockBlock(list);
    return TxGetBlockCount(list) - 1;
}

// An index outside the list is clamped to the nearest record instead of failing, and an empty list
// gives a zeroed font. TxLists::FontOrEmpty differs: there an index outside the list gives the
// empty record.
TxFontInfo FontOf(TxBlockRef fonts, int32_t index) {
    TxFontInfo font{};
    int32_t count = TxGetBlockCount(fonts);
    if (count > 0) TxGetElement(fonts, std::clamp(index, 0, count - 1), &font);
    return font;
}

// The procedure gets both records by pointer and may change either, so callers pass copies.
// Without a procedure both stay as they are.
void CallFontProc(TxDocRef document, TxStyleInfo& style, TxFontInfo& font) {
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(style.procs[kTxStyleProcFont]);
    if (proc) proc(document, &style, &font);
}

}  // namespace

TxStyleInfo TxMakeSmallCapsCompanion(const TxStyleInfo& style) {
    TxStyleInfo companion = style;
    // A value of -1 stands for 75 percent; other values are taken as the percentage itself.
    int32_t percent = style.attributes[kTxAttrSmallCaps] == -1 ? 75 : style.attributes[kTxAttrSmallCaps];
    companion.attributes[kTxAttrAllCaps] = 0;
    // Clearing this attribute is what ends the recursion in TxAddStyleRecord: a companion has no
    // companion of its own.
    companion.attributes[kTxAttrSmallCaps] = 0;
    companion.namedStyleId = 0;
    companion.recordState = 0;
    companion.useCount = 0;
    companion.measures160[0] = 0;
    TxFixed size = style.pointSize == 0 ? 12 * kTxFixedOne : style.pointSize;
    // The size is cut to whole points before and after scaling: 12 points at 75 percent give 9,
    // and 10 points give 7, not 7.5. A size of 0 counts as 12 points.
    companion.pointSize = ((size >> 16) * percent / 100) << 16;
    companion.smallCapsCompanion = 0;
    return companion;
}

// ---------------------------------------------------------------------------
// List access.

TxLists::Lists TxLists::Of(TxDocRef document) {
    const TxDocumentRecord& d = TxDocPeek(document);
    return {d.styleList, d.parList, d.fontList};
}

// The reference leads into the stored record, so a write through it takes effect at once and
// bypasses the search for equal records. A negative index or one equal to the count throws.
TxStyleInfo& TxLists::Style(TxBlockRef styles, int32_t index) {
    if (index < 0 || index >= TxGetBlockCount(styles))
        throw TxCheckError("TxStyleList: no style record " + std::to_string(index));
    return *static_cast<TxStyleInfo*>(TxGetElementPtr(styles, index, 0, false));
}

TxParInfo& TxLists::Par(TxBlockRef pars, int32_t index) {
    if (index < 0 || index >= TxGetBlockCount(pars))
        throw TxCheckError("TxParList: no paragraph record " + std::to_string(index));
    return *static_cast<TxParInfo*>(TxGetElementPtr(pars, index, 0, false));
}

// A record whose companion index is its own does not count as having one, which keeps
// AdjustStyleUse from calling itself on the same record without end.
bool TxLists::HasCompanion(const TxStyleInfo& style, int32_t index) {
    return style.attributes[kTxAttrSmallCaps] != 0 && style.smallCapsCompanion != index;
}

void TxLists::AdjustStyleUse(TxBlockRef styles, int32_t index, int32_t delta) {
    TxStyleInfo& style = Style(styles, index);
    style.useCount += delta;
    // A companion index outside the list is passed over here, where Style would throw after the
    // count of the main record had already been changed.
    if (HasCompanion(style, index) && style.smallCapsCompanion >= 0 && style.smallCapsCompanion < TxGetBlockCount(styles))
        AdjustStyleUse(styles, style.smallCapsCompanion, delta);
}

void TxLists::AdjustParUse(TxBlockRef pars, int32_t index, int32_t delta) { Par(pars, index).useCount += delta; }

namespace {

// A copy of a list's record, read through one lock: measuring and the
// page rules ask for records many times a line.
template <class Record>
Record ReadRecord(TxBlockRef list, int32_t index, const char* what) {
    // Copied out on the spot: nothing runs between finding and reading it.
    int32_t count = 0;
    const Record* records = static_cast<const Record*>(TxPeekBlock(list, &count));
    if (index < 0 || index >= count) throw TxCheckError(what + std::to_string(index));
    return records[index];
}

}  // namespace

TxStyleInfo TxLists::ReadStyle(TxBlockRef styles, int32_t index) {
    return ReadRecord<TxStyleInfo>(styles, index, "TxStyleList: no style record ");
}
TxParInfo TxLists::ReadPar(TxBlockRef pars, int32_t index) {
    return ReadRecord<TxParInfo>(pars, index, "TxParList: no paragraph record ");
}
TxFontInfo TxLists::ReadFont(TxBlockRef fonts, int32_t index) {
    return ReadRecord<TxFontInfo>(fonts, index, "TxFontList: no font record ");
}
TxFontInfo TxLists::FontOrEmpty(TxBlockRef fonts, int32_t index) {
    int32_t count = 0;
    const TxFontInfo* records = static_cast<const TxFontInfo*>(TxPeekBlock(fonts, &count));
    return index >= 0 && index < count ? records[index] : TxFontInfo{};
}

TxStyleInfo TxGetStyleRecord(TxDocRef document, int32_t index) {
    return TxLists::ReadStyle(TxLists::Of(document).styles, index);
}
TxParInfo TxGetParRecord(TxDocRef document, int32_t index) { return TxLists::ReadPar(TxLists::Of(document).pars, index); }
TxFontInfo TxGetFontRecord(TxDocRef document, int32_t index) {
    return TxLists::ReadFont(TxLists::Of(document).fonts, index);
}
int32_t TxCountStyleRecords(TxDocRef document) { return TxGetBlockCount(TxLists::Of(document).styles); }
int32_t TxCountParRecords(TxDocRef document) { return TxGetBlockCount(TxLists::Of(document).pars); }
int32_t TxCountFontRecords(TxDocRef document) { return TxGetBlockCount(TxLists::Of(document).fonts); }

// ---------------------------------------------------------------------------
// Identity and masks.

bool TxSameStyle(const TxStyleInfo& a, const TxStyleInfo& b) { return std::memcmp(&a, &b, kTxStyleIdentityBytes) == 0; }
// Compares raw bytes up to recordState, unused tab slots included. The state is not compared, but
// after NormalizePar a definition with id 3 and a record applied from it with -3 still differ by
// their ids.
bool TxSamePar(const TxParInfo& a, const TxParInfo& b) { return std::memcmp(&a, &b, kTxParIdentityBytes) == 0; }

// Only the two names decide, by length byte and then that many characters, with upper and lower
// case distinct. Bytes behind the length and the remaining font fields are ignored, and the cap
// keeps a large length byte from reading past the name.
bool TxSameFont(const TxFontInfo& a, const TxFontInfo& b) {
    auto same = [](const uint8_t* x, const uint8_t* y) {
        return x[0] == y[0] && std::memcmp(x + 1, y + 1, std::min<size_t>(x[0], kTxFontNameBytes - 1)) == 0;
    };
    return same(a.faceName, b.faceName) && same(a.altName, b.altName);
}

void TxMaskCompare(const TxStyleInfo& first, const TxStyleInfo& other, TxStyleInfo* mask) {
    Compare(&first, &other, mask, kStyleGroups, false);
}
void TxMaskCompare(const TxParInfo& first, const TxParInfo& other, TxParInfo* mask) {
    Compare(&first, &other, mask, kParGroups, false);
}
void TxMaskCompare(const TxFontInfo& first, const TxFontInfo& other, TxFontInfo* mask) {
    Compare(&first, &other, mask, kFontGroups, false);
}
void TxMaskUnion(const TxStyleInfo& first, const TxStyleInfo& other, TxStyleInfo* mask) {
    Compare(&first, &other, mask, kStyleGroups, true);
}
bool TxMergeMasked(TxStyleInfo* into, const TxStyleInfo& from, const TxStyleInfo& mask) {
    return Merge(into, &from, &mask, kStyleGroups);
}
bool TxMergeMasked(TxParInfo* into, const TxParInfo& from, const TxParInfo& mask) {
    return Merge(into, &from, &mask, kParGroups);
}
bool TxMergeMasked(TxFontInfo* into, const TxFontInfo& from, const TxFontInfo& mask) {
    return Merge(into, &from, &mask, kFontGroups);
}

// A byte of 0 gives an empty record or a mask that selects nothing; 0xFF gives a mask that selects
// every bit.
void TxClearStyleInfo(TxStyleInfo* record, uint8_t byte) { std::memset(static_cast<void*>(record), byte, sizeof *record); }
void TxClearParInfo(TxParInfo* record, uint8_t byte) { std::memset(static_cast<void*>(record), byte, sizeof *record); }
void TxClearFontInfo(TxFontInfo* record, uint8_t byte) { std::memset(static_cast<void*>(record), byte, sizeof *record); }

int32_t TxPointSizeInForce(const TxStyleInfo& style) {
    TxFixed size = style.pointSize == 0 ? 12 * kTxFixedOne : style.pointSize;
    if (style.attributes[kTxAttrRelativeSize] != 0 || style.attributes[kTxAttrRelativeSizeInForce] != 0) {
        // The relative size counts in twelfths: 10 points at 8 twelfths are 6.67, returned as 6.
        // When only the in-force attribute is set the factor is 12/12 and the size is unchanged.
        int32_t twelfths = style.attributes[kTxAttrRelativeSize] != 0 ? style.attributes[kTxAttrRelativeSize] : 12;
        // The product is formed in 64 bits because a 16.16 size times the factor can exceed 32
        // bits.
        size = TxFixed(int64_t(size) * twelfths / 12);
    }
    return size >> 16;
}

// ---------------------------------------------------------------------------
// Adding records.

int32_t TxAddFontRecord(TxDocRef document, const TxFontInfo& given) {
    TxFontInfo font = given;
    if (font.fontFlags & kTxFontNameUnconverted) ConvertName(font.faceName);
    if (font.fontFlags & kTxFontAlternateUnconverted) ConvertName(font.altName);
    font.fontFlags &= uint16_t(~(kTxFontNameUnconverted | kTxFontAlternateUnconverted));
    // The hook sees names already in length-prefixed form. It runs before the check for empty
    // names, so a font it supplies a name for is still accepted; with both names empty the result
    // is -1 and nothing is added.
    TxCallHook<kTxHookFontCompletion>(document, &font);
    if (font.faceName[0] == 0 && font.altName[0] == 0) return -1;
    TxBlockRef fonts = TxLists::Of(document).fonts;
    int32_t found = Find<TxFontInfo>(fonts, font, &TxSameFont);
    // When the names are already in the list, the stored record stays unchanged and the other
    // fields of the given font are dropped.
    return found >= 0 ? found : Append(fonts, font);
}

int32_t TxAddStyleRecord(TxDocRef source, TxDocRef document, const TxStyleInfo& given, int32_t verb) {
    TxGlobals* globals = TxGetGlobals(document);
    TxStyleInfo style = given;
    // A record without procedures takes the globals' current ones, so that
    // procedures the program installed at start-up reach it.
    if (style.procs[kTxStyleProcFont] == 0) std::memcpy(style.procs, globals->defaultStyle.procs, sizeof style.procs);
    if (style.fontIndex < 0) style.fontIndex = 0;
    TxLists::Lists lists = TxLists::Of(document);
    if (style.attributes[kTxAttrSmallCaps] != 0) {
        // The companion goes in first because the style has to carry its index before it is
        // compared and stored. The recursive call goes one level deep, since the companion's own
        // small-caps attribute is 0.
        TxStyleInfo companion = TxMakeSmallCapsCompanion(style);
        TxFontInfo font = FontOf(lists.fonts, companion.fontIndex);
        CallFontProc(document, companion, font);
        style.smallCapsCompanion = TxAddStyleRecord(source, document, companion, verb);
    } else {
        style.smallCapsCompanion = 0;
    }
    // The metrics are filled before the record is compared: they follow
    // from the rest of the record, and a copy carrying stale metrics must
    // find the record it describes instead of becoming its twin.
    TxFontInfo font = FontOf(lists.fonts, style.fontIndex);
    CallFontProc(document, style, font);
    // This must follow the font procedure and precede the search: the stored records went through
    // the same steps, and a record compared in another form could miss its equal.
    NormalizeStyle(style);
    style.useCount = 0;
    int32_t found = Find<TxStyleInfo>(lists.styles, style, &TxSameStyle);
    // A found record is returned with its use count untouched and without a call to the added
    // procedure.
    if (found >= 0) return found;

    int32_t index = Append(lists.styles, style);
    auto added = TxLookupProc<TxStyleProcTraits<kTxStyleProcAdded>::Proc>(style.procs[kTxStyleProcAdded]);
    // The procedure gets a copy, so changes it makes there do not reach the stored record.
    TxStyleInfo announced = style;
    if (added) added(source, document, verb, lists.styles, &announced);
    // A definition holds one use of its own, and through AdjustStyleUse one of its companion, so
    // its count is above zero even when no text uses it. A definition found above is not counted a
    // second time.
    if (style.recordState & kTxRecordNamedStyle) TxLists::AdjustStyleUse(lists.styles, index, 1);
    return index;
}

// The same path as for styles, without fonts and companions: normalize, search, append, announce,
// and one use for a new definition.
int32_t TxAddParRecord(TxDocRef source, TxDocRef document, const TxParInfo& given, int32_t verb) {
    TxParInfo par = given;
    NormalizePar(par);
    par.useCount = 0;
    TxBlockRef pars = TxLists::Of(document).pars;
    int32_t found = Find<TxParInfo>(pars, par, &TxSamePar);
    if (found >= 0) return found;
    int32_t index = Append(pars, par);
    auto added = TxLookupProc<TxParProcTraits<kTxParProcAdded>::Proc>(par.procs[kTxParProcAdded]);
    TxParInfo announced = par;
    if (added) added(source, document, verb, pars, &announced);
    if (par.recordState & kTxRecordNamedStyle) TxLists::AdjustParUse(pars, index, 1);
    return index;
}

// ---------------------------------------------------------------------------
// Display variant.

void TxResolveStyle(TxDocRef document, const TxStyleInfo& style, TxStyleInfo* variant, TxFontInfo* fontOut,
                    int32_t namedStyleId) {
    // Working on a copy until the end lets the variant be the same object as the style passed in.
    TxStyleInfo copy = style;
    // An explicit id wins over the style's based-on attribute. When both are 0, or no definition
    // has the id, the style's own fields stand, but the clean-up and the font procedure below
    // still run.
    int32_t id = namedStyleId != 0 ? namedStyleId : style.attributes[kTxAttrBasedOn];
    TxLists::Lists lists = TxLists::Of(document);
    if (id != 0) {
        int32_t count = TxGetBlockCount(lists.styles);
        for (int32_t i = 0; i < count; ++i) {
            const TxStyleInfo named = TxLists::Style(lists.styles, i);
            if (!(named.recordState & kTxRecordNamedStyle) || named.namedStyleId != id) continue;
            // In the definition a zero field means "not set" and leaves the style's value; this
            // holds for the font index, the attributes, the measures and the default colour alike.
            if (named.fontIndex != 0) copy.fontIndex = named.fontIndex;
            for (int n = 0; n < kTxStyleAttributeCount; ++n) {
                if (n == kTxAttrBasedOn || named.attributes[n] == 0) continue;
                // An attribute of -1 in the definition toggles the style's own: 0 becomes -1 and
                // -1 becomes 0. Other nonzero values replace it.
                copy.attributes[n] = named.attributes[n] == -1 ? int16_t(~copy.attributes[n]) : named.attributes[n];
            }
            for (auto field : {&TxStyleInfo::pointSize, &TxStyleInfo::charWidth, &TxStyleInfo::extraAbove,
                               &TxStyleInfo::extraBelow, &TxStyleInfo::measure152, &TxStyleInfo::letterSpacing})
                if (named.*field != 0) copy.*field = named.*field;
            if (!(named.textColor == TxColor{})) copy.textColor = named.textColor;
            if (!(named.backColor == TxColor{})) copy.backColor = named.backColor;
            break;
        }
    }
    // With the based-on attribute cleared, resolving the result again does not apply the
    // definition twice, which would undo the toggled attributes.
    copy.attributes[kTxAttrBasedOn] = 0;
    copy.smallCapsCompanion = 0;
    if (copy.fontIndex == -1) copy.fontIndex = 0;
    TxFontInfo font = FontOf(lists.fonts, copy.fontIndex);
    // Font and size may have changed above, so the procedure has to run again on the merged copy.
    CallFontProc(document, copy, font);
    *variant = copy;
    if (fontOut) *fontOut = font;
}

TxBlockRef TxNewStringBlock(TxGlobals* globals, const char* text) {
    // The terminating zero is stored too: "abc" makes a block of 4 bytes.
    return TxNewBlockFromData(globals->memory, text, 1, int32_t(std::strlen(text) + 1));
}

TxStyleInfo TxShownStyle(TxDocRef document, const TxStyleInfo& style, int32_t variant, const TxFontInfo* font,
                         TxFontInfo* shownFont) {
    TxStyleInfo shown = style;
    TxFontInfo shownRecord = font != nullptr ? *font : TxFontRecordOfStyle(document, TxGetGlobals(document), style);
    // A nonzero variant is resolved as a named style id, and the font it yields replaces the one
    // chosen above. Relative sizes are worked out only in the other branch.
    if (variant != 0) {
        TxResolveStyle(document, style, &shown, &shownRecord, variant);
    } else if (style.attributes[kTxAttrRelativeSize] != 0 || style.attributes[kTxAttrRelativeSizeInForce] != 0) {
        // The relative size is folded into the point size and its attributes are then cleared, so
        // a later TxPointSizeInForce on the result does not scale twice. The font procedure then
        // runs for the new size.
        shown.pointSize = TxPointSizeInForce(style) << 16;
        shown.attributes[kTxAttrRelativeSize] = 0;
        shown.attributes[kTxAttrRelativeSizeInForce] = 0;
        auto metrics = TxLookupProc<TxStyleProcTraits<kTxStyleProcFont>::Proc>(shown.procs[kTxStyleProcFont]);
        if (metrics) metrics(document, &shown, &shownRecord);
    }
    if (shownFont != nullptr) *shownFont = shownRecord;
    return shown;
}

TxFontInfo TxFontRecordOfStyle(TxDocRef document, TxGlobals* globals, const TxStyleInfo& style) {
    // The globals' default font stands when the document has no font list or the index is outside
    // it; unlike in FontOf, the index is not clamped.
    TxFontInfo font = globals->defaultFont;
    TxBlockRef fonts = TxDocLock(document)->fontList;
    if (fonts != 0 && style.fontIndex >= 0 && style.fontIndex < TxGetBlockCount(fonts))
        TxGetElement(fonts, style.fontIndex, &font);
    return font;
}
