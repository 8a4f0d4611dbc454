/*
 * Converts paragraph settings to and from the attributes of the current XML element. Enumerated
 * settings go through small word tables searched in both directions, and indents go through a pair
 * of length functions that turn points into inches and back. The parsing helpers report success
 * separately from the value, so a setter is called only for input that was understood. Writing
 * starts from a descriptor and skips fields that are not valid or have no word.
 */
#include "QMXMLParagraphAttributes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "QMMeasurement.h"
#include "QMXMLCursor.h"
#include "QMXMLValues.h"

namespace {

constexpr char kAlignment[] = "Alignment";
constexpr char kSpacing[] = "Spacing";
constexpr char kSpaceBefore[] = "SpaceBefore";
constexpr char kLeading[] = "Leading";
constexpr char kLeftIndent[] = "LeftIndent";
constexpr char kRightIndent[] = "RightIndent";
constexpr char kFirstIndent[] = "FirstIndent";
constexpr char kStartsNewPage[] = "StartsNewPage";

struct Word {
    int32_t value;
    std::string_view word;
};

constexpr std::array<Word, 6> kAlignments = {{{kQMAlignLeft, "Left"},
                                              {kQMAlignCenter, "Center"},
                                              {kQMAlignRight, "Right"},
                                              {kQMAlignFull, "Full"},
                                              {kQMAlignForceLeft, "ForceLeft"},
                                              {kQMAlignForceRight, "ForceRight"}}};
// Fixed point with 0x10000 as one, so 0x18000 is 1.5. Single spacing is stored as 0, so a stored
// 0x10000 matches no entry and is not written.
constexpr std::array<Word, 4> kSpacings = {{{0, "1"}, {0x18000, "1.5"}, {0x20000, "2"}, {0x30000, "3"}}};
constexpr std::array<Word, 4> kLeadings = {{{kQMLeadingVeryTight, "Very Tight"},
                                            {kQMLeadingTight, "Tight"},
                                            {kQMLeadingRegular, "Regular"},
                                            {kQMLeadingLoose, "Loose"}}};

// Leaves value alone when no word matches. No table holds an empty word, so an empty attribute
// text also fails here.
template <size_t N>
bool ValueOf(const std::array<Word, N>& words, std::string_view text, int32_t& value) {
    for (const Word& w : words)
        if (w.word == text) {
            value = w.value;
            return true;
        }
    return false;
}

// An empty result means that the value has no word, which the writer takes as a sign to leave the
// attribute out.
template <size_t N>
std::string_view WordOf(const std::array<Word, N>& words, int32_t value) {
    for (const Word& w : words)
        if (w.value == value) return w.word;
    return {};
}

}  // namespace

// The style sheet counts here although Write gives it no attribute, so a true result does not
// promise that Write produces anything.
bool IsAnyParagraphAttributeValid(const QMParagraphDesc& desc) {
    return desc.IsStyleSheetIDValid() || desc.IsFirstIndentValid() || desc.IsLeftIndentValid() ||
           desc.IsRightIndentValid() || desc.IsSpaceBeforeValid() || desc.IsSpacingValid() ||
           desc.IsLeadingValid() || desc.IsPageBreakValid() || desc.IsAlignmentValid();
}

// Dividing by 72.0 keeps the fraction. Two decimals are enough for whole points to survive a round
// trip: 1 point becomes "0.01", which is 0.72 points and rounds back to 1.
std::string FormatPointsAsInches(int32_t points) { return FormatReal(points / 72.0, 2); }

// On failure points keeps its earlier value, so callers must test the result before using it.
bool ParseLengthAsPoints(const std::string& text, int32_t& points) {
    // Most paragraphs give no length: nothing to scan.
    if (text.empty()) return false;
    const QMMeasurement length = QMMeasurement::Parse(text, QMMeasurement::Unit::kInches);
    if (!length.IsValid()) return false;
    // A length on the page lies within the largest paper (100 inches):
    // more from a file would overflow the positions measured from it.
    constexpr double kLongest = 7200.0;
    // Clamping comes before rounding so that the integer conversion sees a bounded number: 200
    // inches is 14400 points and becomes 7200. Negative lengths are kept, down to -7200.
    points = QMMeasurement::RoundToInt(std::clamp(length.GetPoints(), -kLongest, kLongest));
    return true;
}

void QMXMLParagraphAttributes::Read(QMParagraphSpec& spec) const {
    // One variable serves all the fields in turn. That works because each use is guarded by the
    // success of the step that has just filled it.
    int32_t value = 0;
    if (ValueOf(kAlignments, fCursor.GetAttribute(kAlignment), value)) spec.SetAlignment(value);
    if (ValueOf(kSpacings, fCursor.GetAttribute(kSpacing), value)) spec.SetSpacing(value);
    value = fCursor.GetIntAttribute(kSpaceBefore);
    // Negative numbers are ignored, while one above the limit is lowered to it.
    if (value >= 0) spec.SetSpaceBefore(std::min(value, QMParagraphSpec::kMostSpaceBefore));
    if (ValueOf(kLeadings, fCursor.GetAttribute(kLeading), value)) spec.SetLeading(value);
    if (ParseLengthAsPoints(fCursor.GetAttribute(kLeftIndent), value)) spec.SetLeftIndent(value);
    if (ParseLengthAsPoints(fCursor.GetAttribute(kRightIndent), value)) spec.SetRightIndent(value);
    if (ParseLengthAsPoints(fCursor.GetAttribute(kFirstIndent), value)) spec.SetFirstIndent(value);
    const std::string newPage = fCursor.GetAttribute(kStartsNewPage);
    if (!newPage.empty()) spec.SetNewPage(ParseYesNo(newPage, false));
}

void QMXMLParagraphAttributes::Write(const QMParagraphDesc& desc) const {
    // Drops the attribute when the table lookup found no word, so that no empty value is written
    // for an unlisted setting.
    const auto setWord = [this](const char* name, std::string_view word) {
        if (!word.empty()) fCursor.SetAttribute(name, word);
    };
    if (desc.IsAlignmentValid()) setWord(kAlignment, WordOf(kAlignments, desc.GetAlignment()));
    if (desc.IsSpacingValid()) setWord(kSpacing, WordOf(kSpacings, desc.GetSpacing()));
    if (desc.IsSpaceBeforeValid()) fCursor.SetIntAttribute(kSpaceBefore, desc.GetSpaceBefore());
    if (desc.IsLeadingValid()) setWord(kLeading, WordOf(kLeadings, desc.GetLeading()));
    if (desc.IsLeftIndentValid()) fCursor.SetAttribute(kLeftIndent, FormatPointsAsInches(desc.GetLeftIndent()));
    if (desc.IsRightIndentValid()) fCursor.SetAttribute(kRightIndent, FormatPointsAsInches(desc.GetRightIndent()));
    if (desc.IsFirstIndentValid()) fCursor.SetAttribute(kFirstIndent, FormatPointsAsInches(desc.GetFirstIndent()));
    if (desc.IsPageBreakValid()) fCursor.SetAttribute(kStartsNewPage, FormatYesNo(desc.GetNewPage()));
}
