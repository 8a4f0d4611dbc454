// The index card pane: the cards in a grid of as many columns as cards
// across, and Send to Script, which puts the selected cards' summaries
// into the script as action.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSceneListPane.h"
#include "QMSceneSummaries.h"
#include "QMScenePaneCommandFactory.h"
#include "QMScript.h"
#include "QMScriptUndoObjects.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kSendToScriptUndo = 16;
constexpr int32_t kActionType = 4;

}  // namespace

// Both edges are computed from the full width instead of adding up a rounded column width, so
// neighbouring cards meet exactly and the last one ends at clientWidth. With a width of 100 and 3
// columns the edges are 0, 33, 66 and 100, which makes the cards 33, 33 and 34 wide. A column
// count below 1 counts as 1.
QMRect QMCardGrid::ItemRect(int32_t item) const {
    const int32_t c = columns < 1 ? 1 : columns;
    const int32_t column = item % c;
    const int32_t x = column * clientWidth / c;
    return {x, (item / c) * RowHeight(), (column + 1) * clientWidth / c - x, RowHeight()};
}

// Gives -1 for a point outside the grid's left, top or right edge and for a cell past the last
// card. The row height test also keeps the division below from dividing by zero.
int32_t QMCardGrid::ItemAt(int32_t x, int32_t y, int32_t itemCount) const {
    if (RowHeight() <= 0 || x < 0 || y < 0 || x >= clientWidth) return -1;
    const int32_t item = (y / RowHeight()) * (columns < 1 ? 1 : columns) + x / std::max(1, ColumnWidth());
    return item < itemCount ? item : -1;
}

// Gives a gap between cards, from 0 to itemCount, so unlike ItemAt() it clamps points outside the
// grid and never answers -1.
int32_t QMCardGrid::DropIndexAt(int32_t x, int32_t y, int32_t itemCount) const {
    if (RowHeight() <= 0) return itemCount;
    const int32_t c = columns < 1 ? 1 : columns;
    const int32_t row = std::max(0, y / RowHeight());
    const int32_t width = std::max(1, ColumnWidth());
    // The nearer edge of the card under the point: its left half drops
    // before it, its right half after it.
    const int32_t column = std::clamp((x + width / 2) / width, 0, c);
    // With columns 100 wide, x = 130 gives (130 + 50) / 100 = 1, before card 1 of the row, and x =
    // 160 gives 2, after it. Column c is allowed: past the end of a row is the same index as
    // before the first card of the next row.
    return std::clamp(row * c + column, 0, itemCount);
}

QMIndexCardPane::QMIndexCardPane(QMScript* script, int32_t viewMode) : QMSceneListPane(script, viewMode) {
    SetCommandFactory(std::make_shared<QMIndexCardPaneCommandFactory>());
}

// One selected scene with a summary is enough; SendSummariesToScript() inserts nothing for the
// scenes without one.
bool QMIndexCardPane::CanSendSummariesToScript() const {
    if (ShowsScriptText() || IsReadOnly()) return false;
    const std::vector<QMScene> scenes = GetSelectedScenes();
    return std::any_of(scenes.begin(), scenes.end(), [](const QMScene& s) { return !s.GetSummary().empty(); });
}

void QMIndexCardPane::SendSummariesToScript() {
    QMScript* script = GetScript();
    if (!script || IsReadOnly()) return;
    std::vector<QMScene> scenes = GetSelectedScenes();
    // From the last scene up, so that lines added to one scene move no
    // scene still to come.
    std::sort(scenes.begin(), scenes.end(),
              [](const QMScene& a, const QMScene& b) { return a.GetHeadingOffset() > b.GetHeadingOffset(); });
    QMSPText& text = script->GetText();
    {
        // Groups the insertions for all scenes into one undo action. The inner block ends the
        // action once the scene list is refreshed and before the pane is redrawn.
        const QMUndoActionScope action(QMTxTextOf(text), kSendToScriptUndo);
        for (const QMScene& scene : scenes) {
            std::string summary = scene.GetSummary();
            // A return ends a paragraph in the script, so each line of the summary becomes a
            // paragraph of its own.
            std::replace(summary.begin(), summary.end(), '\n', '\r');
            int32_t d = scene.GetRange().GetEnd();
            size_t from = 0;
            // For "A\rBC", of size 4, the passes take "A" with from = 2 and then "BC" with from =
            // 5, which ends the loop. Blank lines are skipped and leave no empty paragraphs.
            while (from <= summary.size()) {
                const size_t end = std::min(summary.find('\r', from), summary.size());
                const std::string line = summary.substr(from, end - from);
                from = end + 1;
                if (line.empty()) continue;
                // Before the end of the text, the line goes in ahead of the paragraph at d and
                // brings its own closing return. At the end of the text the return must come first
                // to close the last paragraph, so the new one starts at d + 1 and that is where
                // the type is set.
                if (d < text.GetTextLength()) {
                    text.InsertText(line + "\r", QMRangeSpec(d, d));
                    script->SetElementTypeOnRange(kActionType, QMRangeSpec(d, d), QMKeepParentheses::kNo);
                } else {
                    text.InsertText("\r" + line, QMRangeSpec(d, d));
                    script->SetElementTypeOnRange(kActionType, QMRangeSpec(d + 1, d + 1), QMKeepParentheses::kNo);
                }
                // Both branches insert the line plus one return. A 7-character line added at the
                // end of a 50-character text moves d to 58, the new text length, so the next line
                // takes the same branch.
                d += static_cast<int32_t>(line.size()) + 1;
            }
        }
        script->RefreshSceneList();
    }
    Invalidate();
}

QMSceneItem QMIndexCardPane::GetItem(int32_t item) {
    return QMSceneItem(std::make_unique<QMIndexCard>(item, GetItemRect(item), GetScript(), GetGraphics(),
                                                     GetPaneFont(), FlagsOf(item), ShowsScriptText()));
}

// Unlike GetItem(), which uses the pane's graphics and the card's place in the grid, this builds
// the card at the origin at the caller's size and for the caller's graphics.
QMSceneItem QMIndexCardPane::CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t height) {
    return QMSceneItem(std::make_unique<QMIndexCard>(item, QMRect(0, 0, width, height), GetScript(), graphics,
                                                     GetPaneFont(), FlagsOf(item), ShowsScriptText()));
}

// The body answers only while it shows the summary, not script text, and the heading only for a
// scene that is not omitted.
QMSceneField QMIndexCardPane::HitTest(int32_t item, int32_t x, int32_t y) {
    if (item < 0 || item >= ItemCount()) return QMSceneField::kNone;
    QMSceneItem card = GetItem(item);
    if (QMRectHolds(card.GetBodyRect(), x, y) && !ShowsScriptText()) return QMSceneField::kSummary;
    if (QMRectHolds(card.GetHeadingTextRect(), x, y) && !GetScene(item).IsOmitted()) return QMSceneField::kHeading;
    return QMSceneField::kNone;
}
