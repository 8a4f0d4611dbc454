#pragma once

// The program's own byte string: narrow bytes in the program's code page,
// exactly like the standard string. It is a type of its own so that the
// streams can give it its own overloads: an empty stored QMString leaves
// the target as it was, where the standard string is emptied.

#include <string>
#include <utility>

class QMString : public std::string {
public:
    using std::string::string;
    QMString() = default;
    QMString(const std::string& text) : std::string(text) {}
    QMString(std::string&& text) : std::string(std::move(text)) {}
};
