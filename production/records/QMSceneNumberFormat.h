#pragma once

// The arithmetic of scene numbers: "12" is followed by "13", "12A" by
// "12A1", "A7" by "A8"; a scene put between kept numbers gets a letter
// ("5A" between 5 and 6, "5B" after 5A, "5aA" between 5 and 5A).

#include <cstdint>
#include <string>

// A number read as a leading integer and the word after it.
struct QMParsedSceneNumber {
    int32_t fields = 0;  // 0: no leading integer; 1: only one; 2: with a suffix
    int32_t number = 0;
    std::string suffix;
};

QMParsedSceneNumber QMParseSceneNumber(const std::string& text);

// The number that follows `previous` (empty when no scene before is
// numbered: "1").
std::string QMSceneNumberAfter(const std::string& previous);

// The number of a scene between the numbered scenes `previous` and `next`
// (either may be empty); when no letter fits, the number after `previous`.
std::string QMSceneNumberBetween(const std::string& previous, const std::string& next);

// Raises a suffix by one: its last letter counts on (A gives B), a last Z
// (or z) gains a place after it ("5Z" gives "5ZA", never "5AA", which is
// the number between 5A and 5B); trailing digits carry as decimals ("A9"
// gives "A10").
std::string QMIncrementSceneSuffix(std::string suffix);
