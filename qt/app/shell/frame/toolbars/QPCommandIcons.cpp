#include "QPCommandIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <map>

#include "QMDirectoryFactory.h"
#include "QMFileSpec.h"

namespace {

// Commands and their icon names: the freedesktop names first, then the
// program's own.
const std::map<int32_t, const char*>& IconNames() {
    static const std::map<int32_t, const char*> names = {
        // File
        {57600, "document-new"},
        {57601, "document-open"},
        {57602, "window-close"},
        {57603, "document-save"},
        {34003, "document-save"},
        {57604, "document-save-as"},
        {57607, "document-print"},
        {57609, "document-print-preview"},
        {50057, "document-revert"},
        {32819, "document-send"},
        {50013, "document-page-setup"},
        // Edit
        {57635, "edit-cut"},
        {57634, "edit-copy"},
        {57637, "edit-paste"},
        {57643, "edit-undo"},
        {57644, "edit-redo"},
        {57632, "edit-delete"},
        {50016, "edit-select-all"},
        {32820, "edit-find"},
        {34030, "edit-find-replace"},
        {50050, "go-jump"},
        // Format
        {32909, "format-text-bold"},
        {32910, "format-text-italic"},
        {32911, "format-text-underline"},
        {32922, "format-text-strikethrough"},
        {32797, "format-justify-left"},
        {32798, "format-justify-center"},
        {32799, "format-justify-right"},
        {32802, "format-justify-fill"},
        {50022, "preferences-desktop-font"},
        {32883, "document-revert"},
        // Tools
        {42837, "tools-check-spelling"},
        {42838, "accessories-dictionary"},
        {50008, "preferences-system"},
        {33911, "system-users"},
        // Speech
        {32790, "media-playback-start"},
        {32791, "media-playback-pause"},
        {33681, "media-playback-stop"},
        {32793, "media-seek-backward"},
        {33684, "media-seek-forward"},
        // Production
        {33689, "changes-prevent"},
        {33690, "changes-allow"},
        {33691, "changes-allow"},
        // Help
        {57667, "help-browser"},
        {57664, "help-about"},
        {50056, "system-software-update"},
        {50052, "web-browser"},
        {33703, "mail-send"},
        {32932, "bookmark-new"},
        // The program's own
        {32801, "quillmate-new-from-template"},
        {34004, "quillmate-save-cloud"},
        {32821, "quillmate-find-next"},
        {32993, "quillmate-toggle-case"},
        {32805, "quillmate-spacing-1"},
        {33676, "quillmate-spacing-1-5"},
        {32806, "quillmate-spacing-2"},
        {32995, "quillmate-element-scene-heading"},
        {32996, "quillmate-element-action"},
        {32997, "quillmate-element-character"},
        {32998, "quillmate-element-parenthetical"},
        {32999, "quillmate-element-dialogue"},
        {33000, "quillmate-element-transition"},
        {32847, "quillmate-unsplit"},
        {32845, "quillmate-split-side-by-side"},
        {32846, "quillmate-split-stacked"},
        {33908, "quillmate-navigator"},
        {42859, "quillmate-new-scene"},
        {32811, "quillmate-title-page"},
        {32931, "quillmate-bookmarks"},
        {32934, "quillmate-previous-bookmark"},
        {32933, "quillmate-next-bookmark"},
        {32876, "quillmate-script-note"},
        {33995, "quillmate-send-to-script"},
        {33051, "quillmate-dual-dialogue"},
        {32774, "quillmate-show-invisibles"},
        {32860, "quillmate-revision-mode"},
        {32859, "quillmate-mark-revised"},
        {32858, "quillmate-clear-revised"},
        {32885, "quillmate-previous-revision"},
        {32884, "quillmate-next-revision"},
        {50058, "quillmate-highlighter"},
        // The ribbon's other buttons
        {33909, "quillmate-element-scene-heading"},
        {33910, "quillmate-script-note"},
        {32877, "quillmate-script-note"},
        {33997, "x-office-document-template"},
        {33668, "drive-harddisk"},
        {32843, "web-browser"},
        {32773, "edit-select-all"},
        {32825, "edit-find"},
        {33793, "text-x-generic"},
        {33789, "x-office-document"},
        {33788, "zoom-out"},
        {50014, "format-indent-more"},
        {325, "x-office-presentation"},
        {33792, "text-x-generic-template"},
        {32848, "view-refresh"},
        {34028, "quillmate-highlighter"},
        {32866, "document-properties"},
        {34000, "system-users"},
        {50051, "go-bottom"},
        {34039, "accessories-text-editor"},
        {32815, "insert-text"},
        {34002, "contact-new"},
        {50015, "go-top"},
        {32804, "list-add"},
        {34029, "preferences-desktop-wallpaper"},
        {32869, "accessories-character-map"},
        {32873, "preferences-desktop-keyboard-shortcuts"},
        {32835, "audio-speakers"},
        {32844, "x-office-address-book"},
        {32831, "format-indent-less"},
        {33759, "emblem-default"},
        {33758, "emblem-documents"},
        {350, "network-workgroup"},
        {351, "network-transmit-receive"},
        {32863, "view-sort-ascending"},
        {42816, "view-sort-descending"},
        {33710, "list-remove"},
        {32862, "preferences-other"},
        {50053, "help-faq"},
        {34036, "preferences-system-windows"},
        {34011, "help-contents"},
        {34012, "help-contents"},
        {34013, "help-contents"},
        // The ribbon's buttons that open a menu: Alignment, Spacing,
        // Reports and Locking Tools.
        {61608, "format-justify-left"},
        {61609, "quillmate-spacing-1"},
        {61612, "document-properties"},
        {61613, "changes-prevent"},
        {61606, "x-office-spreadsheet"},
        {33920, "view-fullscreen"},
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
