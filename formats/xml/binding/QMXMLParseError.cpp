/*
 * Joins a parse error's parts into one line, its position last.
 */
#include "QMXMLParseError.h"

std::string QMXMLParseError::Describe() const {
    return kind + " " + message + " on line " + std::to_string(line) + " and column " + std::to_string(column);
}
