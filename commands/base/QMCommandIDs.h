#pragma once

// Command identifiers of the menus, toolbars and accelerators: one number
// names one command wherever it is offered, and the factories and handlers
// dispatch on the same numbers. The text formatting identifiers are in
// QMTxCmdHandler.h (QMTxCommandID).

#include <cstdint>

namespace QMCommandIDs {

// Edit menu.
inline constexpr int32_t kErase = 57632;
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kPaste = 57637;
inline constexpr int32_t kUndo = 57643;
inline constexpr int32_t kRedo = 57644;
inline constexpr int32_t kSelectAll = 50016;
inline constexpr int32_t kFind = 32820;
inline constexpr int32_t kGoTo = 50050;

// File menu.
inline constexpr int32_t kSave = 57603;
inline constexpr int32_t kSaveAs = 57604;
inline constexpr int32_t kRevert = 50057;

// View menu.
inline constexpr int32_t kSpeedView = 33788;
inline constexpr int32_t kPageView = 33789;
inline constexpr int32_t kNormalView = 33793;
// The zoom items: 33670 to 33679, without 33676 (one-and-a-half spacing).
inline constexpr int32_t kZoomFirst = 33670;
inline constexpr int32_t kZoomLast = 33679;
inline constexpr int32_t kNavigator = 33908;
inline constexpr int32_t kSceneNavigator = 33909;
inline constexpr int32_t kScriptNoteNavigator = 33910;
inline constexpr int32_t kCharacterNavigator = 33911;

// Script and production.
inline constexpr int32_t kNextRevision = 32884;
inline constexpr int32_t kPreviousRevision = 32885;
inline constexpr int32_t kDualDialogue = 33051;
inline constexpr int32_t kInsertNonSpeakingCharacter = 34002;
inline constexpr int32_t kReformat = 32831;

// Spelling and thesaurus entries of a text pane's context menu.
inline constexpr int32_t kSpellingSuggestionFirst = 40402;
inline constexpr int32_t kSpellingSuggestionLast = 40411;
inline constexpr int32_t kThesaurusSuggestionFirst = 50059;
inline constexpr int32_t kThesaurusSuggestionLast = 50068;
inline constexpr int32_t kIgnoreWord = 33057;
inline constexpr int32_t kLearn = 33058;
inline constexpr int32_t kIgnoreAll = 33059;
inline constexpr int32_t kDeleteRepeatedWord = 33060;
inline constexpr int32_t kCapitalizeWord = 33708;

// Help: the tutorials (none, outline, script, shooting script) and the
// link to the online script-sharing service.
inline constexpr int32_t kTutorialFirst = 34010;
inline constexpr int32_t kTutorialLast = 34013;
inline constexpr int32_t kScriptSharingLink = 33998;

// The status bar's "The Current Page" pane.
inline constexpr int32_t kCurrentPagePane = 61549;

}  // namespace QMCommandIDs
