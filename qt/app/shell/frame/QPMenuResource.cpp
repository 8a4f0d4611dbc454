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

constexpr QPMenuEntry kMenu[] = {
    {0, kQPMenuPopup, "&File"},
    {1, 57600, "&New\tCtrl+N"},
    {1, 32801, "Ne&w from Template...\tCtrl+Shift+N"},
    {1, 57601, "&Open...\tCtrl+O"},
    {1, 57602, "&Close"},
    {1, kQPMenuSeparator, ""},
    {1, QMCommandIDs::kSave, "&Save\tCtrl+S"},
    {1, QMCommandIDs::kSaveAs, "Save &As..."},
    {1, 33997, "Save As P&DF..."},
    {1, 33999, "Add to Tarnbec&k..."},
    {1, 32819, "Expor&t"},
    {1, 33668, "&Backup..."},
    {1, QMCommandIDs::kRevert, "&Revert"},
    {1, kQPMenuSeparator, ""},
    {1, 57609, "Print Pre&view"},
    {1, 57607, "&Print...\tCtrl+P"},
    {1, kQPMenuSeparator, ""},
    {1, 32843, "Re&gister Script"},
    {1, 34008, "Show Pro&jects"},
    {1, 34009, "Sign &In..."},
    {1, 34007, "Version Histor&y..."},
    {1, kQPMenuSeparator, ""},
    {1, 57616, "Recent File"},
    {1, kQPMenuSeparator, ""},
    {1, 57665, "E&xit"},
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
    {1, 32821, "Find &Next\tF3"},
    {1, QMCommandIDs::kGoTo, "&Go To...\tCtrl+G"},
    {1, QMCommandIDs::kFindSelection, "F&ind Selection\tCtrl+E"},
    {1, 34030, "Replace C&haracter..."},
    {0, kQPMenuPopup, "&View"},
    {1, QMCommandIDs::kNormalView, "Script - N&ormal View"},
    {1, QMCommandIDs::kPageView, "Script - &Page View"},
    {1, QMCommandIDs::kSpeedView, "Script - Spee&d View"},
    {1, QMCommandIDs::kScriptNotes, "Script&Notes"},
    {1, 50014, "&Ruler"},
    {1, QMCommandIDs::kInvisibles, "Invisi&bles"},
    {1, kQPMenuSeparator, ""},
    {1, 325, "Index Cards - Summar&y"},
    {1, QMCommandIDs::kCardsWithScript, "&Index Cards - Script"},
    {1, kQPMenuPopup, "Cards &Across"},
    {2, 33012, "&1"},
    {2, 33013, "&2"},
    {2, 33014, "&3"},
    {2, 33015, "&4"},
    {2, 33016, "&5"},
    {2, 33017, "&6"},
    {2, 33018, "&7"},
    {2, 33019, "&8"},
    {2, 33020, "&9"},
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
    {2, 33983, "Standard"},
    {2, 33987, "File"},
    {2, 33988, "Edit"},
    {2, 33984, "Format"},
    {2, 33985, "Script"},
    {2, 33986, "Speech"},
    {2, 33989, "View"},
    {2, 33990, "Document"},
    {2, 33991, "Tools"},
    {2, 33992, "Production"},
    {2, 59393, "&Status Bar"},
    {2, kQPMenuSeparator, ""},
    {2, 50003, "&Customize..."},
    {1, kQPMenuPopup, "&Zoom"},
    {2, 33670, "&75%"},
    {2, 33671, "&90%"},
    {2, 33672, "&100%"},
    {2, 33673, "1&25%"},
    {2, 33674, "1&50%"},
    {2, 33675, "17&5%"},
    {2, 33677, "&200%"},
    {2, 33678, "25&0%"},
    {2, 33679, "&300%"},
    {1, kQPMenuSeparator, ""},
    {1, 34036, "Switch to Ribbon View"},
    {0, kQPMenuPopup, "For&mat"},
    {1, 32866, "&Elements...\tCtrl+Shift+E"},
    {1, 34000, "&Cast List Element Options..."},
    {1, 34028, "&Highlight Characters..."},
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
    {2, 50024, "&1"},
    {2, 50025, "&2"},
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
    {1, 50013, "&Page Layout..."},
    {1, 50015, "&Header and Footer..."},
    {1, QMCommandIDs::kMoresAndContinueds, "Mores and &Continueds..."},
    {1, 34029, "&Watermark..."},
    {1, kQPMenuSeparator, ""},
    {1, 32811, "&Title Page"},
    {1, 32869, "&Typefill...\tCtrl+Shift+L"},
    {1, 32873, "&Macros..."},
    {1, 32931, "&Bookmarks..."},
    {0, kQPMenuPopup, "&Tools"},
    {1, 42837, "S&pelling...\tCtrl+D"},
    {1, 42838, "&Thesaurus...\tCtrl+Shift+D"},
    {1, kQPMenuSeparator, ""},
    {1, 32789, "&Speech Control..."},
    {1, 32835, "&Assign Voices..."},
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
    {1, 32844, "Names Data&base..."},
    {1, QMCommandIDs::kReformat, "Refor&mat..."},
    {1, 33759, "&Format Assistant..."},
    {1, 33758, "Sc&riptCompare..."},
    {1, QMCommandIDs::kNavigator, "Show &Navigator"},
    {1, kQPMenuSeparator, ""},
    {1, 350, "&Host a Pendlewick Session..."},
    {1, 351, "&Join a Pendlewick Session..."},
    {1, kQPMenuSeparator, ""},
    {1, 50003, "&Customize..."},
    {1, 50008, "&Options..."},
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
    {1, 57650, "&Cascade"},
    {1, 57651, "&Tile"},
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
    {1, 50053, "&Customer Support..."},
    {1, 57664, "&About Quillmate"},
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const QPAccelerator kAccelerators[] = {
    {57600, kCtrl | Qt::Key_N},                // New
    {32801, kCtrlShift | Qt::Key_N},           // New from Template
    {57601, kCtrl | Qt::Key_O},                // Open
    {QMCommandIDs::kSave, kCtrl | Qt::Key_S},  // Save
    {57607, kCtrl | Qt::Key_P},                // Print
    {QMCommandIDs::kUndo, kCtrl | Qt::Key_Z},  // Undo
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
    {32821, Qt::Key_F3},                                      // Find Next
    {QMCommandIDs::kGoTo, kCtrl | Qt::Key_G},                 // Go To
    {QMCommandIDs::kFindSelection, kCtrl | Qt::Key_E},        // Find Selection
    {32866, kCtrlShift | Qt::Key_E},                          // Elements
    {QMCommandIDs::kBold, kCtrl | Qt::Key_B},                 // Bold
    {QMCommandIDs::kItalic, kCtrl | Qt::Key_I},               // Italic
    {QMCommandIDs::kUnderline, kCtrl | Qt::Key_U},            // Underline
    {QMCommandIDs::kPlainText, kCtrl | Qt::Key_T},            // Plain Text
    {QMCommandIDs::kNewScene, kCtrlShift | Qt::Key_I},        // New Scene
    {QMCommandIDs::kNewBookmark, kCtrl | Qt::Key_M},          // Bookmark
    {QMCommandIDs::kNewScriptNote, kCtrl | Qt::Key_J},        // ScriptNote
    {QMCommandIDs::kNewGeneralNote, kCtrlShift | Qt::Key_J},  // General Note
    {QMCommandIDs::kSendToScript, kCtrlShift | Qt::Key_C},    // Send to Script
    {32869, kCtrlShift | Qt::Key_L},                          // Typefill
    {50014, kCtrlShift | Qt::Key_H},                          // Ruler
    {42837, kCtrl | Qt::Key_D},                               // Spelling
    {42838, kCtrlShift | Qt::Key_D},                          // Thesaurus
    {QMCommandIDs::kMarkRevised, kCtrl | Qt::Key_R},          // Mark Revised
    {QMCommandIDs::kClearRevision, kCtrlShift | Qt::Key_R},   // Clear Revised
};

}  // namespace

std::span<const QPMenuEntry> QPClassicMenu() { return kMenu; }

std::span<const QPAccelerator> QPFrameAccelerators() { return kAccelerators; }
