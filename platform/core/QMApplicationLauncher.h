#pragma once

// Hands documents and web addresses to the programs of the desktop. Held
// program-wide; its operations arrive with the subsystem that implements it.

#include <string>

#include "QMAbstractSingleton.h"

class QMApplicationLauncher : public QMAbstractSingleton<QMApplicationLauncher> {
public:
    // Opens the document or web address with the desktop's program for it;
    // false when nothing could open it.
    virtual bool Open(const std::string&) { return false; }
};

// Registered while the program has nothing is launched.
class QMNullApplicationLauncher : public QMApplicationLauncher {};
