#pragma once

// Command identifiers of the menus, tool bars, ribbon and accelerators, in
// the order of the menus: one number names one command wherever it is
// offered, and the factories and handlers dispatch on the same numbers. The
// one place each number is written; everything else spells the name.

#include <cstdint>

namespace QMCommandIDs {

// File menu.
inline constexpr int32_t kNew = 57600;
inline constexpr int32_t kNewFromTemplate = 32801;
inline constexpr int32_t kOpen = 57601;
inline constexpr int32_t kClose = 57602;
inline constexpr int32_t kSave = 57603;
inline constexpr int32_t kSaveAs = 57604;
// Save a Copy (the title page window).
inline constexpr int32_t kSaveCopy = 57611;
inline constexpr int32_t kSaveAsPDF = 33997;
inline constexpr int32_t kAddToTarnbeck = 33999;
inline constexpr int32_t kExport = 32819;
inline constexpr int32_t kBackup = 33668;
inline constexpr int32_t kRevert = 50057;
inline constexpr int32_t kPrintPreview = 57609;
inline constexpr int32_t kPrint = 57607;
inline constexpr int32_t kRegisterScript = 32843;
inline constexpr int32_t kShowProjects = 34008;
// Sign In... or Sign Out.
inline constexpr int32_t kSignInOrOut = 34009;
inline constexpr int32_t kVersionHistory = 34007;
// The recent files, one id each from here.
inline constexpr int32_t kRecentFileFirst = 57616;
inline constexpr int32_t kExit = 57665;
// The two pictures of Save: a file of its own, a project in the cloud.
inline constexpr int32_t kSavePicture = 34003;
inline constexpr int32_t kCloudSavePicture = 34004;

// Edit menu.
inline constexpr int32_t kUndo = 57643;
inline constexpr int32_t kRedo = 57644;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kPaste = 57637;
// Delete.
inline constexpr int32_t kErase = 57632;
inline constexpr int32_t kSelectAll = 50016;
inline constexpr int32_t kSelectScene = 32773;
inline constexpr int32_t kFind = 32820;
inline constexpr int32_t kFindNext = 32821;
inline constexpr int32_t kGoTo = 50050;
inline constexpr int32_t kFindSelection = 32825;
inline constexpr int32_t kReplaceCharacter = 34030;
// The Bookmarks drop-down's menu.
inline constexpr int32_t kBookmarksMenu = 32940;

// View menu.
inline constexpr int32_t kNormalView = 33793;
inline constexpr int32_t kPageView = 33789;
inline constexpr int32_t kSpeedView = 33788;
inline constexpr int32_t kScriptNotes = 32877;
inline constexpr int32_t kRuler = 50014;
inline constexpr int32_t kInvisibles = 32774;
// Index Cards - Summary.
inline constexpr int32_t kCardsWithSummaries = 325;
// Index Cards - Script.
inline constexpr int32_t kCardsWithScript = 33792;
// Cards Across: 1 to 9 cards a row.
inline constexpr int32_t kCardsAcrossFirst = 33012;
inline constexpr int32_t kCardsAcrossLast = 33020;
inline constexpr int32_t kSceneView = 33920;
inline constexpr int32_t kShowAction = 33921;
inline constexpr int32_t kShowTitle = 33923;
inline constexpr int32_t kShowSummary = 33922;
inline constexpr int32_t kSplitVertically = 32845;
inline constexpr int32_t kSplitHorizontally = 32846;
inline constexpr int32_t kSwapPanels = 32848;
inline constexpr int32_t kUnsplit = 32847;
// View > Toolbars: one id a bar, Standard to Production.
inline constexpr int32_t kStandardToolbar = 33983;
inline constexpr int32_t kFormatToolbar = 33984;
inline constexpr int32_t kScriptToolbar = 33985;
inline constexpr int32_t kSpeechToolbar = 33986;
inline constexpr int32_t kFileToolbar = 33987;
inline constexpr int32_t kEditToolbar = 33988;
inline constexpr int32_t kViewToolbar = 33989;
inline constexpr int32_t kDocumentToolbar = 33990;
inline constexpr int32_t kToolsToolbar = 33991;
inline constexpr int32_t kProductionToolbar = 33992;
inline constexpr int32_t kToolbarFirst = 33983;
inline constexpr int32_t kToolbarLast = 33992;
inline constexpr int32_t kStatusBar = 59393;
inline constexpr int32_t kCustomize = 50003;
// The zoom items: 75, 90, 100, 125, 150, 175, 200, 250 and 300 per cent
// (33676, within the range, is one-and-a-half spacing).
inline constexpr int32_t kZoomFirst = 33670;
inline constexpr int32_t kZoomLast = 33679;
inline constexpr int32_t kZoom75 = 33670;
inline constexpr int32_t kZoom90 = 33671;
inline constexpr int32_t kZoom100 = 33672;
inline constexpr int32_t kZoom125 = 33673;
inline constexpr int32_t kZoom150 = 33674;
inline constexpr int32_t kZoom175 = 33675;
inline constexpr int32_t kZoom200 = 33677;
inline constexpr int32_t kZoom250 = 33678;
inline constexpr int32_t kZoom300 = 33679;
// Switch to Ribbon View, and back to the classic menus.
inline constexpr int32_t kSwitchView = 34036;
inline constexpr int32_t kNavigator = 33908;
inline constexpr int32_t kSceneNavigator = 33909;
inline constexpr int32_t kScriptNoteNavigator = 33910;
inline constexpr int32_t kCharacterNavigator = 33911;

// Format menu.
inline constexpr int32_t kElements = 32866;
// Cast List Element Options...
inline constexpr int32_t kCastListOptions = 34000;
inline constexpr int32_t kHighlightCharacters = 34028;
inline constexpr int32_t kFont = 50022;
inline constexpr int32_t kAlignLeft = 32797;
inline constexpr int32_t kCenter = 32798;
inline constexpr int32_t kAlignRight = 32799;
inline constexpr int32_t kJustified = 32802;
inline constexpr int32_t kSingleSpace = 32805;
inline constexpr int32_t kOneAndHalfSpace = 33676;
inline constexpr int32_t kDoubleSpace = 32806;
// Space Before: 0 to 3 lines, or another number.
inline constexpr int32_t kSpaceBefore0 = 50023;
inline constexpr int32_t kSpaceBefore1 = 50024;
inline constexpr int32_t kSpaceBefore2 = 50025;
inline constexpr int32_t kSpaceBefore3 = 50026;
inline constexpr int32_t kSpaceBeforeOther = 50027;
// Leading.
inline constexpr int32_t kVeryTight = 33925;
inline constexpr int32_t kTight = 33926;
inline constexpr int32_t kRegular = 33927;
inline constexpr int32_t kLoose = 33928;
inline constexpr int32_t kDualDialogue = 33051;
// The text styles of the tool bars and the ribbon.
inline constexpr int32_t kBold = 32909;
inline constexpr int32_t kItalic = 32910;
inline constexpr int32_t kUnderline = 32911;
inline constexpr int32_t kDoubleUnderline = 50037;
inline constexpr int32_t kWordUnderline = 50038;
inline constexpr int32_t kDottedUnderline = 50039;
inline constexpr int32_t kStrikeout = 32922;
inline constexpr int32_t kSuperscript = 50041;
inline constexpr int32_t kSubscript = 50042;
inline constexpr int32_t kAllCaps = 50043;
inline constexpr int32_t kAllLowerCase = 50044;
inline constexpr int32_t kSmallCaps = 50045;
inline constexpr int32_t kPlainText = 50032;
inline constexpr int32_t kToggleCase = 32993;
// The highlighter button and its colour menu: no colour, twelve swatches
// (Bright Yellow to Grey), a colour of the writer's own.
inline constexpr int32_t kHighlighter = 50058;
inline constexpr int32_t kHighlightNone = 34014;
inline constexpr int32_t kHighlightSwatchFirst = 34015;
inline constexpr int32_t kHighlightSwatchLast = 34026;
inline constexpr int32_t kHighlightCustom = 34027;
// The standard elements, applied to the paragraphs of the selection.
inline constexpr int32_t kElementSceneHeading = 32995;
inline constexpr int32_t kElementAction = 32996;
inline constexpr int32_t kElementCharacter = 32997;
inline constexpr int32_t kElementParenthetical = 32998;
inline constexpr int32_t kElementDialogue = 32999;
inline constexpr int32_t kElementTransition = 33000;

// Insert menu.
inline constexpr int32_t kPageBreak = 50051;
inline constexpr int32_t kNewScene = 42859;
inline constexpr int32_t kNewBookmark = 32932;
inline constexpr int32_t kNewScriptNote = 32876;
inline constexpr int32_t kNewGeneralNote = 34039;
inline constexpr int32_t kEditScriptNote = 34040;
inline constexpr int32_t kNextScriptNote = 34041;
inline constexpr int32_t kPreviousScriptNote = 34042;
inline constexpr int32_t kDeleteScriptNote = 34032;
// Label...
inline constexpr int32_t kAttachHeaderLabel = 32815;
inline constexpr int32_t kNextHeaderLabel = 32816;
inline constexpr int32_t kInsertNonSpeakingCharacter = 34002;
inline constexpr int32_t kSendToScript = 33995;

// Document menu.
inline constexpr int32_t kPageLayout = 50013;
inline constexpr int32_t kHeaderAndFooter = 50015;
inline constexpr int32_t kMoresAndContinueds = 32804;
inline constexpr int32_t kWatermark = 34029;
inline constexpr int32_t kTitlePage = 32811;
inline constexpr int32_t kTypefill = 32869;
inline constexpr int32_t kMacros = 32873;
inline constexpr int32_t kScriptNoteStyles = 32878;
// Bookmarks... (the dialog).
inline constexpr int32_t kBookmarks = 32931;
inline constexpr int32_t kNextBookmark = 32933;
inline constexpr int32_t kPreviousBookmark = 32934;
// The Bookmark menu's n-th bookmark, 33808 to 33907.
inline constexpr int32_t kFirstBookmark = 33808;
inline constexpr int32_t kLastBookmark = 33907;

// Tools menu.
inline constexpr int32_t kSpelling = 42837;
inline constexpr int32_t kThesaurus = 42838;
inline constexpr int32_t kSpeechControl = 32789;
inline constexpr int32_t kAssignVoices = 32835;
// Reports.
inline constexpr int32_t kSceneReport = 32818;
inline constexpr int32_t kLocationReport = 33711;
inline constexpr int32_t kCharacterReport = 32833;
inline constexpr int32_t kCastReport = 33712;
inline constexpr int32_t kScriptReport = 42826;
inline constexpr int32_t kScriptNoteReport = 42819;
inline constexpr int32_t kStatisticsReport = 33713;
inline constexpr int32_t kNamesDatabase = 32844;
inline constexpr int32_t kReformat = 32831;
inline constexpr int32_t kFormatAssistant = 33759;
inline constexpr int32_t kScriptCompare = 33758;
// A shared session: host one with the active script, join one.
inline constexpr int32_t kHostSession = 350;
inline constexpr int32_t kJoinSession = 351;
inline constexpr int32_t kOptions = 50008;

// Speech (the Speech tool bar and the ribbon).
inline constexpr int32_t kPlay = 32790;
inline constexpr int32_t kPause = 32791;
inline constexpr int32_t kStop = 33681;
inline constexpr int32_t kRewind = 32793;
inline constexpr int32_t kFastForward = 33684;
inline constexpr int32_t kReadAlong = 32800;

// Production menu.
inline constexpr int32_t kSceneNumbers = 32863;
inline constexpr int32_t kEditSceneNumber = 42816;
inline constexpr int32_t kDeleteSceneNumbers = 32864;
inline constexpr int32_t kOmitScene = 33710;
inline constexpr int32_t kRevisions = 32862;
inline constexpr int32_t kRevisionMode = 32860;
inline constexpr int32_t kMarkRevised = 32859;
inline constexpr int32_t kClearRevision = 32858;
inline constexpr int32_t kRevertParagraph = 32883;
inline constexpr int32_t kNextRevision = 32884;
inline constexpr int32_t kPreviousRevision = 32885;
inline constexpr int32_t kLockPages = 33689;
inline constexpr int32_t kUnlockAPages = 33690;
inline constexpr int32_t kUnlockAllPages = 33691;
inline constexpr int32_t kRelockPages = 33692;
inline constexpr int32_t kAdjustLockedPage = 33693;
inline constexpr int32_t kEditPageNumber = 33688;
inline constexpr int32_t kLockNewPage = 33694;
inline constexpr int32_t kUnlockPage = 33695;
// A cue's extension: O.S., o.s., V.O., v.o. and CONT'D, 33794 to 33798.
inline constexpr int32_t kExtensionOS = 33794;
inline constexpr int32_t kExtensionContd = 33798;

// Window menu.
inline constexpr int32_t kCascade = 57650;
inline constexpr int32_t kTile = 57651;
// The open windows, one id each from here.
inline constexpr int32_t kWindowListFirst = 65280;

// Help menu.
inline constexpr int32_t kHelpTopics = 57667;
// The tutorials: none, outline, script, shooting script.
inline constexpr int32_t kTutorialFirst = 34010;
inline constexpr int32_t kOutlineTutorial = 34011;
inline constexpr int32_t kScriptTutorial = 34012;
inline constexpr int32_t kShootingScriptTutorial = 34013;
inline constexpr int32_t kTutorialLast = 34013;
inline constexpr int32_t kHomePage = 50052;
inline constexpr int32_t kCheckForUpdates = 50056;
inline constexpr int32_t kSubmitFeedback = 33703;
inline constexpr int32_t kWebSupport = 50055;
inline constexpr int32_t kEmailSupport = 33702;
inline constexpr int32_t kCustomerSupport = 50053;
inline constexpr int32_t kAbout = 57664;
// The link to the online script-sharing service.
inline constexpr int32_t kScriptSharingLink = 33998;

// The scene panes (index cards, scene view).
// A scene's colour: None, Red, Orange, Yellow, Green, Blue, Purple, Grey.
inline constexpr int32_t kSceneColorFirst = 42862;
inline constexpr int32_t kSceneColorLast = 42869;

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
// The greyed note that a word is spelled correctly.
inline constexpr int32_t kSpelledCorrectly = 61558;

// Controls on the tool bars and the ribbon that stand in for a button.
inline constexpr int32_t kElementList = 101;
inline constexpr int32_t kZoomBox = 405;
// The ribbon's menu buttons without a command of their own.
inline constexpr int32_t kCardsAcrossMenu = 61606;
inline constexpr int32_t kAlignmentMenu = 61608;
inline constexpr int32_t kSpacingMenu = 61609;
inline constexpr int32_t kSpaceBeforeMenu = 61610;
inline constexpr int32_t kLeadingMenu = 61611;
inline constexpr int32_t kReportsMenu = 61612;
inline constexpr int32_t kLockingToolsMenu = 61613;
// The ribbon's status bar: the zoom slider and picker, a run's progress.
inline constexpr int32_t kZoomSlider = 61607;
inline constexpr int32_t kZoomPicker = 61614;
inline constexpr int32_t kRunProgress = 61617;

// The status bar's panes.
inline constexpr int32_t kCurrentScenePane = 61548;
// The Current Page.
inline constexpr int32_t kCurrentPagePane = 61549;
inline constexpr int32_t kCurrentElementPane = 61550;
inline constexpr int32_t kCapsLockPane = 59137;
inline constexpr int32_t kNumLockPane = 59138;

}  // namespace QMCommandIDs
