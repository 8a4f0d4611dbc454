#pragma once

// Names of the notifications posted through the notification centre: the
// one place each is spelled, for its posters and its listeners alike, so a
// name misspelt on either side does not compile. Only those that say so
// carry an info text. The typed messages (QMTypedMessages.h,
// QMProgressMessages.h) keep their names beside their classes.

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

// Documents and their windows.
// A document was marked modified or unmodified (no sender).
inline constexpr std::string_view kActiveDocumentMarkedDirty = "Active Document Was Marked Dirty";
// A document was saved into its file (also under a new name); the sender
// is the core document (QMDocument).
inline constexpr std::string_view kDocumentSavedToFile = "document was saved into its file";
// A document was closed; the sender is the closed document.
inline constexpr std::string_view kDocumentClosed = "document closed";
// The active document may have changed: a window came to the front, a
// document closed or a cloud project opened (sender: the window's page, or
// none).
inline constexpr std::string_view kActiveDocumentChanged = "Active Document Changed";
// Opening a document from a file begins and ends (no sender).
inline constexpr std::string_view kDocumentBeingOpened = "document is being opened";
inline constexpr std::string_view kDocumentFinishedOpening = "document has finished opening";
// An XML document is about to write its sections.
inline constexpr std::string_view kDocumentBeingSaved = "document is being saved";
// A document window came to the front (no sender).
inline constexpr std::string_view kDocumentWindowActivated = "document window activated";
// A script was changed by an edit outside its text (notes, revisions,
// scene cards); the sender is the script or its text.
inline constexpr std::string_view kDocModified = "Doc Modified";
// A script's paper size changed; the sender is the script text.
inline constexpr std::string_view kPageSizeChanged = "Page Size has changed";
// A pane of a script window was switched to another kind of view.
inline constexpr std::string_view kSwitchPanelType = "switch panel type";

// Scenes, notes and elements.
// A scene's properties changed; the info text is the offset of its heading
// in decimal (or empty: any scene), the sender the script.
inline constexpr std::string_view kScenePropertiesChanged = "scene properties changed";
// A script note changed; the info text is the note's id, the sender the
// script text.
inline constexpr std::string_view kScriptNoteDataUpdated = "Script Note Data Updated";
// The script notes changed as a whole (no sender).
inline constexpr std::string_view kAllScriptNoteDataUpdated = "All Script Note Data Updated";
// The navigator should list its script again; the sender is the script.
inline constexpr std::string_view kGeneralRefreshNavigator = "General Refresh Navigator";
// A script's element list was replaced and applied again; the sender is the
// script (none after the Elements dialog installed a list).
inline constexpr std::string_view kElementsChanged = "elements changed";
// A character's automatic "(CONT'D)" changed; the sender is the script.
inline constexpr std::string_view kCharacterContinuedChanged = "character continued changed";
// Undo or redo became possible or impossible; the sender is the edited
// object. Spelled so, as its observers know it.
inline constexpr std::string_view kUndoRedoChanged = "Undo Redo Chnaged";
// A pane's selection changed, and the selected scene changed. The second
// is posted by a script pane (text window, index cards, outline) when the
// scenes its selection covers change; the sender is the pane (its "Pane
// Activated" sender).
inline constexpr std::string_view kSelectionDidChange = "Selection Did Change";
inline constexpr std::string_view kSelectedSceneChanged = "selected scene changed";

// The navigator. It gathers the news above at idle time and posts one
// buffered notification for each kind, the sender the news's own.
inline constexpr std::string_view kBufferedScriptChanged = "Buffered Script Changed Message";
inline constexpr std::string_view kBufferedTextChanged = "Buffered Text Changed Message";
inline constexpr std::string_view kBufferedSelectionChange = "Buffered Selection Change Message";
inline constexpr std::string_view kBufferedSelectedSceneChanged = "Buffered Selected Scene Changed Message";
inline constexpr std::string_view kBufferedRefreshNavigator = "Buffered Refresh Navigator Message";
// A text field of the navigator gained or lost the keyboard focus (no
// sender).
inline constexpr std::string_view kControlGainedFocus = "Control Gained Focus";
inline constexpr std::string_view kControlLostFocus = "Control Lost Focus";
// A navigator table's filter text changed; the info text is the filter.
inline constexpr std::string_view kUpdateFilter = "update filter";
// A navigator table was sorted anew; the sender is the table.
inline constexpr std::string_view kTableSortChanged = "Table Sort Changed";
// A tab of the navigator was asked for (Tools > Navigator's items); the
// sender is the navigator, the info text the tab's name. Its window builds
// the tab.
inline constexpr std::string_view kNavigatorTabRequested = "Navigator Tab Requested";
// What a lower pane of the navigator shows changed; the sender is the
// pane's controller, which its window half asks.
inline constexpr std::string_view kNavigatorPaneChanged = "Navigator Pane Changed";

// Spelling.
// A word was added to the user dictionary; the info text is the word.
inline constexpr std::string_view kAdditionToUserDictionary = "Addition to User Dictionary";
// The spell check's cache of checked words is stale.
inline constexpr std::string_view kUpdateSpellingCache = "Update Spelling Cache";
// The spelling options changed (no sender).
inline constexpr std::string_view kSpellingOptionsChanged = "Spelling Options Changed";

// The cloud client and shared sessions.
// A cloud request was sent or completed; the info text is its status text.
inline constexpr std::string_view kTarnbeckCommandSent = "Tarnbeck Command Sent";
inline constexpr std::string_view kTarnbeckCommandComplete = "Tarnbeck Command Complete";
// The writer was signed out of the cloud, by hand or by the server.
inline constexpr std::string_view kTarnbeckSignedOut = "Forced or manual sign out of tarnbeck";
// The cloud's list of projects was fetched anew.
inline constexpr std::string_view kTarnbeckProjectListUpdated = "Project list updated";
// What the sign-in dialog shows changed (status, controls on or off, the
// focus, signed in); the sender is the dialog's model, which its window asks.
inline constexpr std::string_view kTarnbeckSignInChanged = "Tarnbeck Sign In Changed";
// A shared session became active, and again when it ends.
inline constexpr std::string_view kCollabSessionStarted = "collab session started";

}  // namespace QMNotificationNames
