#pragma once

// Opens documents and web or mail addresses with the desktop's program for
// them (through Qt's desktop services: no shell sees the address).

#include "QMApplicationLauncher.h"

class QPApplicationLauncher : public QMApplicationLauncher {
public:
    // A path beginning with "/" is a file; anything else must be a whole
    // address with its scheme ("https://...", "mailto:...").
    bool Open(const std::string& target) override;
};
