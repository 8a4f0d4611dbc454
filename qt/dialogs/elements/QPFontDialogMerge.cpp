/*
 * Turns the state of the font dialog's controls into a character format. QPMergeFontControls
 * merges styles, colours, size and name in turn into a working format that is reused from call to
 * call, so each step also has to undo what an earlier call left. An undecided control puts the
 * caller's value back and marks it as not valid.
 */
#include "QPFontDialogMerge.h"

#include <cmath>
#include <cstdlib>

#include "QMFontDesc.h"
#include "QMFontStyle.h"

namespace {

constexpr int32_t kDefaultSize = 12;
constexpr int32_t kLargestSize = 144;
constexpr int32_t kDialogStyles = QMFontStyle::kBold | QMFontStyle::kItalic | QMFontStyle::kUnderline |
                                  QMFontStyle::kStrikeout | QMFontStyle::kAllCaps;

// For each style, bits says on or off and valid says whether that answer counts. Both words are
// changed together and then written back.
struct StyleWord {
    int32_t bits;
    int32_t valid;

    void Set(int32_t bit, bool on) { bits = on ? (bits | bit) : (bits & ~bit); }
    // An undecided control keeps the caller's bit, marked not valid.
    void KeepCallers(int32_t bit, const QMFontDesc& caller) {
        Set(bit, (caller.GetStyle() & bit) != 0);
        valid &= ~bit;
    }
    void Take(int32_t bit, QPEffectState state, const QMFontDesc& caller) {
        if (state == QPEffectState::kIndeterminate) KeepCallers(bit, caller);
        else Set(bit, state == QPEffectState::kChecked);
    }
};

void MergeStyles(const QMFontDesc& caller, const QPFontControls& controls, QMFontDesc& working) {
    // All dialog styles start as valid, so a box that was grey at the last merge and is now
    // checked counts again. Bits outside kDialogStyles pass through unchanged.
    StyleWord word{working.GetStyle(), working.GetValidStyles() | kDialogStyles};
    word.Take(QMFontStyle::kStrikeout, controls.strikeout, caller);
    word.Take(QMFontStyle::kUnderline, controls.underline, caller);
    word.Take(QMFontStyle::kAllCaps, controls.allUppercase, caller);
    // Bold and italic share one box, so an empty text leaves both undecided.
    if (!controls.styleText.empty()) {
        word.Set(QMFontStyle::kBold, controls.styleBold);
        word.Set(QMFontStyle::kItalic, controls.styleItalic);
    } else {
        word.KeepCallers(QMFontStyle::kBold, caller);
        word.KeepCallers(QMFontStyle::kItalic, caller);
    }
    working.SetStyle(word.bits);
    working.SetValidStyles(word.valid);
}

void MergeSize(const QMFontDesc& caller, const std::string& sizeText, QMFontDesc& working) {
    if (sizeText.empty()) {
        working.SetSize(caller.GetSize());
        working.SetSizeValid(false);
        return;
    }
    working.SetSize(QPFontSizeFromText(sizeText));
}

void MergeName(const QMFontDesc& caller, const std::string& faceText, QMFontDesc& working) {
    if (!faceText.empty()) {
        working.SetName(faceText);
        return;
    }
    // Even an undecided name gets some text, the default font if the caller has none, so the
    // working copy can be drawn. The flag is cleared after SetName so that it has the last word.
    working.SetName(caller.GetName().empty() ? GetDefaultFontName() : caller.GetName());
    working.SetFontValid(false);
}

}  // namespace

int32_t QPFontSizeFromText(const std::string& sizeText) {
    const char* begin = sizeText.c_str();
    char* end = nullptr;
    const double size = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    // Any text left over after the number, as in "12 pt", gives the default, and so do "inf" and
    // "nan", which strtod accepts.
    if (end == begin || *end != '\0' || !std::isfinite(size)) return kDefaultSize;
    const long rounded = std::lround(size);
    // Halves round away from zero: "10.5" gives 11, "144.4" gives 144, but "144.5" becomes 145 and
    // falls back to 12, as does "0.4". Values out of range are not clamped to the nearest limit.
    return rounded >= 1 && rounded <= kLargestSize ? static_cast<int32_t>(rounded) : kDefaultSize;
}

void QPMergeFontControls(const QMFontDesc& caller, const QPFontControls& controls, bool confirmed,
                         QMFontDesc& working) {
    MergeStyles(caller, controls, working);
    working.SetBackgroundColor(controls.highlightColor);
    working.SetTextColor(controls.textColor);
    // Once confirmed, the size stays as the last live merge left it, and the name is taken from
    // the working copy instead of the box.
    if (!confirmed) MergeSize(caller, controls.sizeText, working);
    MergeName(caller, confirmed ? working.GetName() : controls.faceText, working);
}
