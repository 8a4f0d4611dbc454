#pragma once

// A string-resource key: the name of a string list and the index of a text
// in it, counted from 0. The program-wide keys are constants (see
// constants/QMStringResourceKeys.h); their texts live in the string-list
// files of the data folder and are looked up through QMStringResourceMgr.
//
// The table is a view of the list's name, which is a program-wide constant
// with static storage; a key must not be made from a temporary text.

#include <cstdint>
#include <string>
#include <string_view>

struct QMStringResourceID {
    std::string_view table;
    int32_t index = 0;

    // The key's text, or the empty text when no loaded list holds it.
    std::string GetResourceString() const;

    friend constexpr bool operator==(const QMStringResourceID&, const QMStringResourceID&) = default;
};
