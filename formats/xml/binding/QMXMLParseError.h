#pragma once

// Why a document did not parse: the library's first error with where it
// stands in the file (lines and columns from 1).

#include <cstdint>
#include <string>

struct QMXMLParseError {
    // The kind of a well-formed document that the program refuses (a
    // DOCTYPE, elements nested too deep).
    static constexpr const char* kRefused = "Refused";

    // "Fatal Error", "Non-Fatal Error" or "Warning" from the library, or
    // kRefused.
    std::string kind;
    std::string message;
    int64_t line = 0;
    int64_t column = 0;

    bool IsSet() const { return !message.empty(); }
    // "<kind> <message> on line <line> and column <column>".
    std::string Describe() const;
};
