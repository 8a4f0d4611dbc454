#pragma once

// The folder in which the writer's documents are opened and saved by
// default: the "Documents Folder" preference when it names a folder that
// exists; else the desktop's documents folder, which the preference then
// keeps; else, when even that cannot be found, the home folder for this
// run (not stored, so the documents folder is looked for again next time).
// Ends with "/".

#include <string>

std::string QMGetDocumentsFolder();
