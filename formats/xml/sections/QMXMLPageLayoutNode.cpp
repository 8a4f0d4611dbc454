#include "QMXMLPageLayoutNode.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementNames.h"
#include "QMMultiPageText.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMTextOptions.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr int32_t kDefaultMargin = 72;
constexpr int32_t kDefaultHeaderMargin = 36;
constexpr QMColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);
constexpr QMColor kBlack(0, 0, 0);
constexpr QMColor kGrey(0x8080, 0x8080, 0x8080);
constexpr double kPointsPerInch = 72.0;
constexpr double kLargestPaperInches = 100.0;

bool IsStandardElementName(const std::string& name) {
    using namespace QMElementNames;
    for (std::string_view standard : {kGeneral, kSceneHeading, kAction, kCharacter, kParenthetical, kDialogue, kTransition})
        if (name == standard) return true;
    return false;
}

int32_t MarginOr(QMXMLCursor& cursor, std::string_view name, int32_t defaultValue) {
    const int32_t value = cursor.GetIntAttribute(name);
    return value == -1 ? defaultValue : value;
}

QMColor ColorOr(QMXMLCursor& cursor, std::string_view name, const QMColor& defaultValue) {
    const std::string text = cursor.GetAttribute(name);
    return IsColorText(text) ? ParseColor(text) : defaultValue;
}

}  // namespace

double ParsePageInches(const std::string& text) {
    const float value = std::strtof(text.c_str(), nullptr);
    return std::floor(static_cast<double>(value) * 100.0 + 0.5) / 100.0;
}

namespace {

// The document's line spacing, -1 to 2, by its word.
constexpr int32_t kNormalLeading = 1;
constexpr std::array<const char*, 4> kLeadingWords = {"VeryTight", "Tight", "Normal", "Loose"};

const char* LeadingWord(int32_t level) {
    return level >= -1 && level <= 2 ? kLeadingWords[static_cast<size_t>(level + 1)] : "Normal";
}

// Any other word, or none, is the normal spacing.
int32_t LeadingLevel(const std::string& word) {
    for (size_t i = 0; i < kLeadingWords.size(); ++i)
        if (word == kLeadingWords[i]) return static_cast<int32_t>(i) - 1;
    return kNormalLeading;
}

}  // namespace

void QMXMLPageLayoutNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode layout(cursor, "PageLayout");
    auto* pages = dynamic_cast<QMMultiPageText*>(&fText);
    const QMMultiPageData defaults;
    const QMMultiPageData& data = pages ? pages->GetPageData() : defaults;
    cursor.SetIntAttribute("TopMargin", data.topMargin);
    cursor.SetIntAttribute("BottomMargin", data.bottomMargin);
    cursor.SetIntAttribute("HeaderMargin", data.headerOffset);
    cursor.SetIntAttribute("FooterMargin", data.footerOffset);
    cursor.SetAttribute("DocumentLeading", LeadingWord(pages ? pages->GetLeadingLevel() : kNormalLeading));
    cursor.SetAttribute("UsesSmartQuotes", FormatYesNo(fText.IsSmartQuotesOn()));
    cursor.SetAttribute("BackgroundColor", FormatColor(fText.GetBackgroundColor()));
    cursor.SetAttribute("ForegroundColor", FormatColor(fText.GetTextColor()));
    cursor.SetAttribute("InvisiblesColor", FormatColor(fText.GetOverrideTextColor()));
    if (pages) {
        const QMXMLNewNode size(cursor, "PageSize");
        cursor.SetAttribute("Width", FormatReal(pages->GetPageSize().width, 2));
        cursor.SetAttribute("Height", FormatReal(pages->GetPageSize().height, 2));
    }
    if (!fScript) return;
    cursor.SetAttribute("BreakDialogueAndActionAtSentences",
                        FormatYesNo(fScript->GetBreakDialogueAndActionAtSentences()));
    const QMXMLNewNode castList(cursor, "AutoCastList");
    cursor.SetAttribute("AddParentheses", "Yes");
    cursor.SetAttribute("AutomaticallyGenerate", "Yes");
    cursor.SetAttribute("CastListElement", fScript->GetTextData().GetCastListElementName());
}

// A missing element reads as one without attributes: every default.
void QMXMLPageLayoutNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode layout(cursor, "PageLayout");
    ReadMargins(cursor);
    if (auto* pages = dynamic_cast<QMMultiPageText*>(&fText))
        pages->SetLeadingLevel(LeadingLevel(cursor.GetAttribute("DocumentLeading")));
    fText.SetSmartQuotes(ParseYesNo(cursor.GetAttribute("UsesSmartQuotes"), true) ? QMSwitch::kOn : QMSwitch::kOff);
    fText.SetBackgroundColor(ColorOr(cursor, "BackgroundColor", kWhite));
    fText.SetTextColor(ColorOr(cursor, "ForegroundColor", kBlack));
    fText.SetOverrideTextColor(ColorOr(cursor, "InvisiblesColor", kGrey));
    ReadPageSize(cursor);
    if (!fScript) return;
    fScript->SetBreakDialogueAndActionAtSentences(
        ParseYesNo(cursor.GetAttribute("BreakDialogueAndActionAtSentences"), true));
    ReadCastListElement(cursor);
}

// The element of automatic cast lists, when the list has one of that name.
// A standard element never holds the cast list: its name stands for the
// element shown as "Cast List" (and changes nothing when there is none).
void QMXMLPageLayoutNode::ReadCastListElement(QMXMLCursor& cursor) {
    const QMXMLReadNode castList(cursor, "AutoCastList");
    if (!castList.Exists()) return;
    const QMElementList& elements = fScript->GetElementList();
    std::string name = cursor.GetAttribute("CastListElement");
    if (!elements.FindByName(name)) return;
    if (IsStandardElementName(name)) {
        const QMElement* shown = elements.FindByDisplayName(std::string(QMElementNames::kCastList));
        if (!shown) return;
        name = shown->GetDisplayName();
    }
    fScript->GetTextData().SetCastListElementName(name);
}

// Margins that leave no room for the text between them on the paper would
// make every page empty: the file's margins are then not taken.
void QMXMLPageLayoutNode::ReadMargins(QMXMLCursor& cursor) {
    auto* pages = dynamic_cast<QMMultiPageText*>(&fText);
    if (!pages) return;
    QMMultiPageData& data = pages->GetPageData();
    data.topMargin = MarginOr(cursor, "TopMargin", kDefaultMargin);
    data.bottomMargin = MarginOr(cursor, "BottomMargin", kDefaultMargin);
    data.headerOffset = MarginOr(cursor, "HeaderMargin", kDefaultHeaderMargin);
    data.footerOffset = MarginOr(cursor, "FooterMargin", kDefaultHeaderMargin);
}

// The paper: only a pair of sizes is taken; a size that is no known paper
// (0 or less among them) gives the default printer's paper. Then margins
// that leave no page area fall back to the defaults.
void QMXMLPageLayoutNode::ReadPageSize(QMXMLCursor& cursor) {
    auto* pages = dynamic_cast<QMMultiPageText*>(&fText);
    if (!pages) return;
    {
        const QMXMLReadNode size(cursor, "PageSize");
        const std::string width = cursor.GetAttribute("Width");
        const std::string height = cursor.GetAttribute("Height");
        // No paper is wider or longer than a banner; a larger size read
        // from a file would overflow every position measured on the page.
        const double inchesWide = ParsePageInches(width);
        const double inchesLong = ParsePageInches(height);
        if (size.Exists() && !width.empty() && !height.empty() && inchesWide <= kLargestPaperInches &&
            inchesLong <= kLargestPaperInches)
            pages->SetPageSize(inchesWide, inchesLong);
    }
    QMMultiPageData& data = pages->GetPageData();
    const double heightPoints = pages->GetPageSize().height * kPointsPerInch;
    // A margin or offset larger than the paper either way is not taken.
    for (auto [value, defaultValue] : {std::pair{&data.topMargin, kDefaultMargin}, std::pair{&data.bottomMargin, kDefaultMargin},
                                       std::pair{&data.headerOffset, kDefaultHeaderMargin},
                                       std::pair{&data.footerOffset, kDefaultHeaderMargin}})
        if (*value <= -heightPoints || *value >= heightPoints) *value = defaultValue;
    if (static_cast<double>(data.topMargin) + data.bottomMargin >= heightPoints) {
        data.topMargin = kDefaultMargin;
        data.bottomMargin = kDefaultMargin;
    }
}
