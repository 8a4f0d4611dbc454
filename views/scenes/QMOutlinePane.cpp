// The outline pane: one row a scene, with the fields the writer shows
// (title, summary, action).

#include <memory>
#include <string>

#include "QMCommandIDs.h"
#include "QMSceneListPane.h"
#include "QMScenePaneCommandFactory.h"

// Rows are taken to be equally high, so a row's top is its index times the measured height: at 40
// points, item 3 starts at 120.
QMSceneItem QMOutlinePane::GetItem(int32_t item) {
    return QMSceneItem(std::make_unique<QMOutlineRow>(item, GetItemRect(item).width, GetScript(), GetGraphics(),
                                                      GetPaneFont(), FlagsOf(item), fFields,
                                                      item * MeasureRowHeight(), 0));
}

// The row is placed at the origin for the caller's graphics. The height passed in is ignored, as
// QMOutlineRow takes only a width.
QMSceneItem QMOutlinePane::CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t) {
    return QMSceneItem(
        std::make_unique<QMOutlineRow>(item, width, GetScript(), graphics, GetPaneFont(), FlagsOf(item), fFields, 0, 0));
}

// The heading is tried before the title. An omitted scene's heading does not count as a hit, but
// its title still does.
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

// Maps a menu command to the field number that IsFieldShown(), ToggleField() and
// GetFieldMenuText() take. 0 means no field, and those methods answer it with false, no change and
// an empty text.
int32_t QMOutlinePane::FieldOfCommand(int32_t id) {
    switch (id) {
        case QMCommandIDs::kShowTitle: return 1;
        case QMCommandIDs::kShowSummary: return 2;
        case QMCommandIDs::kShowAction: return 3;
        default: return 0;
    }
}

bool QMOutlinePane::IsFieldShown(int32_t field) const {
    switch (field) {
        case 1: return fFields.title;
        case 2: return fFields.summary;
        case 3: return fFields.action;
        default: return false;
    }
}

// Flips one flag in a copy and hands the whole set to SetFields(). ItemsReloaded() must follow,
// not precede it, because the row height is measured with the fields now shown.
void QMOutlinePane::ToggleField(int32_t field) {
    QMOutlineFields fields = fFields;
    switch (field) {
        case 1: fields.title = !fields.title; break;
        case 2: fields.summary = !fields.summary; break;
        case 3: fields.action = !fields.action; break;
        default: return;
    }
    SetFields(fields);
    ItemsReloaded();
}

// The text names what the command will do, so a visible field reads "Hide". The empty first name
// lets field numbers from 1 index the array directly, and the ampersands mark the menu's access
// keys.
std::string QMOutlinePane::GetFieldMenuText(int32_t field) const {
    const char* const names[] = {"", "Scene Titl&e", "Su&mmary", "A&ction"};
    if (field < 1 || field > 3) return {};
    return std::string(IsFieldShown(field) ? "Hide " : "Show ") + names[field];
}

QMOutlinePane::QMOutlinePane(QMScript* script) : QMSceneListPane(script, 5) {
    SetCommandFactory(std::make_shared<QMOutlinePaneCommandFactory>());
}

// Measures a throwaway row for scene 0 with the current font and fields; nothing is stored, so a
// change to either shows at the next call.
int32_t QMOutlinePane::MeasureRowHeight() {
    QMOutlineRow row(0, 0, GetScript(), GetGraphics(), GetPaneFont(), QMSceneItemFlags{HasFocus(), false, false, false},
                     fFields, 0, 0);
    return row.GetRowHeight();
}
