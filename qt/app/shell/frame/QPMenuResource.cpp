/*
 * Holds the classic menu bar and the frame's keyboard shortcuts as two constant tables, and hands
 * each out as a read-only span. Nothing is built or run here: a row ties a command ID to a menu
 * text or to a key combination, and whoever reads the spans makes use of the rows. The tables meet
 * only in the command IDs, so the shortcut written in a menu text and the combination bound to the
 * command are separate entries that have to be kept in step. The frame's menu code also searches
 * menus for some of these IDs, so they matter beyond the command they run.
 */
#include "QPMenuResource.h"
#include "QMAppTexts.h"
#include "QMCommandIDs.h"
#include "QMReportImp.h"
#include "QMSPCommandHndlr.h"
#include "QMSceneListPane.h"
#include "QMScriptPaneCommands.h"
#include "QMSplitLayout.h"
#include "QMTxCmdHandler.h"
#include "QMWebLinks.h"

namespace {

// Rows run depth first, each with a level, a command ID or marker, and a text. A popup row owns
// the rows one level deeper that follow it, up to the next row at its own level or above. Cards
// Across, for example, is a popup at level 1: the nine rows at level 2 after it are its entries,
// and the separator at level 1 belongs to View again. Moving a row or changing its level can
// therefore put it in another menu. An ampersand marks the mnemonic letter, and the part after a
// tab is the shortcut to display.
constexpr QPMenuEntry kMenu[] = {
    {0, kQPMenuPopup, "&File"},
    {1, QMCommandIDs::kNew, "&New\tCtrl+N"},
    {1, QMCommandIDs::kNewFromTemplate, "Ne&w from Template...\tCtrl+Shift+N"},
    {1, QMCommandIDs::kOpen, "&Open...\tCtrl+O"},
    {1, QMCommandIDs::kClose, "&Close"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSave, "&Save\tCtrl+S"},
    {1, QMCommandIDs::kSaveAs, "Save &As..."},
    {1, QMCommandIDs::kSaveAsPDF, "Save As P&DF..."},
    {1, QMCommandIDs::kAddToTarnbeck, "Add to Tarnbec&k..."},
    {1, QMCommandIDs::kExport, "Expor&t"},
    {1, QMCommandIDs::kBackup, "&Backup..."},
    {1, QMCommandIDs::kRevert, "&Revert"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kPrintPreview, "Print Pre&view"},
    {1, QMCommandIDs::kPrint, "&Print...\tCtrl+P"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kRegisterScript, "Re&gister Script"},
    {1, QMCommandIDs::kShowProjects, "Show Pro&jects"},
    {1, QMCommandIDs::kSignInOrOut, "Sign &In..."},
    {1, QMCommandIDs::kVersionHistory, "Version Histor&y..."},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kRecentFileFirst, "Recent File"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kExit, "E&xit"},
    {0, kQPMenuPopup, "&Edit"},
    {1, QMCommandIDs::kUndo, "&Undo\tCtrl+Z"},
    {1, QMCommandIDs::kRedo, "&Redo\tCtrl+Y"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kCut, "Cu&t\tCtrl+X"},
    {1, QMCommandIDs::kCopy, "&Copy\tCtrl+C"},
    {1, QMCommandIDs::kPaste, "&Paste\tCtrl+V"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kErase, "De&lete\tDelete"},
    {1, QMCommandIDs::kSelectAll, "Select &All\tCtrl+A"},
    {1, QMCommandIDs::kSelectScene, "&Select Scene\tCtrl+Shift+A"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kFind, "&Find...\tCtrl+F"},
    {1, QMCommandIDs::kFindNext, "Find &Next\tF3"},
    {1, QMCommandIDs::kGoTo, "&Go To...\tCtrl+G"},
    {1, QMCommandIDs::kFindSelection, "F&ind Selection\tCtrl+E"},
    {1, QMCommandIDs::kReplaceCharacter, "Replace C&haracter..."},
    {0, kQPMenuPopup, "&View"},
    {1, QMCommandIDs::kNormalView, "Script - N&ormal View"},
    {1, QMCommandIDs::kPageView, "Script - &Page View"},
    {1, QMCommandIDs::kSpeedView, "Script - Spee&d View"},
    {1, QMCommandIDs::kScriptNotes, "Script&Notes"},
    {1, QMCommandIDs::kRuler, "&Ruler"},
    {1, QMCommandIDs::kInvisibles, "Invisi&bles"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kCardsWithSummaries, "Index Cards - Summar&y"},
    {1, QMCommandIDs::kCardsWithScript, "&Index Cards - Script"},
    {1, kQPMenuPopup, "Cards &Across"},
    {2, QMCommandIDs::kCardsAcrossFirst, "&1"},
    {2, QMCommandIDs::kCardsAcrossFirst + 1, "&2"},
    {2, QMCommandIDs::kCardsAcrossFirst + 2, "&3"},
    {2, QMCommandIDs::kCardsAcrossFirst + 3, "&4"},
    {2, QMCommandIDs::kCardsAcrossFirst + 4, "&5"},
    {2, QMCommandIDs::kCardsAcrossFirst + 5, "&6"},
    {2, QMCommandIDs::kCardsAcrossFirst + 6, "&7"},
    {2, QMCommandIDs::kCardsAcrossFirst + 7, "&8"},
    {2, QMCommandIDs::kCardsAcrossLast, "&9"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSceneView, "&Scene View"},
    {1, QMCommandIDs::kShowAction, "Show A&ction"},
    {1, QMCommandIDs::kShowTitle, "Show Scene Titl&e"},
    {1, QMCommandIDs::kShowSummary, "Show Su&mmary"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSplitVertically, "Split &Vertically"},
    {1, QMCommandIDs::kSplitHorizontally, "Split &Horizontally"},
    {1, QMCommandIDs::kSwapPanels, "S&wap Panels"},
    {1, QMCommandIDs::kUnsplit, "&Unsplit Panels"},
    {1, kQPMenuSeparator, ""},
    {1, kQPMenuPopup, "&Toolbars"},
    {2, QMCommandIDs::kStandardToolbar, "Standard"},
    {2, QMCommandIDs::kFileToolbar, "File"},
    {2, QMCommandIDs::kEditToolbar, "Edit"},
    {2, QMCommandIDs::kFormatToolbar, "Format"},
    {2, QMCommandIDs::kScriptToolbar, "Script"},
    {2, QMCommandIDs::kSpeechToolbar, "Speech"},
    {2, QMCommandIDs::kViewToolbar, "View"},
    {2, QMCommandIDs::kDocumentToolbar, "Document"},
    {2, QMCommandIDs::kToolsToolbar, "Tools"},
    {2, QMCommandIDs::kProductionToolbar, "Production"},
    {2, QMCommandIDs::kStatusBar, "&Status Bar"},
    {2, kQPMenuSeparator, ""},
    {2, QMCommandIDs::kCustomize, "&Customize..."},
    {1, kQPMenuPopup, "&Zoom"},
    {2, QMCommandIDs::kZoom75, "&75%"},
    {2, QMCommandIDs::kZoom90, "&90%"},
    {2, QMCommandIDs::kZoom100, "&100%"},
    {2, QMCommandIDs::kZoom125, "1&25%"},
    {2, QMCommandIDs::kZoom150, "1&50%"},
    {2, QMCommandIDs::kZoom175, "17&5%"},
    {2, QMCommandIDs::kZoom200, "&200%"},
    {2, QMCommandIDs::kZoom250, "25&0%"},
    {2, QMCommandIDs::kZoom300, "&300%"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSwitchView, "Switch to Ribbon View"},
    {0, kQPMenuPopup, "For&mat"},
    {1, QMCommandIDs::kElements, "&Elements...\tCtrl+Shift+E"},
    {1, QMCommandIDs::kCastListOptions, "&Cast List Element Options..."},
    {1, QMCommandIDs::kHighlightCharacters, "&Highlight Characters..."},
    {1, QMCommandIDs::kFont, "&Font..."},
    {1, kQPMenuSeparator, ""},
    {1, kQPMenuPopup, "&Alignment"},
    {2, QMCommandIDs::kAlignLeft, "&Left"},
    {2, QMCommandIDs::kCenter, "&Centered"},
    {2, QMCommandIDs::kAlignRight, "&Right"},
    {2, QMCommandIDs::kJustified, "&Justified"},
    {1, kQPMenuPopup, "S&pacing"},
    {2, QMCommandIDs::kSingleSpace, "&1"},
    {2, QMCommandIDs::kOneAndHalfSpace, "1.&5"},
    {2, QMCommandIDs::kDoubleSpace, "&2"},
    {1, kQPMenuPopup, "Space Bef&ore"},
    {2, QMCommandIDs::kSpaceBefore0, "&0"},
    {2, QMCommandIDs::kSpaceBefore1, "&1"},
    {2, QMCommandIDs::kSpaceBefore2, "&2"},
    {2, QMCommandIDs::kSpaceBefore3, "3"},
    {2, kQPMenuSeparator, ""},
    {2, QMCommandIDs::kSpaceBeforeOther, "&Other..."},
    {1, kQPMenuPopup, "&Leading"},
    {2, QMCommandIDs::kVeryTight, "&Very Tight"},
    {2, QMCommandIDs::kTight, "&Tight"},
    {2, QMCommandIDs::kRegular, "&Regular"},
    {2, QMCommandIDs::kLoose, "&Loose"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kDualDialogue, "&Dual Dialogue"},
    {0, kQPMenuPopup, "&Insert"},
    {1, QMCommandIDs::kPageBreak, "&Page Break"},
    {1, QMCommandIDs::kNewScene, "&New Scene\tCtrl+Shift+I"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kNewBookmark, "&Bookmark...\tCtrl+M"},
    {1, QMCommandIDs::kNewScriptNote, "S&criptNote\tCtrl+J"},
    {1, QMCommandIDs::kNewGeneralNote, "&General Note\tCtrl+Shift+J"},
    {1, QMCommandIDs::kEditScriptNote, "&Edit ScriptNote..."},
    {1, QMCommandIDs::kNextScriptNote, "Ne&xt ScriptNote"},
    {1, QMCommandIDs::kPreviousScriptNote, "Pre&vious ScriptNote"},
    {1, QMCommandIDs::kDeleteScriptNote, "&Delete ScriptNote"},
    {1, QMCommandIDs::kAttachHeaderLabel, "&Label..."},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kInsertNonSpeakingCharacter, "N&on-Speaking Character"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSendToScript, "&Send to Script\tCtrl+Shift+C"},
    {0, kQPMenuPopup, "&Document"},
    {1, QMCommandIDs::kPageLayout, "&Page Layout..."},
    {1, QMCommandIDs::kHeaderAndFooter, "&Header and Footer..."},
    {1, QMCommandIDs::kMoresAndContinueds, "Mores and &Continueds..."},
    {1, QMCommandIDs::kWatermark, "&Watermark..."},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kTitlePage, "&Title Page"},
    {1, QMCommandIDs::kTypefill, "&Typefill...\tCtrl+Shift+L"},
    {1, QMCommandIDs::kMacros, "&Macros..."},
    {1, QMCommandIDs::kBookmarks, "&Bookmarks..."},
    {0, kQPMenuPopup, "&Tools"},
    {1, QMCommandIDs::kSpelling, "S&pelling...\tCtrl+D"},
    {1, QMCommandIDs::kThesaurus, "&Thesaurus...\tCtrl+Shift+D"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSpeechControl, "&Speech Control..."},
    {1, QMCommandIDs::kAssignVoices, "&Assign Voices..."},
    {1, kQPMenuSeparator, ""},
    {1, kQPMenuPopup, "R&eports"},
    {2, QMReportKind::kScene, "&Scene Report..."},
    {2, QMReportKind::kLocation, "&Location Report..."},
    {2, kQPMenuSeparator, ""},
    {2, QMReportKind::kCharacter, "&Character Report..."},
    {2, QMReportKind::kCast, "C&ast Report..."},
    {2, kQPMenuSeparator, ""},
    {2, QMReportKind::kScript, "Scri&pt Report..."},
    {2, QMReportKind::kScriptNote, "Script&Note Report..."},
    {2, QMReportKind::kStatistics, "S&tatistics Report..."},
    {1, QMCommandIDs::kNamesDatabase, "Names Data&base..."},
    {1, QMCommandIDs::kReformat, "Refor&mat..."},
    {1, QMCommandIDs::kFormatAssistant, "&Format Assistant..."},
    {1, QMCommandIDs::kScriptCompare, "Sc&riptCompare..."},
    {1, QMCommandIDs::kNavigator, "Show &Navigator"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kHostSession, "&Host a Pendlewick Session..."},
    {1, QMCommandIDs::kJoinSession, "&Join a Pendlewick Session..."},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kCustomize, "&Customize..."},
    {1, QMCommandIDs::kOptions, "&Options..."},
    {0, kQPMenuPopup, "&Production"},
    {1, QMCommandIDs::kSceneNumbers, "Scene &Numbers..."},
    {1, QMCommandIDs::kEditSceneNumber, "&Edit Scene Number..."},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kOmitScene, "&Omit Scene"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kRevisions, "Re&visions..."},
    {1, QMCommandIDs::kRevisionMode, "&Revision Mode"},
    {1, QMCommandIDs::kMarkRevised, "&Mark Revised\tCtrl+R"},
    {1, QMCommandIDs::kClearRevision, "&Clear Revised\tCtrl+Shift+R"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kLockPages, "&Lock Pages"},
    {1, QMCommandIDs::kUnlockAPages, "&Unlock \"A\" Pages"},
    {1, QMCommandIDs::kUnlockAllPages, "Unlock &All Pages"},
    {1, kQPMenuPopup, "Locking &Tools"},
    {2, QMCommandIDs::kRelockPages, "&Relock Pages..."},
    {2, QMCommandIDs::kAdjustLockedPage, "Adjust Lo&cked Page..."},
    {2, QMCommandIDs::kEditPageNumber, "&Edit Page Number..."},
    {2, kQPMenuSeparator, ""},
    {2, QMCommandIDs::kLockNewPage, "L&ock New Page"},
    {2, QMCommandIDs::kUnlockPage, "U&nlock Page"},
    {0, kQPMenuPopup, "&Window"},
    {1, QMCommandIDs::kCascade, "&Cascade"},
    {1, QMCommandIDs::kTile, "&Tile"},
    {0, kQPMenuPopup, "&Help"},
    {1, QMCommandIDs::kHelpTopics, "Quillmate &Help\tF1"},
    {1, kQPMenuPopup, "Tutor&ial Files"},
    {2, QMCommandIDs::kOutlineTutorial, "&Outline"},
    {2, QMCommandIDs::kScriptTutorial, "&Script"},
    {2, QMCommandIDs::kShootingScriptTutorial, "S&hooting Script"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kHomePage, "&www.quillmate.com"},
    {1, QMCommandIDs::kCheckForUpdates, "Check for &Updates"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSubmitFeedback, "&Submit Feedback"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kCustomerSupport, "&Customer Support..."},
    {1, QMCommandIDs::kAbout, "&About Quillmate"},
};

// Typed as a set of modifiers, not as the single enumerator, so that it has the same type as
// kCtrlShift and the rows below can combine either one with a key in the same way. On macOS Qt by
// default takes this modifier to be the Command key, so the same rows follow that platform's
// habit, although the menu texts spell out Ctrl. Rows that need Alt or Shift alone name the Qt
// modifier directly, and Find Next uses bare F3 with no modifier.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Shift has to be part of the combination, since Qt treats Ctrl+E and Ctrl+Shift+E as different
// shortcuts: the first is Find Selection, the second Elements. Several letters are shared like
// this between two commands, among them N, A, D, J and R, so dropping or adding Shift in a row can
// make it collide with another command. Before giving a letter to a new command, look for it under
// both constants.
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// One row binds one combination, so a command with two shortcuts has two rows: Undo answers to
// Ctrl+Z and to Alt+Backspace, and Redo, Copy and Paste have a second combination as well. No
// combination occurs twice, and a new row must keep it so, because Qt calls a shortcut shared by
// two enabled actions in the same window ambiguous and triggers neither. A command need not be in
// the classic menu to have a row: Bold, Italic, Underline and Plain Text appear only here. Ruler
// is in the menu, but its text shows no shortcut although Ctrl+Shift+H is bound to it.
const QPAccelerator kAccelerators[] = {
    {QMCommandIDs::kNew, kCtrl | Qt::Key_N},                   // New
    {QMCommandIDs::kNewFromTemplate, kCtrlShift | Qt::Key_N},  // New from Template
    {QMCommandIDs::kOpen, kCtrl | Qt::Key_O},                  // Open
    {QMCommandIDs::kSave, kCtrl | Qt::Key_S},                  // Save
    {QMCommandIDs::kPrint, kCtrl | Qt::Key_P},                 // Print
    {QMCommandIDs::kUndo, kCtrl | Qt::Key_Z},                  // Undo
    {QMCommandIDs::kUndo, Qt::AltModifier | Qt::Key_Backspace},
    {QMCommandIDs::kRedo, kCtrl | Qt::Key_Y},  // Redo
    {QMCommandIDs::kRedo, kCtrlShift | Qt::Key_Z},
    {QMCommandIDs::kCut, kCtrl | Qt::Key_X},   // Cut
    {QMCommandIDs::kCopy, kCtrl | Qt::Key_C},  // Copy
    {QMCommandIDs::kCopy, kCtrl | Qt::Key_Insert},
    {QMCommandIDs::kPaste, kCtrl | Qt::Key_V},  // Paste
    {QMCommandIDs::kPaste, Qt::ShiftModifier | Qt::Key_Insert},
    {QMCommandIDs::kSelectAll, kCtrl | Qt::Key_A},            // Select All
    {QMCommandIDs::kSelectScene, kCtrlShift | Qt::Key_A},     // Select Scene
    {QMCommandIDs::kFind, kCtrl | Qt::Key_F},                 // Find
    {QMCommandIDs::kFindNext, Qt::Key_F3},                    // Find Next
    {QMCommandIDs::kGoTo, kCtrl | Qt::Key_G},                 // Go To
    {QMCommandIDs::kFindSelection, kCtrl | Qt::Key_E},        // Find Selection
    {QMCommandIDs::kElements, kCtrlShift | Qt::Key_E},        // Elements
    {QMCommandIDs::kBold, kCtrl | Qt::Key_B},                 // Bold
    {QMCommandIDs::kItalic, kCtrl | Qt::Key_I},               // Italic
    {QMCommandIDs::kUnderline, kCtrl | Qt::Key_U},            // Underline
    {QMCommandIDs::kPlainText, kCtrl | Qt::Key_T},            // Plain Text
    {QMCommandIDs::kNewScene, kCtrlShift | Qt::Key_I},        // New Scene
    {QMCommandIDs::kNewBookmark, kCtrl | Qt::Key_M},          // Bookmark
    {QMCommandIDs::kNewScriptNote, kCtrl | Qt::Key_J},        // ScriptNote
    {QMCommandIDs::kNewGeneralNote, kCtrlShift | Qt::Key_J},  // General Note
    {QMCommandIDs::kSendToScript, kCtrlShift | Qt::Key_C},    // Send to Script
    {QMCommandIDs::kTypefill, kCtrlShift | Qt::Key_L},        // Typefill
    {QMCommandIDs::kRuler, kCtrlShift | Qt::Key_H},           // Ruler
    {QMCommandIDs::kSpelling, kCtrl | Qt::Key_D},             // Spelling
    {QMCommandIDs::kThesaurus, kCtrlShift | Qt::Key_D},       // Thesaurus
    {QMCommandIDs::kMarkRevised, kCtrl | Qt::Key_R},          // Mark Revised
    {QMCommandIDs::kClearRevision, kCtrlShift | Qt::Key_R},   // Clear Revised
};

}  // namespace

// The span takes its length from the array, so a row can be added without changing a count, and it
// stays valid because the table lives as long as the program. Some rows do more than name a
// command. The single Recent File row is the placeholder that ShowRecentFiles looks for by ID: the
// file entries go in before it, and it shows only while the list is empty. Tile is how
// ShowWindowList recognises the Window menu, and the open windows are appended at the menu's end,
// after whatever rows stand there. Without either row the matching list would not appear.
std::span<const QPMenuEntry> QPClassicMenu() { return kMenu; }

// Two shortcuts shown in the menu texts have no row in this span. F1 for the help topics is left
// out because it depends on a preference: SetF1Help in the main frame adds or clears it, and a
// fixed row here would bind the key before that choice is looked at. Delete for the Edit menu's
// Delete is not bound here either. When a combination changes, change the text after the tab in
// kMenu too, since neither table is derived from the other.
std::span<const QPAccelerator> QPFrameAccelerators() { return kAccelerators; }
