/*
 * Constant tables that describe the ribbon as data; no widget is made and no command is run here.
 * Small constexpr builders make the rows, item arrays hold the menus, row arrays hold the tabs,
 * and kTabs gathers these for All(). A row list is flat: a group row opens a group, and the rows
 * after it belong to that group until the next group row, so a tab's list has to begin with one.
 * Rows and tabs refer to arrays through spans, so an array must be declared above the table that
 * uses it. The tables have static lifetime, which keeps those spans and the label pointers valid
 * for the whole run.
 */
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

// The group's name travels in the label field; the command is 0 and the items are empty, so a
// reader must go by the kind before it uses the other fields.
constexpr Row Group(const char* name) { return {Kind::kGroup, 0, name, {}}; }
// The label is kept as a bare pointer, so it must be a string literal or something else that lives
// as long as the table.
constexpr Row Button(int32_t command, const char* label) { return {Kind::kButton, command, label, {}}; }
// With a command of its own the button runs it and its arrow opens the
// menu; a menu-button id (or 0) opens the menu alone.
constexpr Row MenuButton(int32_t command, const char* label, std::span<const Item> items) {
    // The span points at the caller's array and copies nothing. In a constexpr table the compiler
    // accepts this just for arrays of static lifetime, such as the item arrays at namespace scope
    // here.
    return {Kind::kMenuButton, command, label, items};
}
// The label is null here, not empty, so code that turns labels into text must test the kind first.
constexpr Row ElementList() { return {Kind::kElementList, 0, nullptr, {}}; }
// Like ElementList() this carries neither command nor label; the kind alone tells the reader what
// to make.
constexpr Row Highlighter() { return {Kind::kHighlighter, 0, nullptr, {}}; }

namespace Ids = QMCommandIDs;

// Ids is an alias of QMCommandIDs, so both spellings name the same constants. Many of these
// commands stand on other tabs too, with their label written out again there; a changed label has
// to be changed in both tables or the tabs will disagree.
constexpr Row kHome[] = {
    Group("File"),
    Button(QMCommandIDs::kNew, "New"),
    Button(QMCommandIDs::kOpen, "Open"),
    Button(Ids::kSave, "Save"),
    Button(QMCommandIDs::kPrint, "Print"),
    Group("Dictionary"),
    Button(QMCommandIDs::kSpelling, "Spelling"),
    Button(QMCommandIDs::kThesaurus, "Thesaurus"),
    Group("Clipboard"),
    Button(Ids::kCut, "Cut"),
    Button(Ids::kCopy, "Copy"),
    Button(Ids::kPaste, "Paste"),
    Group("Undo/Redo"),
    Button(Ids::kUndo, "Undo"),
    Button(Ids::kRedo, "Redo"),
    Group("Script Elements"),
    Button(QMCommandIDs::kNewScene, "New Scene"),
    Button(QMCommandIDs::kTitlePage, "Title Page"),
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

// New, Open, Save and Print repeat rows of the Home tab with the same ids and labels. The row
// order within a group is the order given to the ribbon.
constexpr Row kFile[] = {
    Group("File"),
    Button(QMCommandIDs::kNew, "New"),
    Button(QMCommandIDs::kNewFromTemplate, "New from Template"),
    Button(QMCommandIDs::kOpen, "Open"),
    Button(QMCommandIDs::kClose, "Close"),
    Group("Saving"),
    Button(Ids::kSave, "Save"),
    Button(Ids::kSaveAs, "Save As"),
    Button(QMCommandIDs::kSaveAsPDF, "Save As PDF"),
    Button(QMCommandIDs::kExport, "Export"),
    Button(Ids::kRevert, "Revert"),
    Button(QMCommandIDs::kBackup, "Backup"),
    Group("Printing"),
    Button(QMCommandIDs::kPrintPreview, "Print Preview"),
    Button(QMCommandIDs::kPrint, "Print"),
    Group("Register"),
    Button(QMCommandIDs::kRegisterScript, "ZUV"),
};

// The first two groups hold the same commands as on Home but stand the other way round, Undo/Redo
// before Clipboard. The table makes 16 rows: four groups and twelve buttons.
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
    Button(QMCommandIDs::kReplaceCharacter, "Replace Character"),
};

// The ids run on from kCardsAcrossFirst: n cards is kCardsAcrossFirst + n - 1, so "4" is
// kCardsAcrossFirst + 3. The ninth is written as kCardsAcrossLast, which continues the run as long
// as it equals kCardsAcrossFirst + 8.
constexpr Item kCardsAcross[] = {{QMCommandIDs::kCardsAcrossFirst, "1"},     {QMCommandIDs::kCardsAcrossFirst + 1, "2"},
                                 {QMCommandIDs::kCardsAcrossFirst + 2, "3"}, {QMCommandIDs::kCardsAcrossFirst + 3, "4"},
                                 {QMCommandIDs::kCardsAcrossFirst + 4, "5"}, {QMCommandIDs::kCardsAcrossFirst + 5, "6"},
                                 {QMCommandIDs::kCardsAcrossFirst + 6, "7"}, {QMCommandIDs::kCardsAcrossFirst + 7, "8"},
                                 {QMCommandIDs::kCardsAcrossLast, "9"}};
// This array shares its name with the command QMCommandIDs::kSceneView. Unqualified, the name
// means this menu; the command needs its qualifier.
constexpr Item kSceneView[] = {{QMCommandIDs::kShowAction, "Show Action"},
                               {QMCommandIDs::kShowTitle, "Show Scene Title"},
                               {QMCommandIDs::kShowSummary, "Show Summary"}};

// In the Scene View row the first kSceneView is the command and the second the item array above.
// That command is also the one behind the "Outline" shortcut in QPRibbonZoom. Both menu rows take
// their items by span, so adding an item to an array needs no change here.
constexpr Row kView[] = {
    Group("Script Views"),
    Button(Ids::kNormalView, "Normal View"),
    Button(Ids::kPageView, "Page View"),
    Button(Ids::kSpeedView, "Speed View"),
    Group("Hide/Show"),
    Button(QMCommandIDs::kScriptNotes, "Show ScriptNotes"),
    Button(QMCommandIDs::kRuler, "Show Ruler"),
    Button(QMCommandIDs::kInvisibles, "Show Invisibles"),
    Group("View Scenes"),
    Button(QMCommandIDs::kCardsWithSummaries, "Index Cards - Summary"),
    Button(QMCommandIDs::kCardsWithScript, "Index Cards - Script"),
    MenuButton(QMCommandIDs::kCardsAcrossMenu, "Cards Across", kCardsAcross),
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
// The labels are plain text and are not worked out from the ids, so a new spacing needs both its
// own id and its own label.
constexpr Item kSpacing[] = {
    {QMCommandIDs::kSingleSpace, "1"}, {QMCommandIDs::kOneAndHalfSpace, "1.5"}, {QMCommandIDs::kDoubleSpace, "2"}};
// The first three ids are counted from kSpaceBefore0, so "2" is kSpaceBefore0 + 2, and the ids in
// between must stay free for this. The {0, nullptr} entry is a separator with a null label;
// whoever builds the menu must test for command 0 before reading the label.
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

// The highlighter row stands just once in these tables, which fits the single button pointer
// QPRibbonManager keeps. The element list stands here and on Home, so the manager keeps a vector
// of lists and has to refresh whichever is shown.
constexpr Row kFormat[] = {
    Group("Text"),
    Button(QMCommandIDs::kFont, "Font"),
    Button(QMCommandIDs::kHighlightCharacters, "Highlight Characters"),
    Highlighter(),
    Group("Elements"),
    Button(QMCommandIDs::kElements, "Elements Settings"),
    Button(QMCommandIDs::kCastListOptions, "Cast List Element Options"),
    Button(Ids::kDualDialogue, "Dual Dialogue"),
    ElementList(),
    Group("Paragraph"),
    MenuButton(QMCommandIDs::kAlignmentMenu, "Alignment", kAlignment),
    MenuButton(QMCommandIDs::kSpacingMenu, "Spacing", kSpacing),
    MenuButton(QMCommandIDs::kSpaceBeforeMenu, "Space Before", kSpaceBefore),
    MenuButton(QMCommandIDs::kLeadingMenu, "Leading", kLeading),
};

// Group names are not unique across tabs: "Scenes" is also a group of Production, with other
// buttons. A group is told apart by its tab and its name together.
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

// kBookmarks here and kNewBookmark on the Insert tab are different commands under nearly the same
// label, so take care not to swap them. Title Page is the same command as on Home.
constexpr Row kDocument[] = {
    Group("Page Setup"),
    Button(QMCommandIDs::kPageLayout, "Page Layout"),
    Button(QMCommandIDs::kHeaderAndFooter, "Header and Footer"),
    Button(QMCommandIDs::kMoresAndContinueds, "Mores and Continueds"),
    Button(QMCommandIDs::kWatermark, "Watermark"),
    Button(QMCommandIDs::kTitlePage, "Title Page"),
    Group("Extras"),
    Button(QMCommandIDs::kTypefill, "Typefill"),
    Button(QMCommandIDs::kMacros, "Macros"),
    Button(QMCommandIDs::kBookmarks, "Bookmarks"),
};

// These ids come from QMReportKind, not from QMCommandIDs, yet they go into the same command
// field. A report kind must therefore not be 0, which would make its entry a separator, nor equal
// another command's id. The two separators part the nine entries into two, two and three reports.
constexpr Item kReports[] = {{QMReportKind::kScene, "Scene Report"},
                             {QMReportKind::kLocation, "Location Report"},
                             {0, nullptr},
                             {QMReportKind::kCharacter, "Character Report"},
                             {QMReportKind::kCast, "Cast Report"},
                             {0, nullptr},
                             {QMReportKind::kScript, "Script Report"},
                             {QMReportKind::kScriptNote, "ScriptNote Report"},
                             {QMReportKind::kStatistics, "Statistics Report"}};

// "Play" is the label at rest; the ribbon manager switches the button of kPlay to Pause and back.
// kPlay stands once in the tables, which lets the manager speak of one Play button.
constexpr Row kTools[] = {
    Group("Dictionary"),
    Button(QMCommandIDs::kSpelling, "Spelling"),
    Button(QMCommandIDs::kThesaurus, "Thesaurus"),
    Group("Speech Control"),
    Button(QMCommandIDs::kPlay, "Play"),
    Button(QMCommandIDs::kStop, "Stop"),
    Button(QMCommandIDs::kRewind, "Rewind"),
    Button(QMCommandIDs::kFastForward, "Fast Forward"),
    Button(QMCommandIDs::kAssignVoices, "Assign Voices"),
    Group("Tools"),
    MenuButton(QMCommandIDs::kReportsMenu, "Reports", kReports),
    Button(QMCommandIDs::kNamesDatabase, "Names Database"),
    Button(Ids::kReformat, "Reformat"),
    Button(QMCommandIDs::kFormatAssistant, "Format Assistant"),
    Button(QMCommandIDs::kScriptCompare, "Script Compare"),
    Button(Ids::kNavigator, "Show Navigator"),
    Button(QMCommandIDs::kHostSession, "Host Session"),
    Button(QMCommandIDs::kJoinSession, "Join Session"),
    Button(QMCommandIDs::kOptions, "Options"),
};

// Two entries share a source line, but the menu is read straight through: three commands, a
// separator, then two more.
constexpr Item kLockingTools[] = {
    {QMCommandIDs::kRelockPages, "Relock Pages"},        {QMCommandIDs::kAdjustLockedPage, "Adjust Locked Page"},
    {QMCommandIDs::kEditPageNumber, "Edit Page Number"}, {0, nullptr},
    {QMCommandIDs::kLockNewPage, "Lock New Page"},       {QMCommandIDs::kUnlockPage, "Unlock Page"}};

// kUnlockAPages, kUnlockAllPages and the menu's kUnlockPage are three separate commands, so the
// buttons do not repeat the menu. The menu row comes last and so ends the Locked Pages group.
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
    MenuButton(QMCommandIDs::kLockingToolsMenu, "Locking Tools", kLockingTools),
};

constexpr Item kTutorials[] = {{QMCommandIDs::kOutlineTutorial, "Outline"},
                               {QMCommandIDs::kScriptTutorial, "Script"},
                               {QMCommandIDs::kShootingScriptTutorial, "Shooting Script"}};

// The 0 in the Tutorial Files row means that the button has no command of its own and just opens
// its menu. It does not mean a separator, as it would in an Item.
constexpr Row kHelp[] = {
    Group("Help"),
    Button(QMCommandIDs::kHelpTopics, "Quillmate Help"),
    MenuButton(0, "Tutorial Files", kTutorials),
    Button(QMCommandIDs::kHomePage, "www.quillmate.com"),
    Button(QMCommandIDs::kCheckForUpdates, "Check for Updates"),
    Button(QMCommandIDs::kSubmitFeedback, "Submit Feedback"),
    Button(QMCommandIDs::kCustomerSupport, "Customer Support"),
    Button(QMCommandIDs::kAbout, "About Quillmate"),
};

// The letter after "&" opens the tab with Alt, so the ten letters must differ: H, F, E, V, M, I,
// D, T, P and L. Format uses M because File has F, and Help uses L because Home has H. A new tab
// needs a letter that is still free.
constexpr Tab kTabs[] = {
    {"&Home", kHome},         {"&File", kFile},   {"&Edit", kEdit},   {"&View", kView},
    {"For&mat", kFormat},     {"&Insert", kInsert}, {"&Document", kDocument}, {"&Tools", kTools},
    {"&Production", kProduction}, {"He&lp", kHelp},
};

}  // namespace

// The span refers to a table fixed at compile time, so callers may keep it, and may ask for it
// even while other static objects are still being set up.
std::span<const Tab> All() { return kTabs; }

}  // namespace QPRibbonTabs
