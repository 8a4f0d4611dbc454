#pragma once

// One string list: the texts of one file of the "Resources" folder. A line
// "##Name" names the list (the last such line wins), "//" starts a comment,
// blank lines are skipped, and every other line is one entry, stored as
// written (escapes are resolved on lookup, see QMStringResourceMgr).

#include <string>
#include <string_view>
#include <vector>

class QMStringResList {
public:
    QMStringResList() = default;
    virtual ~QMStringResList();

    // Reads a list from a file's bytes. Lines end at CR or LF; no code-page
    // conversion, byte-order mark or trimming is applied.
    static QMStringResList Parse(std::string_view bytes);

    const std::string& GetName() const { return fName; }
    const std::vector<std::string>& GetEntries() const { return fEntries; }
    // Whether the list was named by a "##" line at all (possibly empty).
    bool IsNamed() const { return fNamed; }

private:
    std::string fName;
    std::vector<std::string> fEntries;
    bool fNamed = false;
};
