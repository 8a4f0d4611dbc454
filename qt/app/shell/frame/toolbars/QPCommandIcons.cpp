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
        {QMTxCommandID::kBold, "format-text-bold"},
        {QMTxCommandID::kItalic, "format-text-italic"},
        {QMTxCommandID::kUnderline, "format-text-underline"},
        {QMTxCommandID::kStrikeout, "format-text-strikethrough"},
        {QMTxCommandID::kAlignLeft, "format-justify-left"},
        {QMTxCommandID::kCenter, "format-justify-center"},
        {QMTxCommandID::kAlignRight, "format-justify-right"},
        {QMTxCommandID::kJustified, "format-justify-fill"},
        {QMTxCommandID::kFont, "preferences-desktop-font"},
        {QMSPCommandIDs::kRevertParagraph, "document-revert"},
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
        {QMSPCommandIDs::kLockPages, "changes-prevent"},
        {QMSPCommandIDs::kUnlockAPages, "changes-allow"},
        {QMSPCommandIDs::kUnlockAllPages, "changes-allow"},
        // Help
        {QMWebLinks::kHelpTopics, "help-browser"},
        {57664, "help-about"},
        {QMWebLinks::kCheckForUpdates, "system-software-update"},
        {QMWebLinks::kHomePage, "web-browser"},
        {QMWebLinks::kSubmitFeedback, "mail-send"},
        {QMScriptPaneCommandIDs::kNewBookmark, "bookmark-new"},
        // The program's own
        {32801, "quillmate-new-from-template"},
        {34004, "quillmate-save-cloud"},
        {32821, "quillmate-find-next"},
        {QMTxCommandID::kToggleCase, "quillmate-toggle-case"},
        {QMTxCommandID::kSingleSpace, "quillmate-spacing-1"},
        {QMTxCommandID::kOneAndHalfSpace, "quillmate-spacing-1-5"},
        {QMTxCommandID::kDoubleSpace, "quillmate-spacing-2"},
        {32995, "quillmate-element-scene-heading"},
        {32996, "quillmate-element-action"},
        {32997, "quillmate-element-character"},
        {32998, "quillmate-element-parenthetical"},
        {32999, "quillmate-element-dialogue"},
        {33000, "quillmate-element-transition"},
        {QMSplitCommands::kUnsplit, "quillmate-unsplit"},
        {QMSplitCommands::kSplitVertically, "quillmate-split-side-by-side"},
        {QMSplitCommands::kSplitHorizontally, "quillmate-split-stacked"},
        {QMCommandIDs::kNavigator, "quillmate-navigator"},
        {QMScenePaneCommands::kNewScene, "quillmate-new-scene"},
        {32811, "quillmate-title-page"},
        {32931, "quillmate-bookmarks"},
        {QMScriptPaneCommandIDs::kPreviousBookmark, "quillmate-previous-bookmark"},
        {QMScriptPaneCommandIDs::kNextBookmark, "quillmate-next-bookmark"},
        {QMSPCommandIDs::kNewScriptNote, "quillmate-script-note"},
        {QMScenePaneCommands::kSendToScript, "quillmate-send-to-script"},
        {QMCommandIDs::kDualDialogue, "quillmate-dual-dialogue"},
        {QMTxCommandID::kInvisibles, "quillmate-show-invisibles"},
        {QMSPCommandIDs::kRevisionMode, "quillmate-revision-mode"},
        {QMSPCommandIDs::kMarkRevised, "quillmate-mark-revised"},
        {QMSPCommandIDs::kClearRevision, "quillmate-clear-revised"},
        {QMCommandIDs::kPreviousRevision, "quillmate-previous-revision"},
        {QMCommandIDs::kNextRevision, "quillmate-next-revision"},
        {50058, "quillmate-highlighter"},
        // The ribbon's other buttons
        {QMCommandIDs::kSceneNavigator, "quillmate-element-scene-heading"},
        {QMCommandIDs::kScriptNoteNavigator, "quillmate-script-note"},
        {QMSPCommandIDs::kScriptNotes, "quillmate-script-note"},
        {33997, "x-office-document-template"},
        {33668, "drive-harddisk"},
        {32843, "web-browser"},
        {QMSPCommandIDs::kSelectScene, "edit-select-all"},
        {QMTxCommandID::kFindSelection, "edit-find"},
        {QMCommandIDs::kNormalView, "text-x-generic"},
        {QMCommandIDs::kPageView, "x-office-document"},
        {QMCommandIDs::kSpeedView, "zoom-out"},
        {50014, "format-indent-more"},
        {325, "x-office-presentation"},
        {QMSplitCommands::kCardsWithScript, "text-x-generic-template"},
        {QMSplitCommands::kSwapPanels, "view-refresh"},
        {34028, "quillmate-highlighter"},
        {32866, "document-properties"},
        {34000, "system-users"},
        {QMTxCommandID::kPageBreak, "go-bottom"},
        {QMSPCommandIDs::kNewGeneralNote, "accessories-text-editor"},
        {QMSPCommandIDs::kAttachHeaderLabel, "insert-text"},
        {QMCommandIDs::kInsertNonSpeakingCharacter, "contact-new"},
        {50015, "go-top"},
        {QMSPCommandIDs::kMoresAndContinueds, "list-add"},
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
        {QMSPCommandIDs::kSceneNumbers, "view-sort-ascending"},
        {QMSPCommandIDs::kEditSceneNumber, "view-sort-descending"},
        {QMSPCommandIDs::kOmitScene, "list-remove"},
        {QMSPCommandIDs::kRevisions, "preferences-other"},
        {50053, "help-faq"},
        {34036, "preferences-system-windows"},
        {QMAppTexts::kOutlineTutorialCommand, "help-contents"},
        {QMAppTexts::kScriptTutorialCommand, "help-contents"},
        {QMAppTexts::kShootingScriptTutorialCommand, "help-contents"},
        // The ribbon's buttons that open a menu: Alignment, Spacing,
        // Reports and Locking Tools.
        {61608, "format-justify-left"},
        {61609, "quillmate-spacing-1"},
        {61612, "document-properties"},
        {61613, "changes-prevent"},
        {61606, "x-office-spreadsheet"},
        {QMSplitCommands::kSceneView, "view-fullscreen"},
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
