/*
 * Gathers a scene's text and draws it for the outline and the index cards. The text helpers walk
 * the scene's paragraphs through ForEachParagraph, whose visitor decides when to stop, and turn
 * returns into spaces so that each result is a single run of text. QMDrawIndexCard works downwards
 * with a running top position: heading, rule, title, then the body in whatever whole lines remain.
 */
#include "QMSceneDrawing.h"

#include <algorithm>

#include "QMColor.h"
#include "QMElement.h"
#include "QMFontMetrics.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMPen.h"
#include "QMRegion.h"
#include "QMSPParagraph.h"
#include "QMScene.h"
#include "QMStyleWords.h"

namespace {

constexpr int32_t kActionTypeCode = 4;
constexpr int32_t kBold = 1;
// The text keeps this far (points) inside a card's edges.
constexpr int32_t kCardInset = 6;

// Only the letters a to z change; accented letters and all other bytes stay as they are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Summaries keep their paragraphs apart as returns: a card shows one text.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The visitor answers true to go on to the next paragraph and false to stop.
template <class Visit>
void ForEachParagraph(const QMScene& scene, Visit visit) {
    const QMGenericRange<int> range = scene.GetRange();
    for (QMSPParagraphIterator at = scene.BeginParagraphs(); !(at == scene.EndParagraphs()); ++at) {
        // The second test lets a scene with an empty range still show its first paragraph. For a
        // range from 120 to 120, the paragraph at 120 is visited and the next one beyond it ends
        // the walk.
        if (at->GetOffset() >= range.GetEnd() && at->GetOffset() != range.GetStart()) break;
        if (!visit(*at)) break;
    }
}

}  // namespace

int32_t QMSceneLineHeight(QMGraphics& graphics, const QMFontSpec& font) {
    const QMFontMetrics metrics = graphics.GetFontMetrics(font);
    return metrics.GetAscent() + metrics.GetDescent() + metrics.GetLeading() + 2;
}

QMFontSpec QMBoldFont(const QMFontSpec& font) {
    QMFontSpec bold = font;
    // Bold is added to the style bits already set, so the font's other styles remain.
    bold.SetStyle(font.GetStyle() | kBold);
    return bold;
}

std::string QMSceneHeadingLine(const QMScene& scene) {
    const std::string number = scene.GetSceneNumber();
    const std::string heading = scene.GetHeadingText();
    return number.empty() ? heading : number + "  " + heading;
}

std::string QMFirstActionLine(const QMScene& scene) {
    std::string line;
    ForEachParagraph(scene, [&](QMSPParagraph& paragraph) {
        if (paragraph.GetTypeCode() != kActionTypeCode) return true;
        const QMElement element = paragraph.GetElement();
        line = OneLine(paragraph.GetText());
        // Capitals are a property of the element's font and not of the stored text, so they are
        // applied here.
        if ((static_cast<uint32_t>(element.GetFontSpec().GetStyle()) & QMStyleBits::kAllCaps) != 0) line = Upper(line);
        // The first Action paragraph ends the search even when its text is empty.
        return false;
    });
    return line;
}

std::string QMSceneOpeningText(const QMScene& scene) {
    std::string text;
    bool heading = true;
    ForEachParagraph(scene, [&](QMSPParagraph& paragraph) {
        // The heading is recognised by its place alone: the first paragraph is skipped whatever
        // its type.
        if (heading) {
            heading = false;
            return true;
        }
        const std::string line = OneLine(paragraph.GetText());
        if (line.empty()) return true;
        if (!text.empty()) text += ' ';
        text += line;
        // The limit is tested after a paragraph is added, so the result can exceed 2000 bytes, but
        // no paragraph is cut in the middle.
        return text.size() < 2000;
    });
    return text;
}

void QMDrawIndexCard(QMGraphics& graphics, const QMScene& scene, const QMRect& card, const QMFontSpec& font,
                     bool frame, bool scriptText) {
    // A card 12 points or less in either direction has no room inside its insets, and nothing is
    // drawn for it, not even the white ground.
    if (card.width <= 2 * kCardInset || card.height <= 2 * kCardInset || !scene.IsValid()) return;
    graphics.FillRect(card, QMColor(0xFFFF, 0xFFFF, 0xFFFF));
    if (frame) graphics.DrawFrame(card, true);
    QMFontSpec plain = font;
    plain.SetTextColor(QMColor(0, 0, 0));
    plain.SetBackgroundColor(QMColor::WindowColor());
    const QMFontSpec bold = QMBoldFont(plain);
    // Measured in the plain font but used for the bold lines as well, so that all lines of the
    // card have one height.
    const int32_t line = QMSceneLineHeight(graphics, plain);
    const int32_t width = card.width - 2 * kCardInset;
    int32_t top = card.y + kCardInset;
    const int32_t bottom = card.y + card.height - kCardInset;

    const std::string heading = graphics.TruncateTextToWidth(QMSceneHeadingLine(scene), width, bold, false);
    graphics.DrawTextInRect(heading, QMRect(card.x + kCardInset, top, width, line), kQMTextAlignLeft, bold);
    top += line;
    graphics.DrawLine(QMPoint(card.x + kCardInset, top), QMPoint(card.x + card.width - kCardInset, top),
                      QMPen(QMColor(0x8080, 0x8080, 0x8080), 1));
    top += 2;
    // A scene without a title leaves no gap, as the body then starts in the title's place. A title
    // that lacks room for a full line is left off.
    if (const std::string title = OneLine(scene.GetTitle()); !title.empty() && top + line <= bottom) {
        graphics.DrawTextInRect(graphics.TruncateTextToWidth(title, width, bold, false),
                                QMRect(card.x + kCardInset, top, width, line), kQMTextAlignLeft, bold);
        top += line;
    }
    const std::string body = scriptText ? QMSceneOpeningText(scene) : OneLine(scene.GetSummary());
    if (body.empty() || top + line > bottom) return;
    // Whole lines only: what does not fit on the card is left off.
    const int32_t lines = (bottom - top) / line;
    const QMRect box(card.x + kCardInset, top, width, lines * line);
    // The body wraps to any length, so the clip cuts off whatever runs below the last whole line.
    graphics.SetClipRegion(QMRegion(box));
    graphics.DrawTextInRect(body, box, kQMTextAlignLeft, plain);
    // The box must not stay as the clip, or it would limit what is drawn next with the same
    // graphics.
    graphics.SetClipRegion(QMRegion());
}
