/*
 * Builds the derived texts of the versioning service: field prefixes, header values that fit on
 * one line, response names and a window title. Escaping and unescaping are the same replacement
 * with its arguments swapped.
 */
#include "QMTarnbeckVocabulary.h"

#include "QMStringUtilities.h"

namespace QMTarnbeck {

std::string FieldPrefix(std::string_view field) {
    std::string prefix(field);
    prefix += kFieldSeparator;
    return prefix;
}

// Only the full CR LF pair is replaced; a lone CR or LF stays in the value.
std::string EscapeHeaderValue(std::string_view value) {
    return ReplaceAllExact(value, kLineEnd, kValueEscape);
}

std::string UnescapeHeaderValue(std::string_view escaped) {
    return ReplaceAllExact(escaped, kValueEscape, kLineEnd);
}

std::string ResponseNameFor(std::string_view request) {
    constexpr std::string_view kRequestWord = "request";
    constexpr std::string_view kResponseWord = "response";
    if (!request.ends_with(kRequestWord))
        return {};
    // The stem keeps its trailing space: "login request" leaves "login ", which becomes "login
    // response". A bare "request" leaves an empty stem and gives "response".
    const std::string_view stem = request.substr(0, request.size() - kRequestWord.size());
    // The word must stand alone: "prerequest" is not a request.
    if (!stem.empty() && stem.back() != ' ')
        return {};
    std::string response(stem);
    response += kResponseWord;
    return response;
}

std::string VersionHistoryTitle(std::string_view projectName) {
    std::string title(projectName);
    title += " Version History";
    return title;
}

}  // namespace QMTarnbeck
