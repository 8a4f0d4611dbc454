/*
 * Decides from the text around a page break which continuation marks a page gets, and draws them
 * in the areas computed for it. DrawPageMarks picks the areas that touch the clip and hands each
 * to its own function, which checks the layout, the settings and the break before it draws. Marks
 * at the bottom of a page look at the start of the following page, so they appear only once the
 * layout has reached that page. Nothing is kept between calls; what the marks need comes through
 * the context and its source.
 */
#include "QMSPPageMarks.h"

#include <algorithm>
#include <cctype>

#include "QMElementNames.h"
#include "QMFontMetrics.h"
#include "QMGraphics.h"
#include "QMMoreContinued.h"
#include "QMParagraphSpec.h"
#include "QMTextFileUtilities.h"

namespace {

constexpr int32_t kSceneHeading = static_cast<int32_t>(QMElementCode::SceneHeading);
constexpr int32_t kCharacter = static_cast<int32_t>(QMElementCode::Character);
constexpr int32_t kSingleSpacing = 0x10000;

// A Character cue is not speech here, so a page that begins with a new cue gets no dialogue mark.
bool IsSpeech(int32_t typeCode) {
    return typeCode == static_cast<int32_t>(QMElementCode::Dialogue) ||
           typeCode == static_cast<int32_t>(QMElementCode::Parenthetical);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Upper case with the code page's curly quotes (145-148) made straight.
std::string Folded(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Taken as unsigned because a plain char may be negative and would then never equal 145 to
        // 148.
        const auto u = static_cast<unsigned char>(c);
        if (u == 145 || u == 146) out += '\'';
        else if (u == 147 || u == 148) out += '"';
        else out += static_cast<char>(std::toupper(u));
    }
    return out;
}

// The area narrowed to an element's indents, measured from its left.
QMRect Narrowed(const QMRect& area, const QMParagraphSpec& spec) {
    const int32_t left = area.x + spec.GetLeftIndent();
    const int32_t right = area.x + spec.GetRightIndent();
    return QMRect(left, area.y, std::max(0, right - left), area.height);
}

// The text on the line of the page's grid that `rect` is (its top and one
// line's height), its baseline where the text engine draws a body line's:
// the face's descent scaled from the face's height to the line's above the
// line's bottom, and the engine's text one unit above that.
void DrawAligned(QMGraphics& g, const std::string& text, const QMFontSpec& font, const QMRect& rect,
                 int32_t alignment) {
    const int32_t w = g.MeasureText(text, font).x;
    int32_t x = rect.x;
    if (alignment == kQMAlignCenter) x = rect.x + (rect.width - w) / 2;
    if (alignment == kQMAlignRight) x = rect.x + rect.width - w;
    const QMFontMetrics metrics = g.GetFontMetrics(font);
    const int32_t face = metrics.GetHeight() + metrics.GetLeading();
    // Multiplying before dividing keeps the precision of whole numbers: a descent of 3 in a face
    // of 12 becomes 6 in a line of 24, and the baseline lies 17 below the top. A face of height 0
    // must not be divided by.
    const int32_t below = face > 0 ? (metrics.GetDescent() + metrics.GetLeading()) * rect.height / face : 0;
    g.DrawTextAt(text, QMPoint(x, rect.y + rect.height - below - 1), font);
}

int32_t MappedAlignment(int32_t alignment) {
    // Any other alignment is drawn from the left.
    return alignment == kQMAlignCenter || alignment == kQMAlignRight ? alignment : kQMAlignLeft;
}

void DrawSceneTop(QMGraphics& g, const QMPageMarkContext& c, int32_t n, const QMRect& pageRect, const QMRect& a) {
    const QMPageMarkSource& src = c.source;
    if (n == 0 || !src.IsPagePresent(n) || !c.settings.GetSceneTopOfNext()) return;
    const int32_t p = src.GetPageStart(n);
    const int32_t h = src.FindSceneHeadingAt(p);
    // A page that opens with its own scene heading, or with an element that starts a new page,
    // continues nothing.
    if (h == p || src.StartsNewPage(p)) return;
    // Counts pages since the heading's page: a heading on page index 2 gives 1 on page 3, which
    // shows no number, and 2 on page 4, which shows "(2)". Without a heading the count is 0 and
    // the plain mark is drawn.
    const int32_t into = h < 0 ? 0 : n - src.GetPageIndexAt(h);
    const std::string text = SceneTopMarkText(c.settings.GetSceneTopText(),
                                              c.settings.GetNumberedContinued(), into);
    const QMFontSpec font = src.GetMarkFontSpec("", c.follow);
    const QMRect rect = Narrowed(a, src.GetElementParagraph(kSceneHeading));
    // The background has to be filled before the text, or it would cover the mark.
    src.FillBackground(g, rect);
    DrawAligned(g, text, font, rect, kQMAlignLeft);
    if (h < 0) return;
    const std::string number = src.GetSceneNumberText(h);
    if (number.empty()) return;
    // Scene numbers are placed from the page's left edge, not from the narrowed area. At a right
    // location of 500 a number 20 wide starts at 475 and ends 5 short of it.
    const int32_t w = g.MeasureText(number, font).x;
    if (c.numbers.onLeft)
        DrawAligned(g, number, font, QMRect(pageRect.x + c.numbers.leftLocation, a.y, w + 5, a.height), kQMAlignLeft);
    if (c.numbers.onRight)
        DrawAligned(g, number, font,
                    QMRect(pageRect.x + c.numbers.rightLocation - w - 5, a.y, w + 5, a.height), kQMAlignLeft);
}

void DrawDialogueTop(QMGraphics& g, const QMPageMarkContext& c, int32_t n, const QMRect& a) {
    const QMPageMarkSource& src = c.source;
    if (n == 0 || !src.IsPagePresent(n) || !c.settings.GetTopOfNext()) return;
    const int32_t p = src.GetPageStart(n);
    // The break splits a speech only if the characters on both sides of it are speech. The test of
    // p also keeps p - 1 from going negative.
    if (p <= 0 || !IsSpeech(src.GetTypeCodeAt(p)) || !IsSpeech(src.GetTypeCodeAt(p - 1))) return;
    const std::string name = src.FindPreviousCharacter(p - 1);
    const std::string text = ContinuedCueText(name, c.settings.GetContinuedText());
    const QMParagraphSpec& cue = src.GetElementParagraph(kCharacter);
    const QMRect rect = Narrowed(a, cue);
    src.FillBackground(g, rect);
    // The cue text keeps the name's extensions, but the font is looked up by the bare name.
    DrawAligned(g, text, src.GetMarkFontSpec(TrimAtParenthesis(name), c.follow), rect,
                MappedAlignment(cue.GetAlignment()));
}

void DrawDialogueBottom(QMGraphics& g, const QMPageMarkContext& c, int32_t n, const QMRect& a) {
    const QMPageMarkSource& src = c.source;
    if (n < 0 || !src.IsPagePresent(n + 1) || !c.settings.GetBottomOfPage()) return;
    const int32_t q = src.GetPageStart(n + 1);
    if (q <= 0 || !IsSpeech(src.GetTypeCodeAt(q)) || !IsSpeech(src.GetTypeCodeAt(q - 1))) return;
    const std::string text = c.settings.GetMoreText();
    if (text.empty()) return;
    const QMParagraphSpec& cue = src.GetElementParagraph(kCharacter);
    // One line at the top of the area, directly under the page's last text line.
    QMRect rect = Narrowed(QMRect(a.x, a.y, a.width, c.moreLineHeight), cue);
    // Under a line with extra spacing the mark keeps that line's distance.
    if (const int32_t spacing = src.GetLineSpacingAt(q - 1); spacing > kSingleSpacing) {
        // The height is that of the split line's own element font, not of the mark's font, because
        // the extra distance belongs to that line.
        const int32_t lineHeight = g.MeasureText("(MORE)", src.GetElementFont(src.GetTypeCodeAt(q - 1))).y;
        rect = OffsetForLineSpacing(a, rect, lineHeight, spacing);
    }
    const QMFontSpec font = src.GetMarkFontSpec(TrimAtParenthesis(src.FindPreviousCharacter(q - 1)), c.follow);
    src.FillBackground(g, rect);
    DrawAligned(g, text, font, rect, MappedAlignment(cue.GetAlignment()));
}

void DrawSceneBottom(QMGraphics& g, const QMPageMarkContext& c, int32_t n, const QMRect& pageRect,
                     const QMRect& a) {
    const QMPageMarkSource& src = c.source;
    if (!src.IsPagePresent(n + 1) || !c.settings.GetSceneBottomOfPage()) return;
    const int32_t q = src.GetPageStart(n + 1);
    // The scene ends with this page if the next one opens with a heading or with an element that
    // starts a new page.
    if (src.StartsNewPage(q) || src.FindSceneHeadingAt(q) == q) return;
    const std::string text = c.settings.GetSceneBottomText();
    if (text.empty()) return;
    // This mark takes the last line of the area, just above the footer, while "(MORE)" takes the
    // first, so a taller area can hold both.
    QMRect line(a.x, a.y + a.height - c.moreLineHeight, a.width, c.moreLineHeight);
    QMRect rect = Narrowed(line, src.GetElementParagraph(kSceneHeading));
    // The text is aligned to the right edge of the rectangle, so that edge is held within the
    // page.
    rect.width = std::min(rect.width, pageRect.x + pageRect.width - rect.x);
    src.FillBackground(g, rect);
    DrawAligned(g, text, src.GetMarkFontSpec("", c.follow), rect, kQMAlignRight);
}

}  // namespace

std::string ContinuedCueText(const std::string& name, const std::string& mark) {
    const size_t open = name.rfind('(');
    // Only the part from the last parenthesis on is compared: with the mark "(CONT'D)", "ANNA
    // (cont'd)" stays as it is and "ANNA (V.O.)" becomes "ANNA (V.O.) (CONT'D)".
    if (open != std::string::npos && Folded(Trimmed(name.substr(open))) == Folded(Trimmed(mark))) return name;
    return name + " " + mark;
}

std::string SceneTopMarkText(const std::string& mark, bool numbered, int32_t pagesIntoScene) {
    if (numbered && pagesIntoScene > 1) return mark + " (" + std::to_string(pagesIntoScene) + ")";
    return mark;
}

void DrawPageMarks(QMGraphics& graphics, const QMPageMarkContext& context, int32_t page, const QMRect& pageRect,
                   const QMPageAreas& areas, const QMRect& clip) {
    // The clip only selects areas; a mark whose area touches it is drawn whole.
    if (areas.sceneContinued.Intersects(clip)) DrawSceneTop(graphics, context, page, pageRect, areas.sceneContinued);
    if (areas.dialogueContinued.Intersects(clip)) DrawDialogueTop(graphics, context, page, areas.dialogueContinued);
    if (areas.bottomContinued.Intersects(clip)) {
        DrawDialogueBottom(graphics, context, page, areas.bottomContinued);
        DrawSceneBottom(graphics, context, page, pageRect, areas.bottomContinued);
    }
}
