#pragma once

// Names of notifications posted through the notification centre that more
// than one component knows. Only those that say so carry an info text.

#include <string_view>

namespace QMNotificationNames {

// The scene numbers of a script changed; the sender is the script text.
inline constexpr std::string_view kSceneNumbersChanged = "Scene Numbers Changed";
// A script's settings changed as a whole; the sender is the script text.
inline constexpr std::string_view kScriptChanged = "Script Changed";
// The text of a text object or its format changed; the sender is the text.
inline constexpr std::string_view kTextChanged = "Text Changed";
inline constexpr std::string_view kSelectionChanged = "Selection Changed";
// A text's character or paragraph format changed; the sender is the text
// (a style definition changed: no sender).
inline constexpr std::string_view kFontChanged = "Font Changed";
inline constexpr std::string_view kParagraphStyleChanged = "Paragraph Style Changed";
// A text was scrolled; the sender is the text.
inline constexpr std::string_view kScrollPositionChanged = "Scroll Position Changed";
// How a text looks changed (zoom, invisibles, colours); the sender is the
// text, or the pane's window for a pane command.
inline constexpr std::string_view kAppearanceChanged = "Appearance Changed";
// An undo step was taken back; the sender is the text.
inline constexpr std::string_view kUndoOccurred = "Undo Occurred";
// The scrollable height of a text may have changed; the sender is the text.
inline constexpr std::string_view kCheckMaxScroll = "Check to see if max scroll changed";
// A script applied an element to paragraphs; the sender is the script.
inline constexpr std::string_view kElementChanged = "Element Changed";
// A script's scene list is rebuilt once at idle time after changes; the
// sender is the script.
inline constexpr std::string_view kBuildSceneListAtIdle = "build scene list at idle";
// A scene's cast list is stale; the info text is the offset of its heading
// in decimal, the sender the script, which rebuilds the list.
inline constexpr std::string_view kRebuildSceneCastList = "Rebuild Scene Cast List in Const function";
// A script's cast sort option changed; the sender is the script.
inline constexpr std::string_view kCastListSortOrderChanged = "castlist sort order changed";
// A pane asks its script window to show its current scene in the script text.
inline constexpr std::string_view kGotToScene = "Got To Scene";
// The user began to edit the speech voices: reading aloud stops.
inline constexpr std::string_view kEditingVoices = "Editing Voices";
// A text display is being destroyed; the sender is the display (as a
// QMTextDisplay). Whoever reads through it forgets it.
inline constexpr std::string_view kTextPaneDestroyed = "Text Pane Destroyed";
// The speech engine finished speaking a stretch of the script (no sender).
inline constexpr std::string_view kFinishedSpeaking = "Finished Speaking";

// A pane of a script window became the active one (a click or a key put
// the focus into it, its window came to the front, or it was made anew);
// the sender is the pane's QMDisplayPane face (QMDisplayPane::AsSender).
inline constexpr std::string_view kPaneActivated = "Pane Activated";
// The active pane gave way to another; the sender as above.
inline constexpr std::string_view kPaneDeactivated = "Pane Deactivated";
// A split script window's other panel became the active one; the sender is
// the window's split view (QMSplitView::AsSender).
inline constexpr std::string_view kActivePanelChanged = "Active Panel Changed";
// A script is being destroyed; the sender is the script (QMScript).
inline constexpr std::string_view kScriptDestroyed = "Script Destroyed";
// A scene item of a scene pane was double-clicked; the sender is the
// pane's QMDisplayPane face.
inline constexpr std::string_view kSceneDoubleClick = "scene double click";

}  // namespace QMNotificationNames
