#pragma once

// The pictures of the program's commands on the tool bars, the ribbon and
// the quick-access bar. Each command that has one is named by its
// freedesktop icon name ("document-save", "edit-cut", ...) and drawn from
// the desktop's icon theme (Adwaita's where the desktop names none, or for
// a name the desktop's theme lacks).
// The commands that no freedesktop name covers (the split panes, the
// script's elements, revisions, ...) have names of the program's own
// ("quillmate-title-page"), whose pictures it ships in data/Icons/<size>/
// (drawn by scripts/make-icons.sh); a theme that has a picture of the
// same name wins. A command without a picture (the zooms, Cards Across,
// Space Before) answers a null icon, and its button shows its text.

#include <QIcon>

#include <cstdint>

// The icon name of a command; null when it has no picture.
const char* QPCommandIconName(int32_t command);
// Its picture from the theme, else the program's own; null without one.
QIcon QPCommandIcon(int32_t command);
// The picture of an icon name, as QPCommandIcon finds it.
QIcon QPNamedIcon(const char* name);
// Before the first picture: where the desktop names no icon theme (or only
// the bare fallback, hicolor), Adwaita's, when it is installed; a desktop
// theme falls back on Adwaita for the names it lacks.
void QPSetUpIconTheme();
