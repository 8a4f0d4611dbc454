/*
 * Resolves an inner position to an offset, then widens it to a scene by walking whole paragraphs:
 * backward to a heading or the start of the text, forward to the next heading or the end. Trimming
 * runs last and shortens only the end, so the start is the same either way. The text is only read.
 */
#include "QMSceneRangeSpec.h"

#include "QMElement.h"
#include "QMException.h"
#include "QMSPText.h"
#include "QMStringUtilities.h"

namespace {

constexpr int32_t kSceneHeading = 3;
constexpr int32_t kUserDefined = 1;

bool IsSceneBreak(const QMElement* element) {
    if (QMElement::GetTypeCode(element) != kUserDefined) return false;
    const std::string name = element->GetName();
    return EqualsIgnoringAsciiCase(name, "End of Scene") || EqualsIgnoringAsciiCase(name, "End of Act") ||
           EqualsIgnoringAsciiCase(name, "End of cold Opening");
}

}  // namespace

void QMSceneRangeSpec::CopyTo(QMRangeSpec& target) const {
    QMRangeSpec::CopyTo(target);
    // The cast is unchecked, so the target must be a QMSceneRangeSpec, such as the one NewInstance
    // makes.
    auto& scene = static_cast<QMSceneRangeSpec&>(target);
    // A clone of its own lets each spec own its position alone.
    scene.fPosition = fPosition->Clone();
    scene.fTrim = fTrim;
}

QMGenericRange<int> QMSceneRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    auto* text = dynamic_cast<QMSPText*>(&accessor);
    if (text == nullptr) throw QMException("A scene range names a stretch of a script text only", 0);
    const int32_t offset = text->Resolve(*fPosition).GetStart();
    const int32_t start = SceneStart(*text, offset);
    int32_t end = SceneEnd(*text, offset);
    if (fTrim == QMSceneTrim::kYes) end = TrimmedEnd(*text, start, end);
    return {start, end};
}

int32_t QMSceneRangeSpec::SceneStart(QMSPText& text, int32_t a) const {
    for (;;) {
        const int32_t start = text.GetParagraphRange(a).GetStart();
        if (start <= 0 || text.GetTypeCodeAt(start) == kSceneHeading) return start;
        // Steps onto the last character of the paragraph before; start is above 0 here, so the
        // offset cannot go negative.
        a = start - 1;
    }
}

int32_t QMSceneRangeSpec::SceneEnd(QMSPText& text, int32_t a) const {
    const int32_t length = text.GetTextLength();
    QMGenericRange<int> paragraph = text.GetParagraphRange(a);
    // The heading that holds the position opens the scene; look past it.
    if (text.GetTypeCodeAt(paragraph.GetStart()) == kSceneHeading) {
        if (paragraph.GetEnd() >= length) return paragraph.GetEnd();
        // Two headings at 0-10 and 10-20 with a = 4 step to 10, so the scene is the first heading
        // alone.
        paragraph = text.GetParagraphRange(paragraph.GetEnd());
    }
    for (;;) {
        if (text.GetTypeCodeAt(paragraph.GetStart()) == kSceneHeading && paragraph.GetStart() > a)
            return paragraph.GetStart();
        // A range that does not advance would repeat forever, so it ends the walk as the end of
        // the text does.
        if (paragraph.GetEnd() >= length || paragraph.GetEnd() <= paragraph.GetStart()) return length;
        paragraph = text.GetParagraphRange(paragraph.GetEnd());
    }
}

int32_t QMSceneRangeSpec::TrimmedEnd(QMSPText& text, int32_t start, int32_t end) const {
    for (int32_t p = start; p < end;) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(p);
        if (IsSceneBreak(text.GetElementAt(paragraph.GetStart()))) {
            end = paragraph.GetStart();
            break;
        }
        if (paragraph.GetEnd() <= p) break;
        p = paragraph.GetEnd();
    }
    // Only the tail is cut, so the remaining size gives the end: start 100 and a body trimmed from
    // 12 to 10 give 110. An all-blank body gives an empty range at start.
    std::string body = text.GetText({start, end});
    TrimRight(body, "\t\r ");
    return start + static_cast<int32_t>(body.size());
}
