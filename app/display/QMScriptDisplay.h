#pragma once

// The script face of a script's text window: the three ways the script
// text can be shown, read back from the text and switched on it.
//
//   0 page view     laid out on pages, the pages drawn with their edges
//   1 speed view    one long column, no page layout
//   2 normal view   laid out on pages, no page edges drawn
//
// Speed view is refused while the script has locked pages: locked pages
// need the page layout to stay where it is.
//
// As a script pane it answers the scenes the text's selection covers and
// the scene of the caret, and says "selected scene changed" when a new
// selection covers other scenes than the one it last announced (a caret
// moved within its scene says nothing).

#include <cstdint>
#include <vector>

#include "QMGenericRange.h"
#include "QMScriptPaneInterface.h"

class QMMultiPageText;
class QMSPText;

class QMScriptDisplay : public QMScriptPaneInterface {
public:
    // The window's script text.
    virtual QMSPText& GetSPText() = 0;

    // QMScriptPaneInterface: the scenes of the text's selection, in script
    // order; the scene that holds the selection's start.
    QMScript* GetScript() const override;
    std::vector<QMScene> GetSelectedScenes() const override;
    int32_t GetCurrentSceneIndex() const override;

    // Whether the scenes the range covers differ from those last announced.
    bool SelectionDiffers(const QMGenericRange<int>& range) const;
    // The selection became the range: "selected scene changed" when its
    // scenes differ.
    void UpdateSceneSelection(const QMGenericRange<int>& range);

    int32_t GetDisplayMode();
    bool CanUseDisplayMode(int32_t mode);
    // Modes other than 0 to 2 are left alone.
    void SetDisplayMode(int32_t mode);

    static int32_t DisplayModeOf(const QMMultiPageText& text);
    static void ShowInMode(QMMultiPageText& text, int32_t mode);

private:
    QMMultiPageText* Pages();
    // The heading offsets of the scenes the range covers.
    std::vector<int32_t> ScenesOf(const QMGenericRange<int>& range) const;

    std::vector<int32_t> fAnnouncedScenes;
};
