#pragma once

// Which fonts are installed. The answer comes from the platform that makes
// the program's fonts, bound in once it exists; until then no font counts
// as installed.

#include <functional>
#include <string>

class QMFontTable {
public:
    using Lookup = std::function<bool(const std::string& name)>;

    // The program's table.
    static QMFontTable& Get();

    bool HasFont(const std::string& name) const { return fLookup && fLookup(name); }
    // An empty lookup forgets the platform again.
    void SetLookup(Lookup lookup) { fLookup = std::move(lookup); }

private:
    Lookup fLookup;
};
