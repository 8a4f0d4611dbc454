#pragma once

// The program's icon: a page of script with a turned corner and a quill
// stroke, drawn at the sizes window managers and title bars ask for. The
// start-up makes it the application's window icon, which every window of
// the program (the main window and the document windows' corners and
// system menus) shows.

#include <QIcon>

QIcon QPAppIcon();

// Makes the icon the application's window icon; call once the
// application object exists.
void QPInstallAppIcon();
