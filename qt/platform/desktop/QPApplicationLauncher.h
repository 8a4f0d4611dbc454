#pragma once

// Opens addresses and documents through Qt's desktop services, so no shell
// ever sees the text. Addresses usually come from a document, so only web
// (http, https) and mail (mailto) addresses are opened; any other kind
// (file:, javascript:, a program's path) is refused with a warning that
// names it, and nothing is started. An address or document the desktop
// has no program for (no web browser, say) is reported the same way.

#include "QMApplicationLauncher.h"

class QPApplicationLauncher : public QMApplicationLauncher {
public:
    bool OpenURL(const std::string& address) override;
    // Only an existing regular file that is not a program: the desktop's
    // opener would run a program rather than show it.
    bool OpenFile(const std::string& path) override;
};
