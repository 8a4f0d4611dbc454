// The scene handle: identity, ranges and the properties kept in the
// heading paragraph's run.

#include "QMScene.h"

#include <algorithm>

#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSceneLengthMeasure.h"
#include "QMSceneNumberMgr.h"
#include "QMSceneRangeSpec.h"
#include "QMScript.h"

namespace {

// The kind of embedded object IsOmitted looks for; it must stay equal to the kind the
// omitted-scene marker is stored under.
constexpr int32_t kOmittedScene = 4;
constexpr int32_t kSceneNumberKind = 0;

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

QMScript* QMScene::GetScript() const { return fText ? &fText->GetScript() : nullptr; }

// An offset equal to the text's length still counts as inside, so a heading paragraph that is
// empty and last in the text can be named.
bool QMScene::IsBeyondText() const { return fText == nullptr || fOffset < 0 || fOffset > fText->GetTextLength(); }

bool QMScene::Equals(const QMScene& other) const {
    // The offsets are compared first, so the two headings are fetched from the text only when they
    // agree.
    return fOffset == other.fOffset && GetHeadingText() == other.GetHeadingText();
}

QMGenericRange<int> QMScene::GetRange() const {
    // The start lies after the end, so a loop from start to end runs no times and callers can test
    // for start > end.
    if (IsBeyondText()) return {INT_MAX, 0};
    return fText->ResolveRange(QMSceneRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(fOffset)));
}

QMSPParagraphIterator QMScene::BeginParagraphs() const {
    const QMGenericRange<int> range = GetRange();
    // A default iterator is what EndParagraphs returns, so a loop over an invalid scene ends at
    // once.
    if (!IsValid() || range.GetStart() > range.GetEnd()) return {};
    return {fText->GetScript(), range.GetStart(), range.GetEnd()};
}

// The getters use this one, so that merely reading a property never adds a run to the script. The
// setters use GetHeadingRun, which makes one when needed.
QMSPParagraphRun* QMScene::FindHeadingRun() const {
    if (IsBeyondText()) return nullptr;
    return fText->GetParagraphDataMgr().FindRun(fOffset);
}

QMSPParagraphRun* QMScene::GetHeadingRun() const {
    if (IsBeyondText()) return nullptr;
    if (QMSPParagraphRun* run = FindHeadingRun()) return run;
    QMSPParagraphRun* run = fText->GetParagraphDataMgr().CreateRunAt(fOffset);
    const QMGenericRange<int> paragraph = fText->GetParagraphRange(fOffset);
    // The new run is bound to the whole heading paragraph, not just to the offset it was created
    // at.
    run->SetRange(paragraph.GetStart(), paragraph.GetEnd());
    return run;
}

void QMScene::SetHeadingRun(const QMSPParagraphRun& source) const {
    QMSPParagraphRun* run = GetHeadingRun();
    if (run == nullptr) return;
    run->CopyFrom(source);
    // Set after the copy, so that the run ends with the source's flag: a stale list copied here
    // stays marked stale and is rebuilt when next asked for.
    run->SetCastListCurrent(source.IsCastListCurrent());
}

std::string QMScene::GetTitle() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    return run ? run->GetTitle() : std::string();
}

void QMScene::SetTitle(const std::string& title) const {
    if (QMSPParagraphRun* run = GetHeadingRun()) run->SetTitle(title);
}

std::string QMScene::GetSummary() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    return run ? run->GetSummary() : std::string();
}

void QMScene::SetSummary(const std::string& summary) const {
    if (QMSPParagraphRun* run = GetHeadingRun()) run->SetSummary(summary);
}

int32_t QMScene::GetColorValue() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    if (run == nullptr) return 0;
    const auto count = static_cast<int32_t>(fText->GetTextData().GetNamedColors().size());
    const int32_t value = run->GetColorValue();
    // SetColorValue stores any number unchecked, so the range is tested here. With eight colours,
    // 7 is returned as it is, while 8 or -1 reads as 0.
    return value >= 0 && value < count ? value : 0;
}

void QMScene::SetColorValue(int32_t value) const {
    if (QMSPParagraphRun* run = GetHeadingRun()) run->SetColorValue(value);
}

QMNamedColor QMScene::GetNamedColor() const {
    if (!IsValid()) return {};
    const std::vector<QMNamedColor>& colors = fText->GetTextData().GetNamedColors();
    const auto value = static_cast<size_t>(GetColorValue());
    // GetColorValue gives an index within the list or 0, so this test fails only when the list is
    // empty.
    return value < colors.size() ? colors[value] : QMNamedColor();
}

void QMScene::SetColor(const QMColor& color) const {
    if (!IsValid()) return;
    const std::vector<QMNamedColor>& colors = fText->GetTextData().GetNamedColors();
    auto found =
        std::find_if(colors.begin(), colors.end(), [&](const QMNamedColor& c) { return c.GetColor() == color; });
    if (found != colors.end()) SetColorValue(static_cast<int32_t>(found - colors.begin()));
}

std::string QMScene::GetHeadingText() const {
    if (IsBeyondText()) return {};
    std::string text = fText->GetText(fText->GetParagraphRange(fOffset));
    // The paragraph's range can include its closing return, but the last paragraph of a text may
    // have none, so it is removed only when present.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Only a to z are raised; accented letters keep their case.
    return ToUpper(std::move(text));
}

std::string QMScene::GetSceneNumber() const {
    if (IsBeyondText()) return {};
    return fText->GetSceneNumberMgr()->GetParDataText(kSceneNumberKind, fOffset);
}

std::string QMScene::GetPage() const {
    if (IsBeyondText()) return {};
    return fText->GetBase().GetPageLabelAt(fOffset);
}

std::set<std::string> QMScene::GetPageLabels() const {
    // The set drops repeated labels and sorts them as strings, so "10" comes before "2": this is
    // not page order.
    std::set<std::string> labels;
    if (IsBeyondText()) return labels;
    const QMGenericRange<int> range = GetRange();
    QMSPTextBase& base = fText->GetBase();
    // From page to page; a page that ends where it started ends the walk.
    for (int32_t at = range.GetStart(); at < range.GetEnd();) {
        // For a scene from 100 to 900 with pages ending at 400 and 1000, at takes the values 100
        // and 400, which gives two labels; 1000 then ends the loop.
        labels.insert(base.GetPageLabelAt(at));
        const int32_t page = base.GetPageIndexAt(at);
        const int32_t pageEnd = fText->GetPageRange(page).GetEnd();
        if (pageEnd <= at || base.GetPageIndexAt(pageEnd) == page) break;
        at = pageEnd;
    }
    return labels;
}

bool QMScene::IsOmitted() const {
    if (IsBeyondText()) return false;
    // Only the scene's own stretch is read: a question asked of every
    // scene of a long script must not read the text to its end each time.
    return fText->GetBase().FindEmbeddedKindBefore(fOffset, GetRange().GetEnd(), kOmittedScene) >= 0;
}

float QMScene::GetLength() const {
    QMSceneLengthMeasure* measure = QMSceneLengthMeasure::Installed();
    // IsBeyondText comes first because it also rules out a null text, which the lines below use.
    // With no measure installed the length is 0.
    if (IsBeyondText() || IsOmitted() || measure == nullptr) return 0;
    // GetLengthText builds the same trimmed range; change both together, or the number and the
    // text will disagree.
    const QMSceneRangeSpec trimmed(QMRangeSpec::QMRangeSpecAtOffset(fOffset), QMSceneTrim::kYes);
    return measure->SceneLengthInPages(fText->ResolveRange(trimmed), *fText);
}

std::string QMScene::GetLengthText() const {
    QMSceneLengthMeasure* measure = QMSceneLengthMeasure::Installed();
    if (IsBeyondText() || IsOmitted() || measure == nullptr) return "0";
    const QMSceneRangeSpec trimmed(QMRangeSpec::QMRangeSpecAtOffset(fOffset), QMSceneTrim::kYes);
    return measure->SceneLengthText(fText->ResolveRange(trimmed), *fText);
}
