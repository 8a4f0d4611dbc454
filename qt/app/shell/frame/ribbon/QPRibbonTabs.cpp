#include "QPRibbonTabs.h"

#include "QMAppTexts.h"
#include "QMCommandIDs.h"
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

namespace Tx = QMTxCommandID;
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
    Button(42859, "New Scene"),
    Button(32811, "Title Page"),
    ElementList(),
    Group("Styles"),
    Button(Tx::kBold, "Bold"),
    Button(Tx::kItalic, "Italic"),
    Button(Tx::kUnderline, "Underline"),
    Group("Window"),
    Button(32847, "Unsplit Panels"),
    Button(32845, "Split Vertically"),
    Button(32846, "Split Horizontally"),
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
    Button(32773, "Select Scene"),
    Group("Find"),
    Button(Ids::kFind, "Find"),
    Button(Ids::kGoTo, "Go To"),
    Button(Tx::kFindSelection, "Find Selection"),
    Button(34030, "Replace Character"),
};

constexpr Item kCardsAcross[] = {{33012, "1"}, {33013, "2"}, {33014, "3"}, {33015, "4"}, {33016, "5"},
                                 {33017, "6"}, {33018, "7"}, {33019, "8"}, {33020, "9"}};
constexpr Item kSceneView[] = {{33921, "Show Action"}, {33923, "Show Scene Title"}, {33922, "Show Summary"}};

constexpr Row kView[] = {
    Group("Script Views"),
    Button(Ids::kNormalView, "Normal View"),
    Button(Ids::kPageView, "Page View"),
    Button(Ids::kSpeedView, "Speed View"),
    Group("Hide/Show"),
    Button(32877, "Show ScriptNotes"),
    Button(50014, "Show Ruler"),
    Button(Tx::kInvisibles, "Show Invisibles"),
    Group("View Scenes"),
    Button(325, "Index Cards - Summary"),
    Button(33792, "Index Cards - Script"),
    MenuButton(61606, "Cards Across", kCardsAcross),
    MenuButton(33920, "Scene View", kSceneView),
    Group("Window"),
    Button(32845, "Split Vertically"),
    Button(32846, "Split Horizontally"),
    Button(32848, "Swap Panels"),
    Button(32847, "Unsplit Panels"),
    Button(QPRibbonManager::kSwitchView, "Switch To Classic View"),
};

constexpr Item kAlignment[] = {
    {Tx::kAlignLeft, "Left"}, {Tx::kCenter, "Centered"}, {Tx::kAlignRight, "Right"}, {Tx::kJustified, "Justified"}};
constexpr Item kSpacing[] = {{Tx::kSingleSpace, "1"}, {Tx::kOneAndHalfSpace, "1.5"}, {Tx::kDoubleSpace, "2"}};
constexpr Item kSpaceBefore[] = {
    {Tx::kSpaceBefore0, "0"}, {Tx::kSpaceBefore0 + 1, "1"}, {Tx::kSpaceBefore0 + 2, "2"},
    {Tx::kSpaceBefore3, "3"}, {0, nullptr},                 {Tx::kSpaceBeforeOther, "Other..."}};
constexpr Item kLeading[] = {
    {Tx::kVeryTight, "Very Tight"}, {Tx::kTight, "Tight"}, {Tx::kRegular, "Regular"}, {Tx::kLoose, "Loose"}};

constexpr Row kFormat[] = {
    Group("Text"),
    Button(Tx::kFont, "Font"),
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
    Button(Tx::kPageBreak, "Page Break"),
    Button(32876, "ScriptNote"),
    Button(34039, "General Note"),
    Button(32815, "Label"),
    Button(32932, "Bookmark"),
    Button(Ids::kInsertNonSpeakingCharacter, "Non-Speaking Character"),
    Group("Scenes"),
    Button(42859, "New Scene"),
    Button(33995, "Send to Script"),
};

constexpr Row kDocument[] = {
    Group("Page Setup"),
    Button(50013, "Page Layout"),
    Button(50015, "Header and Footer"),
    Button(32804, "Mores and Continueds"),
    Button(34029, "Watermark"),
    Button(32811, "Title Page"),
    Group("Extras"),
    Button(32869, "Typefill"),
    Button(32873, "Macros"),
    Button(32931, "Bookmarks"),
};

constexpr Item kReports[] = {{32818, "Scene Report"},     {33711, "Location Report"},   {0, nullptr},
                             {32833, "Character Report"}, {33712, "Cast Report"},       {0, nullptr},
                             {42826, "Script Report"},    {42819, "ScriptNote Report"}, {33713, "Statistics Report"}};

constexpr Row kTools[] = {
    Group("Dictionary"),
    Button(42837, "Spelling"),
    Button(42838, "Thesaurus"),
    Group("Speech Control"),
    Button(kPlay, "Play"),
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
    Button(kQPHostSessionCommand, "Host Session"),
    Button(kQPJoinSessionCommand, "Join Session"),
    Button(50008, "Options"),
};

constexpr Item kLockingTools[] = {{33692, "Relock Pages"},   {33693, "Adjust Locked Page"},
                                  {33688, "Edit Page Number"}, {0, nullptr},
                                  {33694, "Lock New Page"},  {33695, "Unlock Page"}};

constexpr Row kProduction[] = {
    Group("Scenes"),
    Button(32863, "Scene Numbers"),
    Button(42816, "Edit Scene Number"),
    Button(33710, "Omit Scene"),
    Group("Revisions"),
    Button(32862, "Revisions Setup"),
    Button(32860, "Revision Mode"),
    Button(32859, "Mark Revised"),
    Button(32858, "Clear Revised"),
    Button(Ids::kNextRevision, "Next Revision"),
    Button(Ids::kPreviousRevision, "Previous Revision"),
    Group("Locked Pages"),
    Button(33689, "Lock Pages"),
    Button(33690, "Unlock \"A\" Pages"),
    Button(33691, "Unlock All Pages"),
    MenuButton(61613, "Locking Tools", kLockingTools),
};

constexpr Item kTutorials[] = {{QMAppTexts::kOutlineTutorialCommand, "Outline"},
                               {QMAppTexts::kScriptTutorialCommand, "Script"},
                               {QMAppTexts::kShootingScriptTutorialCommand, "Shooting Script"}};

constexpr Row kHelp[] = {
    Group("Help"),
    Button(QMWebLinks::kHelpTopics, "Quillmate Help"),
    MenuButton(0, "Tutorial Files", kTutorials),
    Button(QMWebLinks::kHomePage, "www.quillmate.com"),
    Button(QMWebLinks::kCheckForUpdates, "Check for Updates"),
    Button(QMWebLinks::kSubmitFeedback, "Submit Feedback"),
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
