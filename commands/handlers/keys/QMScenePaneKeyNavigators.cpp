/*
 * Moves the selection or the scroll position of a scene pane in answer to a caret key. The factory
 * function at the end picks a navigator by key code, and the navigator reads the modifiers and the
 * pane's layout when it runs. Items are numbered row by row, so a step of one column count is a
 * step of one row. The preference for word-processor keys changes what Control, Home, End and the
 * page keys do.
 */
#include "QMScenePaneKeyNavigators.h"

#include <algorithm>

#include "QMAppPrefs.h"
#include "QMKeyHandlerFactory.h"
#include "QMPreferencesFactory.h"
#include "QMScenePane.h"

namespace {

namespace Keys = QMKeyCodes;

// Without the program's settings (a bare core) the keys act as in a word
// processor, the preference's default.
bool MimicsWordProcessor() {
    // The factory is tested first so that the preference is not read when there are no settings.
    return !QMPreferencesFactory::Instance() || QMAppPrefs::GetNavigationKeysMimicWord();
}

// With nothing selected there is no row: its edges are -1, and no index
// below -1 reaches the pane.
int32_t RowStart(int32_t item, int32_t columns) { return item < 0 ? -1 : item / columns * columns; }
int32_t RowEnd(int32_t item, int32_t columns, int32_t count) {
    // The last row may be short, hence the limit: with 4 columns and 10 items, item 9 has its row
    // start at 8 and its end at 9, not 11.
    return item < 0 ? -1 : std::min(RowStart(item, columns) + columns - 1, count - 1);
}

// Common ground of the navigators: the pane, the event and the preference, which is read once when
// the handler is made. The pane is held by reference and must outlive the handler.
class ScenePaneNavigator : public QMKeyHandler {
public:
    ScenePaneNavigator(QMScenePane& pane, const QMKeyEvent& event)
        : fPane(pane), fEvent(event), fMimic(MimicsWordProcessor()) {}

protected:
    int32_t Current() const { return fPane.GetFirstSelectedItem(); }
    // Kept at 1 or more because RowStart divides by it.
    int32_t Columns() const { return std::max(1, fPane.GetColumnCount()); }
    int32_t Count() const { return fPane.GetItemCount(); }
    bool Ctrl() const { return fEvent.IsControlDown(); }
    bool Shift() const { return fEvent.IsShiftDown(); }
    void SelectOrExtend(int32_t item) {
        if (Shift()) fPane.ExtendSelectionTo(item);
        else fPane.Select(item);
    }

    QMScenePane& fPane;
    QMKeyEvent fEvent;
    bool fMimic;
};

// Up and Down, keeping the column. With 10 items in 4 columns, Down from 5 goes to 9. From 7 there
// is no item below, so the selection stays, unless Shift is held and extends it to the last item,
// 9.
class RowNavigator : public ScenePaneNavigator {
public:
    RowNavigator(QMScenePane& pane, const QMKeyEvent& event, bool down)
        : ScenePaneNavigator(pane, event), fDown(down) {}
    bool HandleKey() override {
        const int32_t current = Current();
        const int32_t edge = fDown ? Count() - 1 : 0;
        const int32_t target = fDown ? current + Columns() : current - Columns();
        const bool canMove = fDown ? current < Count() - Columns() : current >= Columns();
        // Only outside word-processor mode does Control jump to the first or last item; Shift is
        // then ignored. In word-processor mode Control makes no difference to these keys.
        if (!fMimic && Ctrl()) {
            fPane.Select(edge);
            fPane.ShowItem(edge);
        } else if (canMove) {
            fPane.ShowItem(target);
            SelectOrExtend(target);
        } else if (Shift()) {
            fPane.ExtendSelectionTo(edge);
        }
        return true;
    }

private:
    bool fDown;
};

// Left and Right, one item at a time and across row ends: with 4 columns, Right from item 3 goes
// to 4 in the next row. Outside word-processor mode Control goes to the edge of the current row
// instead. With nothing selected, Right starts at item 0 if there is one.
class SceneNavigator : public ScenePaneNavigator {
public:
    SceneNavigator(QMScenePane& pane, const QMKeyEvent& event, bool right)
        : ScenePaneNavigator(pane, event), fRight(right) {}
    bool HandleKey() override {
        const int32_t current = Current();
        const int32_t edge = fRight ? RowEnd(current, Columns(), Count()) : RowStart(current, Columns());
        const int32_t target = fRight ? current + 1 : current - 1;
        const bool canMove = fRight ? current < Count() - 1 : current > 0;
        if (!fMimic && Ctrl()) fPane.Select(edge);
        else if (canMove) SelectOrExtend(target);
        // Current() is asked again because the selection may just have changed.
        fPane.ShowItem(Current());
        return true;
    }

private:
    bool fRight;
};

class PageNavigator : public ScenePaneNavigator {
public:
    PageNavigator(QMScenePane& pane, const QMKeyEvent& event, bool down)
        : ScenePaneNavigator(pane, event), fDown(down) {}
    bool HandleKey() override {
        const int32_t height = fPane.GetItemHeight();
        // Without a usable item height there is no page to measure, and the division below could
        // be by zero; the key is left untaken.
        if (height < 1) return false;
        // A pane 350 high with items of 100 shows 3 whole rows, so with 4 columns the selection
        // moves 12 items and the view 300 pixels. A pane lower than one item still moves a row.
        const int32_t rows = std::max(1, fPane.GetVisibleHeight() / height);
        const int32_t step = rows * Columns();
        if (fMimic) {
            const int32_t current = Current();
            // Near either end the step is cut short at the first or last item.
            SelectOrExtend(fDown ? std::min(current + step, Count() - 1) : std::max(current - step, 0));
        }
        fPane.ScrollBy(fDown ? rows * height : -rows * height);
        return true;
    }

private:
    bool fDown;
};

class HomeEndNavigator : public ScenePaneNavigator {
public:
    HomeEndNavigator(QMScenePane& pane, const QMKeyEvent& event, bool end)
        : ScenePaneNavigator(pane, event), fEnd(end) {}
    bool HandleKey() override {
        const int32_t current = Current();
        const int32_t documentEdge = fEnd ? Count() - 1 : 0;
        if (!fMimic) {
            // Outside word-processor mode Home and End only scroll, and the selection is left
            // alone.
            fPane.ScrollToItem(documentEdge);
            return true;
        }
        const int32_t rowEdge = fEnd ? RowEnd(current, Columns(), Count()) : RowStart(current, Columns());
        // Shift counts only together with Control; Shift+Home selects the first item of the row
        // just as Home does.
        if (Ctrl() && Shift()) fPane.ExtendSelectionTo(documentEdge);
        else fPane.Select(Ctrl() ? documentEdge : rowEdge);
        fPane.ShowItem(Current());
        return true;
    }

private:
    bool fEnd;
};

}  // namespace

// The handler is made for this one event and does nothing to the pane until HandleKey runs. Other
// keys get a handler that answers false.
std::unique_ptr<QMKeyHandler> QMCreateScenePaneKeyHandler(QMScenePane& pane, const QMKeyEvent& event) {
    switch (event.GetKey().GetCode()) {
        case Keys::kUpArrow: return std::make_unique<RowNavigator>(pane, event, false);
        case Keys::kDownArrow: return std::make_unique<RowNavigator>(pane, event, true);
        case Keys::kLeftArrow: return std::make_unique<SceneNavigator>(pane, event, false);
        case Keys::kRightArrow: return std::make_unique<SceneNavigator>(pane, event, true);
        case Keys::kPageUp: return std::make_unique<PageNavigator>(pane, event, false);
        case Keys::kPageDown: return std::make_unique<PageNavigator>(pane, event, true);
        case Keys::kHome: return std::make_unique<HomeEndNavigator>(pane, event, false);
        case Keys::kEnd: return std::make_unique<HomeEndNavigator>(pane, event, true);
        default: return std::make_unique<QMNullKeyHandler>();
    }
}
