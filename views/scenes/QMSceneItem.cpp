/*
 * Lays out and paints a single scene, either as an index card or as an outline row. Nothing is
 * stored as geometry: every rectangle is worked out on request from GetBounds, so the parts
 * painted and the rectangles handed to callers agree. The base derives the heading line from the
 * bounds, splits it into number, heading text and page label, and places the body below it. A card
 * is given its bounds, while a row works out its own height from the fields it shows. Draw runs
 * the shared steps and leaves the body and separator to the subclass.
 */
#include "QMSceneItem.h"

#include <algorithm>
#include <cctype>

#include "QMBrush.h"
#include "QMElement.h"
#include "QMFontMetrics.h"
#include "QMPen.h"
#include "QMSPParagraph.h"
#include "QMScript.h"

namespace {

constexpr int32_t kBold = 1;
constexpr int32_t kItalic = 2;
constexpr int32_t kAllCaps = 0x8000;
constexpr int32_t kSceneHeadingType = 3;
constexpr int32_t kActionType = 4;

// Spreads an 8-bit channel over the 16-bit range of QMColor: 255 * 257 = 65535 and 128 * 257 =
// 32896. The two dark colours below are given in 16-bit values directly.
constexpr QMColor Rgb(int r, int g, int b) { return QMColor(r * 257, g * 257, b * 257); }
const QMColor kGrey = Rgb(128, 128, 128);
const QMColor kWhite = Rgb(255, 255, 255);
const QMColor kDarkBlue(0, 0, 40000);
const QMColor kDarkRed(40000, 0, 0);

QMFontSpec Derived(const QMFontSpec& font, int32_t style, const QMColor& color) {
    QMFontSpec derived = font;
    derived.SetStyle(style);
    derived.SetTextColor(color);
    return derived;
}

std::string Upper(std::string text) {
    // Works byte by byte, so the text keeps its length. The unsigned char parameter matters
    // because std::toupper is undefined for negative values, which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A paragraph's text as its element shows it: in capitals when the
// element's font has the all-capitals bit.
std::string ShownText(const QMSPParagraph& paragraph) {
    const QMElement element = paragraph.GetElement();
    std::string text = paragraph.GetText();
    // Drops one closing paragraph mark so that it is neither drawn nor measured as a further line.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return element.GetFontSpec().HasStyles(kAllCaps) ? Upper(text) : text;
}

}  // namespace

// Right and bottom are exclusive: from Left 10 to Right 15 the x values 10 to 14 are inside. Two
// rectangles that share an edge therefore never both hold a point on it, and one of no width holds
// none.
bool QMRectHolds(const QMRect& rect, int32_t x, int32_t y) {
    return x >= rect.Left() && x < rect.Right() && y >= rect.Top() && y < rect.Bottom();
}

QMSceneItemImp::QMSceneItemImp(int32_t index, QMScript* script, const QMGraphics& graphics, const QMFontSpec& font,
                               const QMSceneItemFlags& flags)
    : fCurrent(flags.current),
      fFont(font),
      fPaneHasFocus(flags.paneHasFocus),
      fSelected(flags.selected),
      fGraphics(graphics),
      fScript(script),
      fIndex(index),
      fHighlight(flags.highlight) {}

// Without a script this is a default QMScene, which is why GetFillColor and the paragraph loops
// ask IsValid before they use it.
QMScene QMSceneItemImp::GetScene() const { return fScript ? fScript->GetScene(fIndex) : QMScene(); }

QMFontSpec QMSceneItemImp::HeadingFont(bool placeholder) const {
    return placeholder ? Derived(fFont, kBold | kItalic, kGrey) : Derived(fFont, kAllCaps | kBold, kDarkBlue);
}
QMFontSpec QMSceneItemImp::TitleFont(bool placeholder) const {
    return placeholder ? Derived(fFont, kBold | kItalic, kGrey) : Derived(fFont, kBold, fFont.GetTextColor());
}
QMFontSpec QMSceneItemImp::BodyFont(bool placeholder) const {
    return placeholder ? Derived(fFont, kItalic, kGrey) : fFont;
}
QMFontSpec QMSceneItemImp::SceneNumberFont() const { return Derived(fFont, kBold, kDarkRed); }
QMFontSpec QMSceneItemImp::PageLabelFont() const { return Derived(fFont, kBold, kDarkBlue); }

int32_t QMSceneItemImp::LineHeight(const QMFontSpec& font) {
    const QMFontMetrics metrics = fGraphics.GetFontMetrics(font);
    return metrics.GetAscent() + metrics.GetDescent() + metrics.GetLeading();
}

// Always measured with the real heading font, even when the grey placeholder is drawn, so an
// item's layout does not shift when it becomes the current one.
int32_t QMSceneItemImp::GetHeadingLineHeight() { return LineHeight(HeadingFont(false)) + 2; }

QMRect QMSceneItemImp::GetHeadingRect() {
    const QMRect b = GetBounds();
    // For a card with bounds (0, 0, 300, 200) and inset 12 this gives x 15, y 15 and width 273:
    // the line ends at 288, 12 short of the right edge.
    return {b.x + 15, b.y + GetTopInset() + 3, b.width - 27, GetHeadingLineHeight()};
}

QMRect QMSceneItemImp::GetBodyRect() {
    const QMRect b = GetBounds();
    // The body starts 6 below the heading line and ends 12 above the bottom edge. With bounds (0,
    // 0, 300, 200), inset 12 and a heading line of 18, top is 39 and the height 149. In very low
    // bounds the height turns negative, so a drawer has to test it.
    const int32_t top = b.y + GetTopInset() + 9 + GetHeadingLineHeight();
    return {b.x + 15, top, b.width - 27, b.y + b.height - 12 - top};
}

std::string QMSceneItemImp::SceneNumberLabel() const {
    const std::string number = GetScene().GetSceneNumber();
    // The two spaces belong to the label that GetSceneNumberRect measures, and the heading text
    // starts where that rectangle ends. A scene without a number gives up no width.
    return number.empty() ? std::string() : number + "  ";
}

std::string QMSceneItemImp::PageLabel() const { return "p." + GetScene().GetPage(); }

QMRect QMSceneItemImp::GetSceneNumberRect() {
    const QMRect h = GetHeadingRect();
    const std::string label = SceneNumberLabel();
    const int32_t width = label.empty() ? 0 : fGraphics.MeasureText(label, SceneNumberFont()).x;
    return {h.x, h.y, width, h.height};
}

QMRect QMSceneItemImp::GetPageLabelRect() {
    const QMRect h = GetHeadingRect();
    const int32_t width = fGraphics.MeasureText(PageLabel(), PageLabelFont()).x + 5;
    // Placed from the right end of the heading line, with 5 units of slack in the width.
    return {h.x + h.width - width, h.y, width, h.height};
}

QMRect QMSceneItemImp::GetHeadingTextRect() {
    const QMRect number = GetSceneNumberRect();
    const QMRect page = GetPageLabelRect();
    const int32_t left = number.x + number.width;
    // The heading gets what the number and the page label leave between them. If they overlap, say
    // the number ends at 60 and the label starts at 50, the width is 0 and not -10.
    return {left, number.y, std::max(0, page.x - left), number.height};
}

QMColor QMSceneItemImp::GetFillColor() const {
    // An invalid scene takes the same marker colour that the first row of the table turns into
    // white.
    const QMColor color = GetScene().IsValid() ? GetScene().GetNamedColor().GetColor() : QMColor(-1, -1, -1);
    struct Tint {
        QMColor scene;
        QMColor fill;
    };
    static const Tint kTints[] = {
        {QMColor(-1, -1, -1), Rgb(255, 255, 255)}, {Rgb(255, 0, 0), Rgb(251, 193, 193)},
        {Rgb(0, 255, 0), Rgb(192, 239, 189)},      {Rgb(0, 0, 255), Rgb(183, 223, 253)},
        {Rgb(255, 255, 0), Rgb(255, 249, 184)},    {Rgb(255, 200, 0), Rgb(255, 216, 191)},
        {Rgb(255, 0, 255), Rgb(208, 188, 236)},    {Rgb(128, 128, 128), Rgb(211, 211, 211)},
    };
    // Only an exact match gets its pale tint; a colour that is not in the table is used for the
    // fill unchanged.
    for (const Tint& tint : kTints)
        if (tint.scene == color) return tint.fill;
    return color;
}

// Paints filled rectangles over one another, each smaller than the last, so what stays visible of
// the band is the frame. For bounds (0, 0, 100, 50) the band is (1, 1, 99, 49). Unselected, the
// fill is (3, 3, 95, 45) and the band shows 2 wide; selected, it is (5, 5, 91, 41) and shows 4
// wide.
void QMSceneItemImp::DrawFrame() {
    const QMRect b = GetBounds();
    fGraphics.DrawRect(b, QMPen(kWhite, 0), QMBrush(kWhite, 0));
    // A selected item in a pane without focus keeps the wide band but has it in grey.
    const QMColor band = fSelected && fPaneHasFocus ? Rgb(38, 38, 38) : kGrey;
    const QMRect inner(b.x + 1, b.y + 1, b.width - 1, b.height - 1);
    fGraphics.DrawRect(inner, QMPen(band, 0), QMBrush(band, 0));
    const int32_t s = fSelected ? 2 : 1;
    const QMRect fill(inner.x + 2 * s, inner.y + 2 * s, inner.width - 4 * s, inner.height - 4 * s);
    // Lies 2 outside the fill, so the fill painted afterwards does not cover it. On an unselected
    // item it falls exactly on the band's outer edge.
    if (fHighlight)
        fGraphics.DrawRect(QMRect(fill.x - 2, fill.y - 2, fill.width + 4, fill.height + 4), QMPen(Rgb(0, 0, 0), 0),
                           kQMHollowBrush);
    const QMColor color = GetFillColor();
    fGraphics.DrawRect(fill, QMPen(color, 0), QMBrush(color, 0));
}

void QMSceneItemImp::DrawSceneNumber() {
    const std::string label = SceneNumberLabel();
    if (!label.empty()) fGraphics.DrawTextInRect(label, GetSceneNumberRect(), 0, SceneNumberFont());
}

void QMSceneItemImp::DrawPageLabel() { fGraphics.DrawTextInRect(PageLabel(), GetPageLabelRect(), 0, PageLabelFont()); }

void QMSceneItemImp::DrawHeading() {
    const QMRect rect = GetHeadingTextRect();
    const std::string cut =
        fGraphics.TruncateTextToWidth(GetScene().GetHeadingText(), rect.width, HeadingFont(false), false);
    // The test is on the text after cutting, so the current item shows the placeholder whenever
    // nothing is left to draw.
    if (fCurrent && cut.empty())
        fGraphics.DrawTextInRect("Add Scene Heading", rect, 0, HeadingFont(true));
    else
        fGraphics.DrawTextInRect(cut, rect, 0, HeadingFont(false));
}

void QMSceneItemImp::DrawTitle() {
    const QMRect rect = GetTitleRect();
    const std::string cut = fGraphics.TruncateTextToWidth(GetScene().GetTitle(), rect.width, TitleFont(false), false);
    if (fCurrent && cut.empty())
        fGraphics.DrawTextInRect("Add Scene Title", rect, 0, TitleFont(true));
    else
        fGraphics.DrawTextInRect(cut, rect, 0, TitleFont(false));
}

void QMSceneItemImp::DrawSummary() {
    // Unlike heading and title, the summary is not cut to a width but handed over whole with its
    // rectangle.
    const std::string summary = GetScene().GetSummary();
    if (fCurrent && summary.empty())
        fGraphics.DrawTextInRect(GetSummaryPlaceholder(), GetSummaryRect(), 0, BodyFont(true));
    else
        fGraphics.DrawTextInRect(summary, GetSummaryRect(), 0, BodyFont(false));
}

void QMSceneItemImp::Draw() {
    // Has to come first: its filled rectangles cover the whole item and would hide anything drawn
    // before them.
    DrawFrame();
    DrawSceneNumber();
    DrawPageLabel();
    DrawHeading();
    DrawBody();
    DrawSeparator();
}

QMIndexCard::QMIndexCard(int32_t index, const QMRect& bounds, QMScript* script, const QMGraphics& graphics,
                         const QMFontSpec& font, const QMSceneItemFlags& flags, bool showScriptText)
    : QMSceneItemImp(index, script, graphics, font, flags), fBounds(bounds), fShowScriptText(showScriptText) {}

QMRect QMIndexCard::GetSummaryRect() {
    const QMRect body = GetBodyRect();
    // A margin of 3 on each side keeps the text off the outline that DrawBody puts around the
    // body.
    return {body.x + 3, body.y + 3, body.width - 6, body.height - 6};
}

void QMIndexCard::DrawBody() {
    const QMRect body = GetBodyRect();
    // A card too low for one line of text, plus 2, gets neither text nor outline.
    if (body.height < LineHeight(fFont) + 2) return;
    const QMRect inner = GetSummaryRect();
    if (inner.height != 0) {
        if (fShowScriptText)
            DrawScriptText(inner);
        else
            DrawSummary();
    }
    fGraphics.DrawRect(body, QMPen(kGrey, 0), kQMHollowBrush);
}

void QMIndexCard::DrawSeparator() {
    const QMRect h = GetHeadingRect();
    // The line runs along the bottom of the heading, 6 above the top of the body.
    const int32_t y = h.y + h.height;
    fGraphics.DrawLine(QMPoint(h.x, y), QMPoint(h.x + h.width, y), QMPen(Rgb(255, 0, 0), 0));
}

// Stacks the scene's paragraphs from the top of the rectangle, moving y down by each one's wrapped
// height plus a gap.
void QMIndexCard::DrawScriptText(const QMRect& r) {
    const QMScene scene = GetScene();
    if (!scene.IsValid()) return;
    const QMFontSpec gapFont("Courier Prime", 12, 0, fFont.GetTextColor(), fFont.GetBackgroundColor(), 0, 0);
    // Half a line of a fixed font, so the space between paragraphs stays the same whatever font
    // the pane uses.
    const int32_t gap = LineHeight(gapFont) / 2;
    const QMFontSpec body = BodyFont(false);
    int32_t y = r.y;
    for (auto i = scene.BeginParagraphs(); i != scene.EndParagraphs(); ++i) {
        // Paragraphs that would start below the rectangle are not measured at all, which ends the
        // work early in a long scene.
        if (r.y + r.height < y) break;
        // The heading already stands in the card's heading line; skipping it leaves y where it
        // was.
        if (i->GetTypeCode() == kSceneHeadingType) continue;
        const std::string text = ShownText(*i);
        const QMRect place(r.x, y, r.width, r.y + r.height - y);
        fGraphics.DrawTextInRect(text, place, 0, body);
        // Measured with the same text, font and width as it was drawn with; otherwise the next
        // paragraph would overlap this one or leave a hole.
        y += fGraphics.MeasureWrappedText(text, body, QMRect(0, 0, r.width, 0)).y + gap;
    }
}

// The highlight flag is passed on as false whatever the maker asked for, so a row never gets the
// black frame.
QMOutlineRow::QMOutlineRow(int32_t index, int32_t width, QMScript* script, const QMGraphics& graphics,
                           const QMFontSpec& font, const QMSceneItemFlags& flags, const QMOutlineFields& fields,
                           int32_t top, int32_t left)
    : QMSceneItemImp(index, script, graphics, font, QMSceneItemFlags{flags.paneHasFocus, flags.selected, flags.current,
                                                                     false}),
      fFields(fields),
      fWidth(width),
      fTop(top),
      fLeft(left) {}

// The fields stand directly under each other in the order action, title, summary. A hidden field
// has height 0.
QMRect QMOutlineRow::GetActionRect() {
    const QMRect h = GetHeadingRect();
    return {h.x, h.y + h.height, h.width, FieldHeight(fFields.action, BodyFont(false))};
}

QMRect QMOutlineRow::GetTitleRect() {
    const QMRect above = fFields.action ? GetActionRect() : GetHeadingRect();
    return {above.x, above.y + above.height, above.width, FieldHeight(fFields.title, TitleFont(false))};
}

QMRect QMOutlineRow::GetSummaryRect() {
    // Hangs below the nearest field that is shown, and below the heading line when neither title
    // nor action is.
    const QMRect above = fFields.title ? GetTitleRect() : fFields.action ? GetActionRect() : GetHeadingRect();
    return {above.x, above.y + above.height, above.width, FieldHeight(fFields.summary, BodyFont(false))};
}

QMRect QMOutlineRow::GetBounds() {
    const QMFontSpec body = BodyFont(false);
    // Must not be built from GetHeadingRect or a field rectangle, since these call GetBounds and
    // would recurse without end. The 12 is 6 above the heading line and 6 below the last field: a
    // heading line of 18 with two fields of 18 makes a row of 66.
    const int32_t height = GetHeadingLineHeight() + 12 + FieldHeight(fFields.title, TitleFont(false)) +
                           FieldHeight(fFields.summary, body) + FieldHeight(fFields.action, body);
    return {fLeft, fTop, fWidth, height};
}

void QMOutlineRow::DrawBody() {
    if (fFields.title) DrawTitle();
    if (fFields.summary) DrawSummary();
    if (fFields.action) DrawAction();
}

std::string QMOutlineRow::GetActionText() const {
    const QMScene scene = GetScene();
    if (!scene.IsValid()) return {};
    for (auto i = scene.BeginParagraphs(); i != scene.EndParagraphs(); ++i)
        if (i->GetTypeCode() == kActionType) return ShownText(*i);
    return {};
}

// Has no placeholder, not even in the current item: a scene without an action paragraph leaves the
// line blank.
void QMOutlineRow::DrawAction() { fGraphics.DrawTextInRect(GetActionText(), GetActionRect(), 0, BodyFont(false)); }
