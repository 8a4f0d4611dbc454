#pragma once

// One typed value of the registry store: a signed 32-bit integer, a text
// (narrow bytes in the program's code page, kept without a terminator) or
// a run of binary bytes.

#include <cstdint>
#include <string>

enum class QMRegistryType { Integer, String, Binary };

struct QMRegistryValue {
    QMRegistryType type = QMRegistryType::String;
    int32_t integer = 0;  // the value of an Integer
    std::string bytes;    // the text of a String, the bytes of a Binary

    static QMRegistryValue Integer(int32_t value) { return {QMRegistryType::Integer, value, {}}; }
    static QMRegistryValue String(std::string text) { return {QMRegistryType::String, 0, std::move(text)}; }
    static QMRegistryValue Binary(std::string data) { return {QMRegistryType::Binary, 0, std::move(data)}; }

    friend bool operator==(const QMRegistryValue&, const QMRegistryValue&) = default;
};
