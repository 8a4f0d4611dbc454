/*
 * Turns a command number into a picture for the buttons. The number is looked up in a fixed table
 * for an icon name, and the name is resolved to the desktop theme's icon where there is one, else
 * to the PNG files in the program's data folder. The outcome is kept by name for the rest of the
 * run, so commands that share a name share one icon. QPSetUpIconTheme therefore belongs before the
 * first lookup, because the choice between theme and shipped files is made once per name.
 */
#include "QPCommandIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <map>

#include "QMAppTexts.h"
#include "QMCommandIDs.h"
#include "QMDirectoryFactory.h"
#include "QMFileSpec.h"
#include "QMSPCommandHndlr.h"
#include "QMSceneListPane.h"
#include "QMScriptPaneCommands.h"
#include "QMSplitLayout.h"
#include "QMTxCmdHandler.h"
#include "QMWebLinks.h"

namespace {

// Commands and their icon names: the freedesktop names first, then the
// program's own.
const std::map<int32_t, const char*>& IconNames() {
    // Built on the first call and then read without change. A command has one row at most, as a
    // map keeps a single value per key and would drop a second row without an error. Names may
    // repeat: kSave and kSavePicture both give "document-save". A name needs a picture in the
    // theme or under Icons/, otherwise the button gets a null icon.
    static const std::map<int32_t, const char*> names = {
        // File
        {QMCommandIDs::kNew, "document-new"},
        {QMCommandIDs::kOpen, "document-open"},
        {QMCommandIDs::kClose, "window-close"},
        {QMCommandIDs::kSave, "document-save"},
        {QMCommandIDs::kSavePicture, "document-save"},
        {QMCommandIDs::kSaveAs, "document-save-as"},
        {QMCommandIDs::kPrint, "document-print"},
        {QMCommandIDs::kPrintPreview, "document-print-preview"},
        {QMCommandIDs::kRevert, "document-revert"},
        {QMCommandIDs::kExport, "document-send"},
        {QMCommandIDs::kPageLayout, "document-page-setup"},
        // Edit
        {QMCommandIDs::kCut, "edit-cut"},
        {QMCommandIDs::kCopy, "edit-copy"},
        {QMCommandIDs::kPaste, "edit-paste"},
        {QMCommandIDs::kUndo, "edit-undo"},
        {QMCommandIDs::kRedo, "edit-redo"},
        {QMCommandIDs::kErase, "edit-delete"},
        {QMCommandIDs::kSelectAll, "edit-select-all"},
        {QMCommandIDs::kFind, "edit-find"},
        {QMCommandIDs::kReplaceCharacter, "edit-find-replace"},
        {QMCommandIDs::kGoTo, "go-jump"},
        // Format
        {QMCommandIDs::kBold, "format-text-bold"},
        {QMCommandIDs::kItalic, "format-text-italic"},
        {QMCommandIDs::kUnderline, "format-text-underline"},
        {QMCommandIDs::kStrikeout, "format-text-strikethrough"},
        {QMCommandIDs::kAlignLeft, "format-justify-left"},
        {QMCommandIDs::kCenter, "format-justify-center"},
        {QMCommandIDs::kAlignRight, "format-justify-right"},
        {QMCommandIDs::kJustified, "format-justify-fill"},
        {QMCommandIDs::kFont, "preferences-desktop-font"},
        {QMCommandIDs::kRevertParagraph, "document-revert"},
        // Tools
        {QMCommandIDs::kSpelling, "tools-check-spelling"},
        {QMCommandIDs::kThesaurus, "accessories-dictionary"},
        {QMCommandIDs::kOptions, "preferences-system"},
        {QMCommandIDs::kCharacterNavigator, "system-users"},
        // Speech
        {QMCommandIDs::kPlay, "media-playback-start"},
        {QMCommandIDs::kPause, "media-playback-pause"},
        {QMCommandIDs::kStop, "media-playback-stop"},
        {QMCommandIDs::kRewind, "media-seek-backward"},
        {QMCommandIDs::kFastForward, "media-seek-forward"},
        // Production
        {QMCommandIDs::kLockPages, "changes-prevent"},
        {QMCommandIDs::kUnlockAPages, "changes-allow"},
        {QMCommandIDs::kUnlockAllPages, "changes-allow"},
        // Help
        {QMCommandIDs::kHelpTopics, "help-browser"},
        {QMCommandIDs::kAbout, "help-about"},
        {QMCommandIDs::kCheckForUpdates, "system-software-update"},
        {QMCommandIDs::kHomePage, "web-browser"},
        {QMCommandIDs::kSubmitFeedback, "mail-send"},
        {QMCommandIDs::kNewBookmark, "bookmark-new"},
        // The program's own
        {QMCommandIDs::kNewFromTemplate, "quillmate-new-from-template"},
        {QMCommandIDs::kCloudSavePicture, "quillmate-save-cloud"},
        {QMCommandIDs::kFindNext, "quillmate-find-next"},
        {QMCommandIDs::kToggleCase, "quillmate-toggle-case"},
        {QMCommandIDs::kSingleSpace, "quillmate-spacing-1"},
        {QMCommandIDs::kOneAndHalfSpace, "quillmate-spacing-1-5"},
        {QMCommandIDs::kDoubleSpace, "quillmate-spacing-2"},
        {QMCommandIDs::kElementSceneHeading, "quillmate-element-scene-heading"},
        {QMCommandIDs::kElementAction, "quillmate-element-action"},
        {QMCommandIDs::kElementCharacter, "quillmate-element-character"},
        {QMCommandIDs::kElementParenthetical, "quillmate-element-parenthetical"},
        {QMCommandIDs::kElementDialogue, "quillmate-element-dialogue"},
        {QMCommandIDs::kElementTransition, "quillmate-element-transition"},
        {QMCommandIDs::kUnsplit, "quillmate-unsplit"},
        {QMCommandIDs::kSplitVertically, "quillmate-split-side-by-side"},
        {QMCommandIDs::kSplitHorizontally, "quillmate-split-stacked"},
        {QMCommandIDs::kNavigator, "quillmate-navigator"},
        {QMCommandIDs::kNewScene, "quillmate-new-scene"},
        {QMCommandIDs::kTitlePage, "quillmate-title-page"},
        {QMCommandIDs::kBookmarks, "quillmate-bookmarks"},
        {QMCommandIDs::kPreviousBookmark, "quillmate-previous-bookmark"},
        {QMCommandIDs::kNextBookmark, "quillmate-next-bookmark"},
        {QMCommandIDs::kNewScriptNote, "quillmate-script-note"},
        {QMCommandIDs::kSendToScript, "quillmate-send-to-script"},
        {QMCommandIDs::kDualDialogue, "quillmate-dual-dialogue"},
        {QMCommandIDs::kInvisibles, "quillmate-show-invisibles"},
        {QMCommandIDs::kRevisionMode, "quillmate-revision-mode"},
        {QMCommandIDs::kMarkRevised, "quillmate-mark-revised"},
        {QMCommandIDs::kClearRevision, "quillmate-clear-revised"},
        {QMCommandIDs::kPreviousRevision, "quillmate-previous-revision"},
        {QMCommandIDs::kNextRevision, "quillmate-next-revision"},
        {QMCommandIDs::kHighlighter, "quillmate-highlighter"},
        // The ribbon's other buttons
        {QMCommandIDs::kSceneNavigator, "quillmate-element-scene-heading"},
        {QMCommandIDs::kScriptNoteNavigator, "quillmate-script-note"},
        {QMCommandIDs::kScriptNotes, "quillmate-script-note"},
        {QMCommandIDs::kSaveAsPDF, "x-office-document-template"},
        {QMCommandIDs::kBackup, "drive-harddisk"},
        {QMCommandIDs::kRegisterScript, "web-browser"},
        {QMCommandIDs::kSelectScene, "edit-select-all"},
        {QMCommandIDs::kFindSelection, "edit-find"},
        {QMCommandIDs::kNormalView, "text-x-generic"},
        {QMCommandIDs::kPageView, "x-office-document"},
        {QMCommandIDs::kSpeedView, "zoom-out"},
        {QMCommandIDs::kRuler, "format-indent-more"},
        {QMCommandIDs::kCardsWithSummaries, "x-office-presentation"},
        {QMCommandIDs::kCardsWithScript, "text-x-generic-template"},
        {QMCommandIDs::kSwapPanels, "view-refresh"},
        {QMCommandIDs::kHighlightCharacters, "quillmate-highlighter"},
        {QMCommandIDs::kElements, "document-properties"},
        {QMCommandIDs::kCastListOptions, "system-users"},
        {QMCommandIDs::kPageBreak, "go-bottom"},
        {QMCommandIDs::kNewGeneralNote, "accessories-text-editor"},
        {QMCommandIDs::kAttachHeaderLabel, "insert-text"},
        {QMCommandIDs::kInsertNonSpeakingCharacter, "contact-new"},
        {QMCommandIDs::kHeaderAndFooter, "go-top"},
        {QMCommandIDs::kMoresAndContinueds, "list-add"},
        {QMCommandIDs::kWatermark, "preferences-desktop-wallpaper"},
        {QMCommandIDs::kTypefill, "accessories-character-map"},
        {QMCommandIDs::kMacros, "preferences-desktop-keyboard-shortcuts"},
        {QMCommandIDs::kAssignVoices, "audio-speakers"},
        {QMCommandIDs::kNamesDatabase, "x-office-address-book"},
        {QMCommandIDs::kReformat, "format-indent-less"},
        {QMCommandIDs::kFormatAssistant, "emblem-default"},
        {QMCommandIDs::kScriptCompare, "emblem-documents"},
        {QMCommandIDs::kHostSession, "network-workgroup"},
        {QMCommandIDs::kJoinSession, "network-transmit-receive"},
        {QMCommandIDs::kSceneNumbers, "view-sort-ascending"},
        {QMCommandIDs::kEditSceneNumber, "view-sort-descending"},
        {QMCommandIDs::kOmitScene, "list-remove"},
        {QMCommandIDs::kRevisions, "preferences-other"},
        {QMCommandIDs::kCustomerSupport, "help-faq"},
        {QMCommandIDs::kSwitchView, "preferences-system-windows"},
        {QMCommandIDs::kOutlineTutorial, "help-contents"},
        {QMCommandIDs::kScriptTutorial, "help-contents"},
        {QMCommandIDs::kShootingScriptTutorial, "help-contents"},
        // The ribbon's buttons that open a menu: Alignment, Spacing,
        // Reports and Locking Tools.
        {QMCommandIDs::kAlignmentMenu, "format-justify-left"},
        {QMCommandIDs::kSpacingMenu, "quillmate-spacing-1"},
        {QMCommandIDs::kReportsMenu, "document-properties"},
        {QMCommandIDs::kLockingToolsMenu, "changes-prevent"},
        {QMCommandIDs::kCardsAcrossMenu, "x-office-spreadsheet"},
        {QMCommandIDs::kSceneView, "view-fullscreen"},
        {QMCommandIDs::kSpaceBeforeMenu, "go-down"},
        {QMCommandIDs::kLeadingMenu, "format-justify-fill"},
    };
    return names;
}

// The program's own pictures of a name, every size it ships.
QIcon ShippedIcon(const QString& name) {
    // Without the directory factory there is no folder to look in, and the null icon goes back to
    // QPNamedIcon, which keeps it; the factory has to exist before a shipped picture is first
    // asked for.
    QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (!folders) return {};
    // Nothing is put between the folder and "Icons/", so the path must already end in a separator.
    // The navigator's picture at size 24, for example, is looked for at
    // Icons/24/quillmate-navigator.png under that folder.
    const QString icons = QString::fromStdString(folders->GetDataDirectorySpec().GetPath()) + QStringLiteral("Icons/");
    QIcon icon;
    // Several sizes go into one icon so that Qt can pick one that suits what a button asks for,
    // rather than scale a single picture. A size added here needs a folder of the same number.
    for (const int size : {16, 24, 32}) {
        const QString file = icons + QString::number(size) + QLatin1Char('/') + name + QStringLiteral(".png");
        // A size without a file is passed over; when none of the three exists the icon stays null,
        // which lets a caller tell that there is no picture.
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

}  // namespace

// The pointer is to a string literal in the table, so it stays valid for the whole run and the
// caller does not free it. A command without a row gives null, which QPNamedIcon accepts.
const char* QPCommandIconName(int32_t command) {
    const auto found = IconNames().find(command);
    return found == IconNames().end() ? nullptr : found->second;
}

QIcon QPNamedIcon(const char* name) {
    if (!name) return {};
    // Filled as names are asked for, so that the theme search and the file checks run once per
    // name. A null icon is kept as well, and a name without a picture is not searched again. The
    // map has no lock: calls belong on the GUI thread, as do the pixmaps.
    static std::map<QString, QIcon> made;
    const QString key = QString::fromLatin1(name);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    // The theme is asked first, also for the program's own names, so a theme can replace a shipped
    // picture. hasThemeIcon decides, because fromTheme on an unknown name would give a null icon
    // and hide the shipped one.
    QIcon icon = QIcon::hasThemeIcon(key) ? QIcon::fromTheme(key) : ShippedIcon(key);
    made.emplace(key, icon);
    return icon;
}

// Works for a command without a row too: the null name comes back as a null icon.
QIcon QPCommandIcon(int32_t command) { return QPNamedIcon(QPCommandIconName(command)); }

void QPSetUpIconTheme() {
    bool adwaita = false;
    // One search path that holds the theme's index file is enough. The index is tested rather than
    // the folder, since a folder without it is no usable icon theme.
    for (const QString& folder : QIcon::themeSearchPaths())
        adwaita = adwaita || QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"));
    // With Adwaita absent the theme settings stay as the desktop made them; names they do not
    // cover then fall through to ShippedIcon.
    if (!adwaita) return;
    // A desktop theme that lacks a name falls back on Adwaita's picture.
    const QString current = QIcon::themeName();
    // The two branches differ in who wins. Without a real theme Adwaita becomes the current one;
    // with a real theme that one stays current and Adwaita is consulted just for names it does not
    // have.
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    else
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}
