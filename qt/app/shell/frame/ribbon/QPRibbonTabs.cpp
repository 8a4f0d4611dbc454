#include "QPRibbonTabs.h"

#include "QMAppTexts.h"
#include "QMCommandIDs.h"
#include "QMReportImp.h"
#include "QMSPCommandHndlr.h"
#include "QMSceneListPane.h"
#include "QMScriptPaneCommands.h"
#include "QMSplitLayout.h"
#include "QMTxCmdHandler.h"
#include "QMWebLinks.h"
#include "QPCollabCommands.h"
#include "QPRibbonManager.h"

namespace QPRibbonTabs {
namespace {

using Kind = Row::Kind;

constexpr Row Group(const char* name) { return {Kind::kGroup, 0, name, {}}; }
constexpr Row Button(int32_t command, const char* label) { return {Kind::kButton, command, label, {}}; }
// With a command of its own the button runs it and its arrow opens the
// menu; a menu-button id (or 0) opens the menu alone.
constexpr Row MenuButton(int32_t command, const char* label, std::span<const Item> items) {
    return {Kind::kMenuButton, command, label, items};
}
constexpr Row ElementList() { return {Kind::kElementList, 0, nullptr, {}}; }
constexpr Row Highlighter() { return {Kind::kHighlighter, 0, nullptr, {}}; }

namespace Ids = QMCommandIDs;

constexpr Row kHome[] = {
    Group("File"),
    Button(57600, "New"),
    Button(57601, "Open"),
    Button(Ids::kSave, "Save"),
    Button(57607, "Print"),
    Group("Dictionary"),
    Button(42837, "Spelling"),
    Button(42838, "Thesaurus"),
    Group("Clipboard"),
    Button(Ids::kCut, "Cut"),
    Button(Ids::kCopy, "Copy"),
    Button(Ids::kPaste, "Paste"),
    Group("Undo/Redo"),
    Button(Ids::kUndo, "Undo"),
    Button(Ids::kRedo, "Redo"),
    Group("Script Elements"),
    Button(QMCommandIDs::kNewScene, "New Scene"),
    Button(32811, "Title Page"),
    ElementList(),
    Group("Styles"),
    Button(QMCommandIDs::kBold, "Bold"),
    Button(QMCommandIDs::kItalic, "Italic"),
    Button(QMCommandIDs::kUnderline, "Underline"),
    Group("Window"),
    Button(QMCommandIDs::kUnsplit, "Unsplit Panels"),
    Button(QMCommandIDs::kSplitVertically, "Split Vertically"),
    Button(QMCommandIDs::kSplitHorizontally, "Split Horizontally"),
    Group("Navigator"),
    Button(Ids::kSceneNavigator, "Scenes"),
    Button(Ids::kScriptNoteNavigator, "ScriptNotes"),
    Button(Ids::kCharacterNavigator, "Characters"),
};

constexpr Row kFile[] = {
    Group("File"),
    Button(57600, "New"),
    Button(32801, "New from Template"),
    Button(57601, "Open"),
    Button(57602, "Close"),
    Group("Saving"),
    Button(Ids::kSave, "Save"),
    Button(Ids::kSaveAs, "Save As"),
    Button(33997, "Save As PDF"),
    Button(32819, "Export"),
    Button(Ids::kRevert, "Revert"),
    Button(33668, "Backup"),
    Group("Printing"),
    Button(57609, "Print Preview"),
    Button(57607, "Print"),
    Group("Register"),
    Button(32843, "ZUV"),
};

constexpr Row kEdit[] = {
    Group("Undo/Redo"),
    Button(Ids::kUndo, "Undo"),
    Button(Ids::kRedo, "Redo"),
    Group("Clipboard"),
    Button(Ids::kCut, "Cut"),
    Button(Ids::kCopy, "Copy"),
    Button(Ids::kPaste, "Paste"),
    Group("Editing"),
    Button(Ids::kErase, "Delete"),
    Button(Ids::kSelectAll, "Select All"),
    Button(QMCommandIDs::kSelectScene, "Select Scene"),
    Group("Find"),
    Button(Ids::kFind, "Find"),
    Button(Ids::kGoTo, "Go To"),
    Button(QMCommandIDs::kFindSelection, "Find Selection"),
    Button(34030, "Replace Character"),
};

constexpr Item kCardsAcross[] = {{33012, "1"}, {33013, "2"}, {33014, "3"}, {33015, "4"}, {33016, "5"},
                                 {33017, "6"}, {33018, "7"}, {33019, "8"}, {33020, "9"}};
constexpr Item kSceneView[] = {{QMCommandIDs::kShowAction, "Show Action"},
                               {QMCommandIDs::kShowTitle, "Show Scene Title"},
                               {QMCommandIDs::kShowSummary, "Show Summary"}};

constexpr Row kView[] = {
    Group("Script Views"),
    Button(Ids::kNormalView, "Normal View"),
    Button(Ids::kPageView, "Page View"),
    Button(Ids::kSpeedView, "Speed View"),
    Group("Hide/Show"),
    Button(QMCommandIDs::kScriptNotes, "Show ScriptNotes"),
    Button(50014, "Show Ruler"),
    Button(QMCommandIDs::kInvisibles, "Show Invisibles"),
    Group("View Scenes"),
    Button(325, "Index Cards - Summary"),
    Button(QMCommandIDs::kCardsWithScript, "Index Cards - Script"),
    MenuButton(61606, "Cards Across", kCardsAcross),
    MenuButton(QMCommandIDs::kSceneView, "Scene View", kSceneView),
    Group("Window"),
    Button(QMCommandIDs::kSplitVertically, "Split Vertically"),
    Button(QMCommandIDs::kSplitHorizontally, "Split Horizontally"),
    Button(QMCommandIDs::kSwapPanels, "Swap Panels"),
    Button(QMCommandIDs::kUnsplit, "Unsplit Panels"),
    Button(QMCommandIDs::kSwitchView, "Switch To Classic View"),
};

constexpr Item kAlignment[] = {{QMCommandIDs::kAlignLeft, "Left"},
                               {QMCommandIDs::kCenter, "Centered"},
                               {QMCommandIDs::kAlignRight, "Right"},
                               {QMCommandIDs::kJustified, "Justified"}};
constexpr Item kSpacing[] = {
    {QMCommandIDs::kSingleSpace, "1"}, {QMCommandIDs::kOneAndHalfSpace, "1.5"}, {QMCommandIDs::kDoubleSpace, "2"}};
constexpr Item kSpaceBefore[] = {{QMCommandIDs::kSpaceBefore0, "0"},
                                 {QMCommandIDs::kSpaceBefore0 + 1, "1"},
                                 {QMCommandIDs::kSpaceBefore0 + 2, "2"},
                                 {QMCommandIDs::kSpaceBefore3, "3"},
                                 {0, nullptr},
                                 {QMCommandIDs::kSpaceBeforeOther, "Other..."}};
constexpr Item kLeading[] = {{QMCommandIDs::kVeryTight, "Very Tight"},
                             {QMCommandIDs::kTight, "Tight"},
                             {QMCommandIDs::kRegular, "Regular"},
                             {QMCommandIDs::kLoose, "Loose"}};

constexpr Row kFormat[] = {
    Group("Text"),
    Button(QMCommandIDs::kFont, "Font"),
    Button(34028, "Highlight Characters"),
    Highlighter(),
    Group("Elements"),
    Button(32866, "Elements Settings"),
    Button(34000, "Cast List Element Options"),
    Button(Ids::kDualDialogue, "Dual Dialogue"),
    ElementList(),
    Group("Paragraph"),
    MenuButton(61608, "Alignment", kAlignment),
    MenuButton(61609, "Spacing", kSpacing),
    MenuButton(61610, "Space Before", kSpaceBefore),
    MenuButton(61611, "Leading", kLeading),
};

constexpr Row kInsert[] = {
    Group("Insert"),
    Button(QMCommandIDs::kPageBreak, "Page Break"),
    Button(QMCommandIDs::kNewScriptNote, "ScriptNote"),
    Button(QMCommandIDs::kNewGeneralNote, "General Note"),
    Button(QMCommandIDs::kAttachHeaderLabel, "Label"),
    Button(QMCommandIDs::kNewBookmark, "Bookmark"),
    Button(Ids::kInsertNonSpeakingCharacter, "Non-Speaking Character"),
    Group("Scenes"),
    Button(QMCommandIDs::kNewScene, "New Scene"),
    Button(QMCommandIDs::kSendToScript, "Send to Script"),
};

constexpr Row kDocument[] = {
    Group("Page Setup"),
    Button(50013, "Page Layout"),
    Button(50015, "Header and Footer"),
    Button(QMCommandIDs::kMoresAndContinueds, "Mores and Continueds"),
    Button(34029, "Watermark"),
    Button(32811, "Title Page"),
    Group("Extras"),
    Button(32869, "Typefill"),
    Button(32873, "Macros"),
    Button(32931, "Bookmarks"),
};

constexpr Item kReports[] = {{QMReportKind::kScene, "Scene Report"},
                             {QMReportKind::kLocation, "Location Report"},
                             {0, nullptr},
                             {QMReportKind::kCharacter, "Character Report"},
                             {QMReportKind::kCast, "Cast Report"},
                             {0, nullptr},
                             {QMReportKind::kScript, "Script Report"},
                             {QMReportKind::kScriptNote, "ScriptNote Report"},
                             {QMReportKind::kStatistics, "Statistics Report"}};

constexpr Row kTools[] = {
    Group("Dictionary"),
    Button(42837, "Spelling"),
    Button(42838, "Thesaurus"),
    Group("Speech Control"),
    Button(QMCommandIDs::kPlay, "Play"),
    Button(33681, "Stop"),
    Button(32793, "Rewind"),
    Button(33684, "Fast Forward"),
    Button(32835, "Assign Voices"),
    Group("Tools"),
    MenuButton(61612, "Reports", kReports),
    Button(32844, "Names Database"),
    Button(Ids::kReformat, "Reformat"),
    Button(33759, "Format Assistant"),
    Button(33758, "Script Compare"),
    Button(Ids::kNavigator, "Show Navigator"),
    Button(QMCommandIDs::kHostSession, "Host Session"),
    Button(QMCommandIDs::kJoinSession, "Join Session"),
    Button(50008, "Options"),
};

constexpr Item kLockingTools[] = {
    {QMCommandIDs::kRelockPages, "Relock Pages"},        {QMCommandIDs::kAdjustLockedPage, "Adjust Locked Page"},
    {QMCommandIDs::kEditPageNumber, "Edit Page Number"}, {0, nullptr},
    {QMCommandIDs::kLockNewPage, "Lock New Page"},       {QMCommandIDs::kUnlockPage, "Unlock Page"}};

constexpr Row kProduction[] = {
    Group("Scenes"),
    Button(QMCommandIDs::kSceneNumbers, "Scene Numbers"),
    Button(QMCommandIDs::kEditSceneNumber, "Edit Scene Number"),
    Button(QMCommandIDs::kOmitScene, "Omit Scene"),
    Group("Revisions"),
    Button(QMCommandIDs::kRevisions, "Revisions Setup"),
    Button(QMCommandIDs::kRevisionMode, "Revision Mode"),
    Button(QMCommandIDs::kMarkRevised, "Mark Revised"),
    Button(QMCommandIDs::kClearRevision, "Clear Revised"),
    Button(Ids::kNextRevision, "Next Revision"),
    Button(Ids::kPreviousRevision, "Previous Revision"),
    Group("Locked Pages"),
    Button(QMCommandIDs::kLockPages, "Lock Pages"),
    Button(QMCommandIDs::kUnlockAPages, "Unlock \"A\" Pages"),
    Button(QMCommandIDs::kUnlockAllPages, "Unlock All Pages"),
    MenuButton(61613, "Locking Tools", kLockingTools),
};

constexpr Item kTutorials[] = {{QMCommandIDs::kOutlineTutorial, "Outline"},
                               {QMCommandIDs::kScriptTutorial, "Script"},
                               {QMCommandIDs::kShootingScriptTutorial, "Shooting Script"}};

constexpr Row kHelp[] = {
    Group("Help"),
    Button(QMCommandIDs::kHelpTopics, "Quillmate Help"),
    MenuButton(0, "Tutorial Files", kTutorials),
    Button(QMCommandIDs::kHomePage, "www.quillmate.com"),
    Button(QMCommandIDs::kCheckForUpdates, "Check for Updates"),
    Button(QMCommandIDs::kSubmitFeedback, "Submit Feedback"),
    Button(50053, "Customer Support"),
    Button(57664, "About Quillmate"),
};

constexpr Tab kTabs[] = {
    {"&Home", kHome},         {"&File", kFile},   {"&Edit", kEdit},   {"&View", kView},
    {"For&mat", kFormat},     {"&Insert", kInsert}, {"&Document", kDocument}, {"&Tools", kTools},
    {"&Production", kProduction}, {"He&lp", kHelp},
};

}  // namespace

std::span<const Tab> All() { return kTabs; }

}  // namespace QPRibbonTabs
