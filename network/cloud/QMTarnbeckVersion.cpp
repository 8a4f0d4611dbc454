/*
 * Reads the service's version list from text into records. ParseVersionList passes the body
 * through SplitListLines and cuts each line at its tabs, keeping the order of the lines. The views
 * that SplitListLines answers point into the caller's text, which must outlive them.
 */
#include "QMTarnbeckVersion.h"

#include "QMDocumentDates.h"
#include "QMTarnbeckVocabulary.h"

std::vector<std::string_view> SplitListLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                         : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        // In a CRLF pair the LF gives an empty piece, which is skipped.
        start = end + 1;
    }
    return lines;
}

QMTarnbeckVersionList ParseVersionList(std::string_view body) {
    QMTarnbeckVersionList versions;
    if (body == QMTarnbeck::kNo || body == QMTarnbeck::kError) return versions;
    for (const std::string_view line : SplitListLines(body)) {
        std::string fields[4];
        size_t start = 0;
        for (int i = 0; i < 4; ++i) {
            const size_t tab = line.find('\t', start);
            fields[i] = std::string(line.substr(start, tab == std::string_view::npos ? std::string_view::npos
                                                                                     : tab - start));
            // A line of two fields, "7" and "Beta", leaves the comment and date empty.
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        versions.push_back({fields[0], fields[1], fields[2], FormatDateTimeText(fields[3], QMTimeZone::kUTCToLocal)});
    }
    return versions;
}
