#pragma once

// Where the desktop keeps the user's folders, after the XDG base directory
// and user-directory conventions. Each answer is read from the environment
// when asked, is an absolute path without a closing "/", and is "" when it
// cannot be found (relative settings are invalid and ignored).

#include <string>

namespace QMUserFolders {

// $HOME, else the account's home folder from the user database.
std::string Home();
// $XDG_DATA_HOME, else Home() + "/.local/share".
std::string DataHome();
// $XDG_CONFIG_HOME, else Home() + "/.config".
std::string ConfigHome();
// The first entry of $XDG_DATA_DIRS, else "/usr/local/share".
std::string SharedData();
// XDG_DOCUMENTS_DIR of ConfigHome()/user-dirs.dirs, else Home().
std::string Documents();
// $TMPDIR, else "/tmp".
std::string Temp();
// The running program's own file, "" when the system does not say.
std::string ProgramFile();

// The value of XDG_DOCUMENTS_DIR in the text of a user-dirs.dirs file:
// "$HOME/..." or an absolute path in double quotes, "" when absent.
std::string DocumentsFromUserDirs(const std::string& text, const std::string& home);

}  // namespace QMUserFolders
