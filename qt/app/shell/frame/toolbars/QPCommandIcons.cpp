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
    static const std::map<int32_t, const char*> names = {
        // File
        {57600, "document-new"},
        {57601, "document-open"},
        {57602, "window-close"},
        {QMCommandIDs::kSave, "document-save"},
        {34003, "document-save"},
        {QMCommandIDs::kSaveAs, "document-save-as"},
        {57607, "document-print"},
        {57609, "document-print-preview"},
        {QMCommandIDs::kRevert, "document-revert"},
        {32819, "document-send"},
        {50013, "document-page-setup"},
        // Edit
        {QMCommandIDs::kCut, "edit-cut"},
        {QMCommandIDs::kCopy, "edit-copy"},
        {QMCommandIDs::kPaste, "edit-paste"},
        {QMCommandIDs::kUndo, "edit-undo"},
        {QMCommandIDs::kRedo, "edit-redo"},
        {QMCommandIDs::kErase, "edit-delete"},
        {QMCommandIDs::kSelectAll, "edit-select-all"},
        {QMCommandIDs::kFind, "edit-find"},
        {34030, "edit-find-replace"},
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
        {42837, "tools-check-spelling"},
        {42838, "accessories-dictionary"},
        {50008, "preferences-system"},
        {QMCommandIDs::kCharacterNavigator, "system-users"},
        // Speech
        {32790, "media-playback-start"},
        {32791, "media-playback-pause"},
        {33681, "media-playback-stop"},
        {32793, "media-seek-backward"},
        {33684, "media-seek-forward"},
        // Production
        {QMCommandIDs::kLockPages, "changes-prevent"},
        {QMCommandIDs::kUnlockAPages, "changes-allow"},
        {QMCommandIDs::kUnlockAllPages, "changes-allow"},
        // Help
        {QMCommandIDs::kHelpTopics, "help-browser"},
        {57664, "help-about"},
        {QMCommandIDs::kCheckForUpdates, "system-software-update"},
        {QMCommandIDs::kHomePage, "web-browser"},
        {QMCommandIDs::kSubmitFeedback, "mail-send"},
        {QMCommandIDs::kNewBookmark, "bookmark-new"},
        // The program's own
        {32801, "quillmate-new-from-template"},
        {34004, "quillmate-save-cloud"},
        {32821, "quillmate-find-next"},
        {QMCommandIDs::kToggleCase, "quillmate-toggle-case"},
        {QMCommandIDs::kSingleSpace, "quillmate-spacing-1"},
        {QMCommandIDs::kOneAndHalfSpace, "quillmate-spacing-1-5"},
        {QMCommandIDs::kDoubleSpace, "quillmate-spacing-2"},
        {32995, "quillmate-element-scene-heading"},
        {32996, "quillmate-element-action"},
        {32997, "quillmate-element-character"},
        {32998, "quillmate-element-parenthetical"},
        {32999, "quillmate-element-dialogue"},
        {33000, "quillmate-element-transition"},
        {QMCommandIDs::kUnsplit, "quillmate-unsplit"},
        {QMCommandIDs::kSplitVertically, "quillmate-split-side-by-side"},
        {QMCommandIDs::kSplitHorizontally, "quillmate-split-stacked"},
        {QMCommandIDs::kNavigator, "quillmate-navigator"},
        {QMCommandIDs::kNewScene, "quillmate-new-scene"},
        {32811, "quillmate-title-page"},
        {32931, "quillmate-bookmarks"},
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
        {50058, "quillmate-highlighter"},
        // The ribbon's other buttons
        {QMCommandIDs::kSceneNavigator, "quillmate-element-scene-heading"},
        {QMCommandIDs::kScriptNoteNavigator, "quillmate-script-note"},
        {QMCommandIDs::kScriptNotes, "quillmate-script-note"},
        {33997, "x-office-document-template"},
        {33668, "drive-harddisk"},
        {32843, "web-browser"},
        {QMCommandIDs::kSelectScene, "edit-select-all"},
        {QMCommandIDs::kFindSelection, "edit-find"},
        {QMCommandIDs::kNormalView, "text-x-generic"},
        {QMCommandIDs::kPageView, "x-office-document"},
        {QMCommandIDs::kSpeedView, "zoom-out"},
        {50014, "format-indent-more"},
        {325, "x-office-presentation"},
        {QMCommandIDs::kCardsWithScript, "text-x-generic-template"},
        {QMCommandIDs::kSwapPanels, "view-refresh"},
        {34028, "quillmate-highlighter"},
        {32866, "document-properties"},
        {34000, "system-users"},
        {QMCommandIDs::kPageBreak, "go-bottom"},
        {QMCommandIDs::kNewGeneralNote, "accessories-text-editor"},
        {QMCommandIDs::kAttachHeaderLabel, "insert-text"},
        {QMCommandIDs::kInsertNonSpeakingCharacter, "contact-new"},
        {50015, "go-top"},
        {QMCommandIDs::kMoresAndContinueds, "list-add"},
        {34029, "preferences-desktop-wallpaper"},
        {32869, "accessories-character-map"},
        {32873, "preferences-desktop-keyboard-shortcuts"},
        {32835, "audio-speakers"},
        {32844, "x-office-address-book"},
        {QMCommandIDs::kReformat, "format-indent-less"},
        {33759, "emblem-default"},
        {33758, "emblem-documents"},
        {350, "network-workgroup"},
        {351, "network-transmit-receive"},
        {QMCommandIDs::kSceneNumbers, "view-sort-ascending"},
        {QMCommandIDs::kEditSceneNumber, "view-sort-descending"},
        {QMCommandIDs::kOmitScene, "list-remove"},
        {QMCommandIDs::kRevisions, "preferences-other"},
        {50053, "help-faq"},
        {34036, "preferences-system-windows"},
        {QMCommandIDs::kOutlineTutorial, "help-contents"},
        {QMCommandIDs::kScriptTutorial, "help-contents"},
        {QMCommandIDs::kShootingScriptTutorial, "help-contents"},
        // The ribbon's buttons that open a menu: Alignment, Spacing,
        // Reports and Locking Tools.
        {61608, "format-justify-left"},
        {61609, "quillmate-spacing-1"},
        {61612, "document-properties"},
        {61613, "changes-prevent"},
        {61606, "x-office-spreadsheet"},
        {QMCommandIDs::kSceneView, "view-fullscreen"},
        {61610, "go-down"},
        {61611, "format-justify-fill"},
    };
    return names;
}

// The program's own pictures of a name, every size it ships.
QIcon ShippedIcon(const QString& name) {
    QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (!folders) return {};
    const QString icons = QString::fromStdString(folders->GetDataDirectorySpec().GetPath()) + QStringLiteral("Icons/");
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        const QString file = icons + QString::number(size) + QLatin1Char('/') + name + QStringLiteral(".png");
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

}  // namespace

const char* QPCommandIconName(int32_t command) {
    const auto found = IconNames().find(command);
    return found == IconNames().end() ? nullptr : found->second;
}

QIcon QPNamedIcon(const char* name) {
    if (!name) return {};
    static std::map<QString, QIcon> made;
    const QString key = QString::fromLatin1(name);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    QIcon icon = QIcon::hasThemeIcon(key) ? QIcon::fromTheme(key) : ShippedIcon(key);
    made.emplace(key, icon);
    return icon;
}

QIcon QPCommandIcon(int32_t command) { return QPNamedIcon(QPCommandIconName(command)); }

void QPSetUpIconTheme() {
    bool adwaita = false;
    for (const QString& folder : QIcon::themeSearchPaths())
        adwaita = adwaita || QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"));
    if (!adwaita) return;
    // A desktop theme that lacks a name falls back on Adwaita's picture.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    else
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}
