#pragma once

// Random script words from a fixed seed, so every run of a benchmark or a
// test types into the same text.

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

struct ScriptWords {
    std::mt19937 random{7};

    // `count` words joined by single spaces.
    std::string operator()(size_t count) {
        static const char* const kWords[] = {"the",   "door",  "opens", "and",    "she",   "looks", "at",
                                             "him",   "for",   "a",     "long",   "time",  "before", "turning",
                                             "away",  "rain",  "hits",  "window", "quiet", "kitchen"};
        std::string out;
        for (size_t i = 0; i < count; ++i) {
            if (i) out += ' ';
            out += kWords[random() % std::size(kWords)];
        }
        return out;
    }
};
