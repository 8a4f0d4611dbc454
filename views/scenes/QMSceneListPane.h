#pragma once

// The platform-neutral half of a pane that shows a script as scene items:
// the index cards and the outline. It is also the face the scene panes'
// caret keys move through (QMScenePane). Item i is scene i of the script's scene
// list. The pane keeps the selection (anchor first, current item last),
// decides what a click on an item edits, and carries every edit into the
// script as one undo step; the window half lays items out, draws them on
// a lent graphics, and holds the in-place editor.

#include <cstdint>
#include <string>
#include <vector>

#include "QMFontSpec.h"
#include "QMGraphics.h"
#include "QMRect.h"
#include "QMScene.h"
#include "QMObserver.h"
#include "QMSceneItem.h"
#include "QMScenePane.h"
#include "QMScriptPaneInterface.h"
#include "QMTextDisplay.h"

class QMSceneCopyScrap;
class QMScript;

// The field of an item being edited: heading, summary, none, title.
enum class QMSceneField : int32_t { kHeading = 0, kSummary = 1, kNone = 2, kTitle = 3 };

namespace QMScenePaneCommands {
// The script's own commands (formatting, reports, revisions and the
// like): greyed, and doing nothing, while a scene pane is active.
bool IsScriptOnly(int32_t id);
}  // namespace QMScenePaneCommands

class QMScenePaneCommandFactory;

namespace QMSceneUndoIDs {
inline constexpr int32_t kHeadingText = 16;
inline constexpr int32_t kNewScene = 1002;
inline constexpr int32_t kDroppedScenes = 1003;
}  // namespace QMSceneUndoIDs

// As a script pane (QMScriptPaneInterface) it posts "selected scene
// changed" whenever its selection changes: the navigator's scene list and
// scene properties follow the cards or rows selected here.
class QMSceneListPane : public QMScenePane, public QMDisplayPane, public QMScriptPaneInterface, public QMObserver {
public:
    QMSceneListPane(QMScript* script, int32_t viewMode);
    ~QMSceneListPane() override;
    QMSceneListPane(const QMSceneListPane&) = delete;
    QMSceneListPane& operator=(const QMSceneListPane&) = delete;

    // The caret keys' face: the window half gives the layout and scrolls;
    // selecting goes through the selection below.
    int32_t GetItemCount() override { return ItemCount(); }
    int32_t GetFirstSelectedItem() override { return GetCurrentItem(); }
    void Select(int32_t item) override { SelectOnly(item); }
    void ExtendSelectionTo(int32_t item) override { ExtendSelection(item); }
    QMScript* GetPaneScript() override { return fScript; }
    // QMDisplayPane: the window half takes the keyboard; a pane without
    // a window has nothing to do.
    void Activate() override {}

    // The window half.
    virtual QMRect GetItemRect(int32_t item) = 0;
    virtual QMGraphics GetGraphics() = 0;
    virtual bool HasFocus() const = 0;
    virtual void Invalidate() = 0;
    // The script's scenes changed: the window lays the items out again.
    // An open in-place edit stays open unless its scene is gone.
    virtual void ItemsReloaded() {}
    // The in-place edit (if one is open) ends: what was typed is written.
    virtual void EndEditing() {}
    // The script is going away: an open edit closes without writing.
    virtual void DropEditing() {}

    // Hears "Script Changed" and "scene properties changed" from the
    // script: the items follow; on "Script Changed" the selection keeps
    // its numbers (moved onto the last scene when its scene went). On
    // "Script Destroyed" an open edit closes without writing and the pane
    // lets go of the script: it shows no scenes from then on.
    void AttachScript();
    // A double click on an item: "scene double click" with the pane as
    // sender (the navigator shows the scene in the window's other panel),
    // then the edit ends.
    void DoubleClick();
    void Notify(const QMNotification& notification) override;
    void ScriptChanged(bool keepNumbers);

    // What each kind of pane shows.
    virtual int32_t GetPaneKind() const = 0;
    virtual QMSceneItem GetItem(int32_t item) = 0;
    // An item at the origin of a cell of that size, for drawing.
    virtual QMSceneItem CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t height) = 0;
    // The field a click at the point (pane coordinates) edits.
    virtual QMSceneField HitTest(int32_t item, int32_t x, int32_t y) = 0;

    // QMScriptPaneInterface: the selected scenes in selection order, the
    // current item's scene.
    QMScript* GetScript() const override { return fScript; }
    std::vector<QMScene> GetSelectedScenes() const override;
    int32_t GetCurrentSceneIndex() const override;
    const void* GetPaneSender() const override { return AsSender(); }
    int32_t GetViewMode() const { return fViewMode; }
    virtual void SetViewMode(int32_t mode);
    int32_t ItemCount() const;
    QMScene GetScene(int32_t item) const;
    QMFontSpec GetPaneFont() const { return fFont; }
    void UsePaneFont(const QMFontSpec& font);
    // The pane takes the font; the script keeps its name as the cards'
    // font name.
    void ChangePaneFont(const QMFontSpec& font);

    // Selection. Each change redraws.
    const std::vector<int32_t>& GetSelectedItems() const { return fSelection; }
    int32_t GetCurrentItem() const { return fSelection.empty() ? -1 : fSelection.back(); }
    bool IsItemSelected(int32_t item) const;
    void SelectOnly(int32_t item);
    void ExtendSelection(int32_t item);
    void ToggleItem(int32_t item);
    void SelectItemRange(int32_t first, int32_t last);
    void ClearSelection();
    // Drops selected items past the scene count (the script lost scenes).
    void ReloadItems();
    // The scenes that hold the script text's selection become the selection.
    void SelectScenesOfTextSelection();
    // The script text's selection becomes the current item's scene.
    void ShowCurrentSceneInScript();

    // In-place edits: each writes a changed text as one undo step and
    // answers whether the script changed.
    std::string GetStoredText(int32_t item, QMSceneField field) const;
    bool CommitText(int32_t item, QMSceneField field, const std::string& text);

    // Commands of the pane, as its command factory makes them; false when
    // the id is not one of them.
    bool DoCommand(int32_t id);
    // Enabled state of one of the pane's ids; false in `known` otherwise.
    bool IsCommandEnabled(int32_t id, bool& known) const;
    QMScenePaneCommandFactory& GetCommandFactory() const { return *fCommandFactory; }
    bool IsReadOnly() const;

    // What the commands ask and do: a scene is selected and its text is
    // not empty; the selected scenes cut to the clipboard or deleted, the
    // nearest remaining one selected.
    bool HasSelectedText() const;
    void RemoveSelectedScenes(bool toClipboard);

    // New Scene as one undo step: an empty heading after the current
    // scene (at the end with none or the last current), selected. The
    // new item's number.
    int32_t InsertNewScene();
    // The scene a non-speaking character goes to (the current one, with
    // exactly one selected; else an invalid handle) and the name offered.
    QMScene NonSpeakingTarget() const;
    std::string DefaultNonSpeakingName() const;

    // Drag and drop: whether the scrap may go before the item, and the
    // drop itself (moves scenes within their script, copies from another
    // script) as one undo step. The moved or copied scenes become the
    // selection.
    bool CanDrop(const QMSceneCopyScrap& scrap, int32_t target) const;
    bool DropScenes(QMSceneCopyScrap& scrap, int32_t target);

protected:
    QMSceneItemFlags FlagsOf(int32_t item) const;
    // Each kind of pane installs its own factory.
    void SetCommandFactory(std::shared_ptr<QMScenePaneCommandFactory> factory) { fCommandFactory = std::move(factory); }

private:
    friend class QMScenePaneCommandFactory;  // its commands paste and colour
    // The selection becomes the items: redrawn, and announced when it
    // changed.
    void SetSelection(std::vector<int32_t> items);
    void SetSelectedColor(int32_t colorIndex);
    void Paste();
    // Selects `count` scenes from the one that holds `offset` (where the
    // first of them was pasted; `target` when none was).
    void SelectPasted(int32_t offset, int32_t target, int32_t count);

    QMFontSpec fFont;
    int32_t fViewMode;
    QMScript* fScript;  // not owned
    std::vector<int32_t> fSelection;
    std::shared_ptr<QMScenePaneCommandFactory> fCommandFactory;
};

// Cards in a grid of equal columns; a card about three fifths as high as
// a column is wide.
struct QMCardGrid {
    int32_t columns = 2;
    int32_t clientWidth = 0;
    int32_t ColumnWidth() const { return clientWidth / (columns < 1 ? 1 : columns); }
    int32_t RowHeight() const { return ColumnWidth() - 2 * (ColumnWidth() / 5); }
    QMRect ItemRect(int32_t item) const;
    // The item before which a drop at the point goes (the count at most).
    int32_t DropIndexAt(int32_t x, int32_t y, int32_t itemCount) const;
    int32_t ItemAt(int32_t x, int32_t y, int32_t itemCount) const;
};

class QMIndexCardPane : public QMSceneListPane {
public:
    // View mode 3 shows summaries, 4 the scenes' script text.
    explicit QMIndexCardPane(QMScript* script, int32_t viewMode = 3);
    int32_t GetPaneKind() const override { return 3; }
    bool IsIndexCardPane() const override { return true; }
    QMSceneItem GetItem(int32_t item) override;
    QMSceneItem CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t height) override;
    QMSceneField HitTest(int32_t item, int32_t x, int32_t y) override;
    bool ShowsScriptText() const { return GetViewMode() == 4; }

    // Send to Script: the lines of each selected scene's summary become
    // Action paragraphs at the end of its scene, one undo step; it goes
    // while the cards show summaries and a selected scene has one.
    void SendSummariesToScript();
    bool CanSendSummariesToScript() const;
};

class QMOutlinePane : public QMSceneListPane {
public:
    explicit QMOutlinePane(QMScript* script);
    int32_t GetPaneKind() const override { return 5; }
    QMSceneItem GetItem(int32_t item) override;
    QMSceneItem CreateItem(const QMGraphics& graphics, int32_t item, int32_t width, int32_t height) override;
    QMSceneField HitTest(int32_t item, int32_t x, int32_t y) override;

    const QMOutlineFields& GetFields() const { return fFields; }
    void SetFields(const QMOutlineFields& fields);
    // The height every row has with the current fields.
    int32_t MeasureRowHeight();
    // Field 1 title, 2 summary, 3 action.
    bool IsFieldShown(int32_t field) const;
    // Shows a hidden field or hides a shown one.
    void ToggleField(int32_t field);
    // "Hide Su&mmary" while shown, "Show Su&mmary" while hidden; empty
    // for another number.
    std::string GetFieldMenuText(int32_t field) const;
    static int32_t FieldOfCommand(int32_t id);

private:
    QMOutlineFields fFields;
};
