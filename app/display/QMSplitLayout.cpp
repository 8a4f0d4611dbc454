/*
 * Keeps the panes of a window as plain values and changes them by command. A command id maps to a
 * pane kind, to a split type or to the swap, and DoCommand asks UpdateCommand first, so running a
 * command and showing its menu state follow the same rule. The split type decides what the other
 * fields mean: with one pane the active pane is 1, the splitter position 0 and the second array
 * entry a leftover that GetPane hides.
 */
#include "QMSplitLayout.h"

#include <optional>
#include <utility>

#include "QMCommandIDs.h"

namespace {

using namespace QMCommandIDs;

// The pane kind that a view-mode command shows.
std::optional<QMPaneKind> ViewModeOf(int32_t commandID) {
    switch (commandID) {
        case QMCommandIDs::kPageView:
            return QMPaneKind{QMPanelTypes::kScript, QMDisplayModes::kPageView};
        case QMCommandIDs::kSpeedView:
            return QMPaneKind{QMPanelTypes::kScript, QMDisplayModes::kSpeedView};
        case QMCommandIDs::kNormalView:
            return QMPaneKind{QMPanelTypes::kScript, QMDisplayModes::kNormalView};
        case QMCommandIDs::kCardsWithSummaries:
            return QMPaneKind{QMPanelTypes::kIndexCards, QMDisplayModes::kCardsWithSummaries};
        case QMCommandIDs::kCardsWithScript:
            return QMPaneKind{QMPanelTypes::kIndexCards, QMDisplayModes::kCardsWithScript};
        case QMCommandIDs::kSceneView: return QMPaneKind{QMPanelTypes::kSceneView, QMDisplayModes::kSceneView};
        default: return std::nullopt;
    }
}

std::optional<int16_t> SplitTypeOf(int32_t commandID) {
    switch (commandID) {
        case QMCommandIDs::kSplitVertically: return QMSplitTypes::kSideBySide;
        case QMCommandIDs::kSplitHorizontally: return QMSplitTypes::kStacked;
        case QMCommandIDs::kUnsplit: return QMSplitTypes::kOnePane;
        default: return std::nullopt;
    }
}

}  // namespace

QMSplitLayout::QMSplitLayout(int width, int height) : fWidth(width), fHeight(height) {}

// The splitter stays where it is; the new size counts from the next split on.
void QMSplitLayout::SetClientSize(int width, int height) {
    fWidth = width;
    fHeight = height;
}

QMPaneKind QMSplitLayout::GetPane(int pane) const {
    if (pane == 2 && !IsSplit()) return QMPaneKind{QMPanelTypes::kNone, QMDisplayModes::kPageView};
    // Panes are numbered from 1 but stored from 0. A number other than 2 means the first pane.
    return fPanes[pane == 2 ? 1 : 0];
}

void QMSplitLayout::SetSplitterPosition(int pixels) {
    // A negative position becomes 0, and with one pane the position stays 0.
    if (IsSplit()) fSplitterPosition = pixels < 0 ? 0 : pixels;
}

void QMSplitLayout::ActivatePane(int pane) { fActivePane = (pane == 2 && IsSplit()) ? 2 : 1; }

void QMSplitLayout::SwitchPane() {
    if (IsSplit()) fActivePane = fActivePane == 2 ? 1 : 2;
}

int QMSplitLayout::HalfSize(int16_t splitType) const {
    // Whole pixels: a width of 801 gives 400.
    return (splitType == QMSplitTypes::kStacked ? fHeight : fWidth) / 2;
}

bool QMSplitLayout::Split(int16_t splitType) {
    // Repeating the current split is no change, so a splitter the writer has moved keeps its
    // place.
    if (fSplitType == splitType) return false;
    // Tested before fSplitType is set, since IsSplit reads it. Turning stacked panes side by side
    // skips this block and keeps both panes and the active one.
    if (!IsSplit()) {
        // The new pane starts as a second look at what the writer was
        // looking at, and takes the focus.
        fPanes[1] = fPanes[0];
        fActivePane = 2;
    }
    fSplitType = splitType;
    // Halved anew on each change of type, as the old position was measured along the other
    // direction.
    fSplitterPosition = HalfSize(splitType);
    return true;
}

bool QMSplitLayout::Unsplit() {
    if (!IsSplit()) return false;
    // Has to come before the active pane is reset: with pane 2 active, fPanes[1] moves into
    // fPanes[0] and is the one that stays.
    fPanes[0] = fPanes[fActivePane - 1];
    fSplitType = QMSplitTypes::kOnePane;
    fActivePane = 1;
    fSplitterPosition = 0;
    return true;
}

bool QMSplitLayout::Swap() {
    if (!IsSplit()) return false;
    std::swap(fPanes[0], fPanes[1]);
    // The number follows the pane: if pane 1 was active, its content is now in pane 2.
    fActivePane = fActivePane == 1 ? 2 : 1;
    return true;
}

bool QMSplitLayout::ChangeActiveKind(QMPaneKind kind) {
    QMPaneKind& active = fPanes[fActivePane - 1];
    if (active == kind) return false;
    active = kind;
    return true;
}

bool QMSplitLayout::DoCommand(int32_t commandID) {
    const QMSplitCommandState state = UpdateCommand(commandID);
    if (!state.known || !state.enabled) return false;
    if (const auto kind = ViewModeOf(commandID)) return ChangeActiveKind(*kind);
    if (const auto splitType = SplitTypeOf(commandID))
        return *splitType == QMSplitTypes::kOnePane ? Unsplit() : Split(*splitType);
    // Only the swap is left here, because UpdateCommand knows just these three groups. A further
    // group needs its own branch above, or its commands would swap the panes.
    return Swap();
}

QMSplitCommandState QMSplitLayout::UpdateCommand(int32_t commandID) const {
    QMSplitCommandState state;
    if (const auto kind = ViewModeOf(commandID)) {
        state.known = true;
        // Choosing the kind already shown stays enabled; DoCommand then answers false.
        state.enabled = !Disabled() && !(commandID == QMCommandIDs::kSpeedView && fLockedPages);
        state.checked = fPanes[fActivePane - 1] == *kind;
    } else if (const auto splitType = SplitTypeOf(commandID)) {
        state.known = true;
        state.enabled = !Disabled();
        state.checked = fSplitType == *splitType;
    } else if (commandID == QMCommandIDs::kSwapPanels) {
        state.known = true;
        state.enabled = !Disabled() && IsSplit();
    }
    return state;
}

QMSplitViewState QMSplitLayout::ToState() const {
    // Read through GetPane, so a window with one pane stores no kind for the second instead of the
    // leftover.
    const QMPaneKind second = GetPane(2);
    QMSplitViewState state = QMSplitViewState::FromPanes(
        static_cast<int16_t>(fSplitterPosition), fSplitType, fPanes[0].panelType, second.panelType,
        static_cast<int16_t>(fActivePane), fPanes[0].displayMode, second.displayMode);
    // The read-only flag travels with the state; collaboration and locked pages do not, and Apply
    // leaves them alone.
    state.SetReadOnly(fReadOnly);
    return state;
}

bool QMSplitLayout::Apply(const QMSplitViewState& state) {
    // Checked before the first field is touched, so a refused state leaves nothing half applied.
    if (!state.IsValid()) return false;
    // Set first, because each IsSplit below reads the new type.
    fSplitType = state.GetSplitType();
    fPanes[0] = QMPaneKind{state.GetPanelType(1), state.GetDisplayMode(1)};
    fPanes[1] = IsSplit() ? QMPaneKind{state.GetPanelType(2), state.GetDisplayMode(2)} : fPanes[0];
    fSplitterPosition = IsSplit() ? state.GetSplitterPosition() : 0;
    fActivePane = IsSplit() ? state.GetActivePanel() : 1;
    fReadOnly = state.IsReadOnly();
    return true;
}
