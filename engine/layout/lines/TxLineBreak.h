#pragma once

// Where a line ends: the scan of the line builder over a block's cached
// positions and classes, and the default break procedure it asks when a
// character overflows. Blanks and break-after characters that follow the
// break hang past the right edge instead of starting the next line; a word
// longer than the line is broken before the character that overflows; a
// soft hyphen takes no room inside a line and shows (with its width) only
// where the line breaks after it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "TxMeasure.h"

// Document attributes read here.
inline constexpr uint32_t kTxAttrNoBreakAfter = 0x2000;

// The style values of one character that the breaking code reads.
struct TxBreakStyle {
    uint32_t styleFlags = 0;  // the style flags word of the character's style
    int32_t unit = 1;         // characters per indivisible unit
    // Italic text reaches past its advance, so a character fits only when
    // its overhang fits too.
    int32_t overhang = 0;
};

// The styles of a block's characters. A source answers the style of the
// character at an index together with the indices [*from, *to) that share
// it (its style run); the answer is kept, so the scan over a line asks the
// source once per style run and every other lookup is a comparison. Without
// a source every character has the default values.
class TxBreakStyles {
public:
    using Source = TxBreakStyle (*)(void* context, int32_t index, int32_t* from, int32_t* to);

    TxBreakStyles() = default;
    TxBreakStyles(Source source, void* context) : fSource(source), fContext(context), fFrom(1), fTo(0) {}

    // Asks `values(index)` for every character on its own; `values` must
    // outlive the lookups.
    template <class Values>
    static TxBreakStyles PerCharacter(const Values& values) {
        return TxBreakStyles(
            [](void* context, int32_t index, int32_t* from, int32_t* to) {
                *from = index;
                *to = index + 1;
                return (*static_cast<const Values*>(context))(index);
            },
            const_cast<Values*>(&values));
    }

    const TxBreakStyle& At(int32_t index) const {
        if (index < fFrom || index >= fTo) [[unlikely]]
            Load(index);
        return fStyle;
    }
    // The end of the indices the last answer holds for.
    int32_t HeldTo() const { return fTo; }

private:
    void Load(int32_t index) const;

    Source fSource = nullptr;
    void* fContext = nullptr;
    // The indices the kept answer holds for.
    mutable int32_t fFrom = INT32_MIN;
    mutable int32_t fTo = INT32_MAX;
    mutable TxBreakStyle fStyle;
};

// The characters of a block as the breaking code sees them. Indices are
// block-relative.
struct TxBreakText {
    const int32_t* positions = nullptr;  // one more than the characters; position[0] = 0
    const uint16_t* classes = nullptr;
    int32_t length = 0;
    // The bytes themselves (may be null) and the hyphen among them: a line
    // never ends between the two hyphens of a double hyphen, the dash of a
    // typed script ("contemplating--something").
    const uint8_t* chars = nullptr;
    uint8_t hyphen = '-';
    uint32_t attributes = 0;  // the document's attribute flags
    TxBreakStyles styles;
    // The full class word of a character, with the line-edge classes (the
    // measured class when not given).
    std::function<uint32_t(int32_t index)> fullClassAt;
};

// The default break procedure. `*breakIndex` comes in as the character that
// overflowed and goes out as the first character of the next line. Answers
// 1 when the line breaks after a break-after character; `*extraWidth` then
// gets that character's width.
int32_t TxFindLineBreak(const TxBreakText& text, int32_t lineStart, int32_t* breakIndex, int32_t* extraWidth,
                        bool exclusionMode);

// A character the line gives its own width: a tab, a line break or a soft
// hyphen; `index` is just after the character. Or a jump over an exclusion
// (classes 0): the line stops at `jumpX` and goes on at `exclusionRight`,
// from the character at `index`. X values are relative to the line start.
struct TxLineSpecial {
    int32_t index = 0;
    int32_t width = 0;
    int32_t measured = 0;
    uint16_t tabReference = 0;
    uint16_t classes = 0;
    int32_t exclusionLeft = 0;
    int32_t exclusionRight = 0;
    int32_t jumpX = 0;
    bool IsJump() const { return classes == 0; }
};

// A procedure the scan calls back, by reference: the callable (a lambda,
// a function object) is neither copied nor owned, so it must outlive the
// call it is handed to (a temporary lives to the end of that call), and
// calling it costs one indirect call. Empty when made from nullptr.
template <class Signature>
class TxFunctionRef;

template <class R, class... A>
class TxFunctionRef<R(A...)> {
public:
    TxFunctionRef() = default;
    TxFunctionRef(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TxFunctionRef> && std::is_invocable_r_v<R, F&, A...>)
    TxFunctionRef(F&& callable)
        : fObject(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          fCall([](void* object, A... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<A>(args)...);
          }) {}

    explicit operator bool() const { return fCall != nullptr; }
    R operator()(A... args) const { return fCall(fObject, std::forward<A>(args)...); }

private:
    void* fObject = nullptr;
    R (*fCall)(void*, A...) = nullptr;
};

// An exclusion the line must jump over, relative to the line start.
struct TxScanExclusion {
    int32_t left = 0;
    int32_t right = 0;
};

// Where a tab that stands at x (relative to the line's start) ends, and its
// tab reference.
using TxTabProc = TxFunctionRef<int32_t(int32_t index, int32_t x, uint16_t* reference)>;

// A check of the scan's fast pass over plain characters (four at a step)
// against the same pass one character at a time, for every line laid out
// while it is on: for the benchmarks' long scripts, where a test would
// take too long. Off, it costs one test a style run.
struct TxLineScanCheck {
    bool on = false;
    int64_t compared = 0;
    int64_t differed = 0;
    void Compare(int32_t fast, int32_t oneByOne) {
        ++compared;
        if (fast != oneByOne) ++differed;
    }
};
extern TxLineScanCheck gTxLineScanCheck;

struct TxLineScan {
    int32_t chars = 0;       // characters placed in the line, hanging ones included
    int32_t rightEnd = 0;    // the line's right end, relative to its start
    uint16_t endFlags = 0;   // piece flags of how the line ends
    std::vector<TxLineSpecial> specials;
};

// Where the line breaks when a character overflows: the break procedure's
// arguments without the text (TxFindLineBreak when not given). In
// exclusion mode a segment without a break opportunity takes nothing.
using TxBreakProc =
    TxFunctionRef<int32_t(int32_t lineStart, int32_t* breakIndex, int32_t* extraWidth, bool exclusionMode)>;

// Scans one line from `lineStart`, taking at most `charsToDo` characters
// into a line `width` units wide. With exclusions (sorted by left, inside
// the line) the line breaks before each one it reaches and jumps over it;
// such a line may then take no character at all. Without them a line always
// takes at least one character unit, unless `mayTakeNothing` (a line that
// already holds text before lineStart, which ended at a break opportunity).
TxLineScan TxScanLine(const TxBreakText& text, int32_t lineStart, int32_t charsToDo, int32_t width,
                      TxTabProc tabProc, TxBreakProc breakProc = nullptr,
                      const std::vector<TxScanExclusion>& exclusions = {}, bool mayTakeNothing = false);
