#pragma once

// One saved version of a cloud project, as the service lists them: one
// line a version, four TAB-separated fields (empty fields kept):
//
//   version   draft name   comment   save date ("%Y-%m-%d %H:%M:%S")
//
// The body "no" or "error" lists none.

#include <string>
#include <string_view>
#include <vector>

struct QMTarnbeckVersion {
    std::string version;
    std::string draftName;
    std::string comment;
    std::string saved;  // for display, in local time

    bool operator==(const QMTarnbeckVersion&) const = default;
};

using QMTarnbeckVersionList = std::vector<QMTarnbeckVersion>;

inline bool VersionsEqual(const QMTarnbeckVersion& a, const QMTarnbeckVersion& b) { return a == b; }

QMTarnbeckVersionList ParseVersionList(std::string_view body);

// Splits at every CR and at every LF, skipping empty lines.
std::vector<std::string_view> SplitListLines(std::string_view text);
