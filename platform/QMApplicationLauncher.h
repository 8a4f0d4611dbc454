#pragma once

// Hands web and mail addresses and the program's own files to the programs
// of the desktop. Held program-wide.

#include <string>

#include "QMAbstractSingleton.h"

class QMApplicationLauncher : public QMAbstractSingleton<QMApplicationLauncher> {
public:
    // Opens a web or mail address (a link clicked in a text, the program's
    // web links) with the desktop's program for it; false when it was not
    // opened.
    virtual bool OpenURL(const std::string&) { return false; }
    // Opens a document the program wrote (an absolute path) with the
    // desktop's program for it; false when it was not opened.
    virtual bool OpenFile(const std::string&) { return false; }
};

// Registered while the program launches nothing.
class QMNullApplicationLauncher : public QMApplicationLauncher {};
