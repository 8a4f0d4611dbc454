#include "QMSceneListPane.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMColor.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSceneCopyScrap.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMScriptCmdHandler.h"
#include "QMScriptUndoObjects.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

// Tells the document (and every view of the script) that a scene's
// properties changed: the document counts itself modified.
void PostScenePropertiesChanged(QMScript& script, const QMScene& scene) {
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessageWithInfo("scene properties changed", std::to_string(scene.GetHeadingOffset()), &script);
}

const QMFontSpec kDefaultPaneFont("Verdana", 11, 0, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);

}  // namespace

QMSceneListPane::QMSceneListPane(QMScript* script, int32_t viewMode)
    : fFont(kDefaultPaneFont), fViewMode(viewMode), fScript(script) {}

void QMSceneListPane::SetViewMode(int32_t mode) {
    fViewMode = mode;
    Invalidate();
}

int32_t QMSceneListPane::ItemCount() const { return fScript ? fScript->GetSceneCount() : 0; }

QMScene QMSceneListPane::GetScene(int32_t item) const { return fScript ? fScript->GetScene(item) : QMScene(); }

void QMSceneListPane::UsePaneFont(const QMFontSpec& font) {
    fFont = font;
    Invalidate();
}

bool QMSceneListPane::IsItemSelected(int32_t item) const {
    return std::find(fSelection.begin(), fSelection.end(), item) != fSelection.end();
}

void QMSceneListPane::SelectOnly(int32_t item) {
    fSelection.clear();
    if (item >= 0) fSelection.push_back(item);
    Invalidate();
}

void QMSceneListPane::ExtendSelection(int32_t item) {
    if (fSelection.empty()) {
        SelectOnly(item);
        return;
    }
    SelectItemRange(fSelection.front(), item);
}

void QMSceneListPane::ToggleItem(int32_t item) {
    const auto found = std::find(fSelection.begin(), fSelection.end(), item);
    if (found != fSelection.end())
        fSelection.erase(found);
    else if (item >= 0)
        fSelection.push_back(item);
    Invalidate();
}

void QMSceneListPane::SelectItemRange(int32_t first, int32_t last) {
    fSelection.clear();
    const int32_t step = first <= last ? 1 : -1;
    for (int32_t i = first;; i += step) {
        fSelection.push_back(i);
        if (i == last) break;
    }
    Invalidate();
}

void QMSceneListPane::ClearSelection() {
    fSelection.clear();
    Invalidate();
}

std::vector<QMScene> QMSceneListPane::GetSelectedScenes() const {
    std::vector<QMScene> scenes;
    for (int32_t item : fSelection)
        if (item < ItemCount()) scenes.push_back(GetScene(item));
    return scenes;
}

void QMSceneListPane::ReloadItems() {
    const int32_t count = ItemCount();
    std::erase_if(fSelection, [count](int32_t item) { return item >= count; });
    Invalidate();
}

void QMSceneListPane::SelectScenesOfTextSelection() {
    if (!fScript) return;
    fSelection.clear();
    const std::vector<QMScene> scenes = fScript->CollectScenes(QMProgramRangeSpecs::Selection());
    if (!scenes.empty()) {
        const int32_t first = fScript->FindScene(scenes.front());
        const int32_t last = fScript->FindScene(scenes.back());
        if (first < ItemCount() && last < ItemCount()) {
            SelectItemRange(first, last);
            return;
        }
    }
    Invalidate();
}

void QMSceneListPane::ShowCurrentSceneInScript() {
    const QMScene scene = GetScene(GetCurrentItem());
    if (!scene.IsValid()) return;
    const QMGenericRange<int> range = scene.GetRange();
    QMTxTextOf(fScript->GetText()).SetSelection(QMRangeSpec(range.GetStart(), range.GetEnd()), QMRedraw::kYes);
}

bool QMSceneListPane::IsReadOnly() const { return !fScript || QMTxTextOf(fScript->GetText()).IsReadOnly(); }

std::string QMSceneListPane::GetStoredText(int32_t item, QMSceneField field) const {
    const QMScene scene = GetScene(item);
    switch (field) {
        case QMSceneField::kHeading: return scene.GetHeadingText();
        case QMSceneField::kSummary: return scene.GetSummary();
        case QMSceneField::kTitle: return scene.GetTitle();
        default: return {};
    }
}

bool QMSceneListPane::CommitText(int32_t item, QMSceneField field, const std::string& typed) {
    const QMScene scene = GetScene(item);
    if (!scene.IsValid() || IsReadOnly()) return false;
    std::string text = typed;
    if (field == QMSceneField::kHeading)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (text == GetStoredText(item, field)) return false;
    switch (field) {
        case QMSceneField::kHeading: {
            const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), QMSceneUndoIDs::kHeadingText);
            scene.SetHeadingText(text);
            fScript->RefreshSceneList();
            break;
        }
        case QMSceneField::kSummary: {
            QMScriptRecordUndoable records(*fScript);
            const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneSummary);
            records.PrepareUndo(QMScriptUndoIDs::kSceneSummary, {item, 0});
            scene.SetSummary(text);
            break;
        }
        case QMSceneField::kTitle: {
            QMScriptRecordUndoable records(*fScript);
            const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneTitle);
            for (int32_t selected : fSelection) records.PrepareUndo(QMScriptUndoIDs::kSceneTitle, {selected, 0});
            if (!IsItemSelected(item)) records.PrepareUndo(QMScriptUndoIDs::kSceneTitle, {item, 0});
            scene.SetTitle(text);
            fScript->RefreshSceneList();
            break;
        }
        default: return false;
    }
    PostScenePropertiesChanged(*fScript, scene);
    Invalidate();
    return true;
}

void QMSceneListPane::SetSelectedColor(int32_t colorIndex) {
    if (!fScript) return;
    QMScriptRecordUndoable records(*fScript);
    {
        const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneColor);
        for (int32_t item : fSelection) {
            if (item >= ItemCount()) continue;
            records.PrepareUndo(QMScriptUndoIDs::kSceneColor, {item, 0});
            GetScene(item).SetColorValue(colorIndex);
        }
    }
    PostScenePropertiesChanged(*fScript, GetScene(GetCurrentItem()));
    Invalidate();
}

bool QMSceneListPane::IsCommandEnabled(int32_t id, bool& known) const {
    namespace ids = QMScenePaneCommands;
    known = true;
    const bool hasText = !fSelection.empty() && ItemCount() > 0 && [&] {
        const QMGenericRange<int> range = GetScene(fSelection.front()).GetRange();
        return range.GetEnd() > range.GetStart();
    }();
    switch (id) {
        case ids::kCopy: return hasText;
        case ids::kCut:
        case ids::kClear: return hasText && !IsReadOnly();
        case ids::kPaste: return !IsReadOnly() && IsFormatOnClipboard(QMClipboardFormats::Scenes());
        case ids::kSelectAll: return ItemCount() > 0 && !IsReadOnly();
        default:
            if (id >= ids::kFirstColor && id <= ids::kLastColor) return true;
            known = false;
            return false;
    }
}

bool QMSceneListPane::DoCommand(int32_t id) {
    namespace ids = QMScenePaneCommands;
    bool known = false;
    const bool enabled = IsCommandEnabled(id, known);
    if (!known) return false;
    if (!enabled || !fScript) return true;
    QMScriptCmdHandler handler(*fScript);
    switch (id) {
        case ids::kCopy: handler.CopyScenes(GetSelectedScenes()); return true;
        case ids::kCut:
        case ids::kClear: {
            const int32_t lowest = *std::min_element(fSelection.begin(), fSelection.end());
            if (id == ids::kCut)
                handler.CutScenes(GetSelectedScenes());
            else
                handler.DeleteScenes(GetSelectedScenes());
            fScript->RefreshSceneList();
            const int32_t count = ItemCount();
            fSelection.clear();
            if (count > 0) fSelection.push_back(std::min(lowest, count - 1));
            Invalidate();
            return true;
        }
        case ids::kPaste: Paste(); return true;
        case ids::kSelectAll: SelectItemRange(0, ItemCount() - 1); return true;
        default: SetSelectedColor(id - ids::kFirstColor); return true;
    }
}

void QMSceneListPane::Paste() {
    QMSceneCopyScrap scrap;
    if (!scrap.ReadFromClipboard() || scrap.GetSceneCount() == 0) return;
    const int32_t current = GetCurrentItem();
    const int32_t target = ItemCount() == 0 ? 0 : (current < 0 ? ItemCount() : current + 1);
    {
        const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), 1005);
        scrap.PasteAtScene(*fScript, target);
    }
    const int32_t count = scrap.GetSceneCount();
    SelectItemRange(target, std::min(target + count, ItemCount()) - 1);
}

bool QMSceneListPane::CanDrop(const QMSceneCopyScrap& scrap, int32_t target) const {
    return fScript && !IsReadOnly() && scrap.CanPasteAt(*fScript, ItemCount(), target);
}

bool QMSceneListPane::DropScenes(QMSceneCopyScrap& scrap, int32_t target) {
    if (fScript) fScript->RebuildSceneListIfStale();
    if (!CanDrop(scrap, target)) return false;
    const std::set<int32_t> numbers = scrap.GetSceneNumbers();
    const int32_t moved = static_cast<int32_t>(numbers.size());
    int32_t first = target;
    {
        const QMUndoActionScope action(QMTxTextOf(fScript->GetText()), QMSceneUndoIDs::kDroppedScenes);
        if (scrap.IsFromScript(*fScript)) {
            // A move: the scenes leave their places first (the scrap holds
            // their text), then go in before the target, which moved up by
            // the scenes that stood before it.
            std::vector<QMScene> originals;
            for (int32_t number : numbers) originals.push_back(GetScene(number));
            fScript->DeleteScenes(originals);
            fScript->RefreshSceneList();
            first = target - static_cast<int32_t>(std::count_if(numbers.begin(), numbers.end(),
                                                                [target](int32_t n) { return n < target; }));
        }
        scrap.PasteAtScene(*fScript, std::min(first, ItemCount()));
    }
    SelectItemRange(first, std::min(first + moved, ItemCount()) - 1);
    return true;
}

QMSceneItemFlags QMSceneListPane::FlagsOf(int32_t item) const {
    return QMSceneItemFlags{HasFocus(), IsItemSelected(item), item == GetCurrentItem(), false};
}

QMRect QMCardGrid::ItemRect(int32_t item) const {
    const int32_t c = columns < 1 ? 1 : columns;
    const int32_t column = item % c;
    const int32_t x = column * clientWidth / c;
    return {x, (item / c) * RowHeight(), (column + 1) * clientWidth / c - x, RowHeight()};
}

int32_t QMCardGrid::ItemAt(int32_t x, int32_t y, int32_t itemCount) const {
    if (RowHeight() <= 0 || x < 0 || y < 0 || x >= clientWidth) return -1;
    const int32_t item = (y / RowHeight()) * (columns < 1 ? 1 : columns) + x / std::max(1, ColumnWidth());
    return item < itemCount ? item : -1;
}

int32_t QMCardGrid::DropIndexAt(int32_t x, int32_t y, int32_t itemCount) const {
    if (RowHeight() <= 0) return itemCount;
    const int32_t c = columns < 1 ? 1 : columns;
    const int32_t row = std::max(0, y / RowHeight());
    const int32_t width = std::max(1, ColumnWidth());
    // The nearer edge of the card under the point: its left half drops
    // before it, its right half after it.
    const int32_t column = std::clamp((x + width / 2) / width, 0, c);
    return std::clamp(row * c + column, 0, itemCount);
}

QMSceneItem QMIndexCardPane::GetItem(int32_t item) {
    return QMSceneItem(std::make_unique<QMIndexCard>(item, GetItemRect(item), GetScript(), GetGraphics(),
                                                     GetPaneFont(), FlagsOf(item), ShowsScriptText()));
}

QMSceneItem QMIndexCardPane::CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t height) {
    return QMSceneItem(std::make_unique<QMIndexCard>(item, QMRect(0, 0, width, height), GetScript(), graphics,
                                                     GetPaneFont(), FlagsOf(item), ShowsScriptText()));
}

QMSceneField QMIndexCardPane::HitTest(int32_t item, int32_t x, int32_t y) {
    if (item < 0 || item >= ItemCount()) return QMSceneField::kNone;
    QMSceneItem card = GetItem(item);
    if (QMRectHolds(card.GetBodyRect(), x, y) && !ShowsScriptText()) return QMSceneField::kSummary;
    if (QMRectHolds(card.GetHeadingTextRect(), x, y) && !GetScene(item).IsOmitted()) return QMSceneField::kHeading;
    return QMSceneField::kNone;
}

QMSceneItem QMOutlinePane::GetItem(int32_t item) {
    return QMSceneItem(std::make_unique<QMOutlineRow>(item, GetItemRect(item).width, GetScript(), GetGraphics(),
                                                      GetPaneFont(), FlagsOf(item), fFields,
                                                      item * MeasureRowHeight(), 0));
}

QMSceneItem QMOutlinePane::CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t) {
    return QMSceneItem(
        std::make_unique<QMOutlineRow>(item, width, GetScript(), graphics, GetPaneFont(), FlagsOf(item), fFields, 0, 0));
}

QMSceneField QMOutlinePane::HitTest(int32_t item, int32_t x, int32_t y) {
    if (item < 0 || item >= ItemCount()) return QMSceneField::kNone;
    QMSceneItem row = GetItem(item);
    if (QMRectHolds(row.GetHeadingTextRect(), x, y) && !GetScene(item).IsOmitted()) return QMSceneField::kHeading;
    if (QMRectHolds(row.GetTitleRect(), x, y)) return QMSceneField::kTitle;
    return QMSceneField::kNone;
}

void QMOutlinePane::SetFields(const QMOutlineFields& fields) {
    fFields = fields;
    Invalidate();
}

int32_t QMOutlinePane::MeasureRowHeight() {
    QMOutlineRow row(0, 0, GetScript(), GetGraphics(), GetPaneFont(), QMSceneItemFlags{HasFocus(), false, false, false},
                     fFields, 0, 0);
    return row.GetRowHeight();
}
