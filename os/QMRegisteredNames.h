#pragma once

// The program's table of registered names, from which it obtains the
// numbers of its private window messages and clipboard formats. Registering
// a name answers the same number every time, in every part of the program;
// different names get different numbers, from 0xC000 up to 0xFFFF, so a
// registered number never meets a fixed one such as the plain-text
// clipboard format 1. Names compare ignoring ASCII case. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace QMRegisteredNames {

// The number of the name, registering it on first use; 0 for an empty name
// or when the table is full.
uint32_t Register(std::string_view name);

// The name registered under the number, or the empty text.
std::string NameOf(uint32_t number);

}  // namespace QMRegisteredNames
