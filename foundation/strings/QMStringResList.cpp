/*
 * Splits a resource's bytes into an ordered list of entries, with "//" lines dropped and a "##"
 * line giving the list its name.
 */
#include "QMStringResList.h"

QMStringResList::~QMStringResList() = default;

QMStringResList QMStringResList::Parse(std::string_view bytes) {
    QMStringResList list;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(pos, end - pos);
        // The whole run of line ends goes with the line, so blank lines
        // take no index.
        pos = bytes.find_first_not_of("\r\n", end);
        if (pos == std::string_view::npos) pos = bytes.size();

        // Empty only when the bytes begin with line ends; later runs are swallowed above.
        if (line.empty()) continue;
        if (line.size() == 1) {
            list.fEntries.emplace_back(line);
        } else if (line.starts_with("//")) {
            continue;
        } else if (line.starts_with("##")) {
            // With several "##" lines the last one names the list, and none of them takes an
            // index.
            list.fName = line.substr(2);
            list.fNamed = true;
        } else {
            list.fEntries.emplace_back(line);
        }
    }
    return list;
}
