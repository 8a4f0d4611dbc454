#pragma once

// The script of the reports' benchmarks: about 200 pages of 54 lines in
// 1,200 short scenes (a heading, a line or two of action, and in two
// scenes of three a short speech), over sixty sets and four characters;
// the same on every run.

#include <cstdint>
#include <string>

#include "ScriptStyles.h"
#include "ScriptWords.h"

inline Paragraphs ShortScenes(int32_t scenes) {
    ScriptWords words;
    auto& random = words.random;
    static const char* const kPlaces[] = {"KITCHEN", "HARBOUR", "LIGHTHOUSE", "CLIFF PATH", "DINER", "PARKING LOT",
                                          "STOREROOM", "ROOF",  "HIGHWAY",    "BOOTH",      "HALL",  "ATTIC"};
    static const char* const kNames[] = {"MINA", "TOM", "ZORA", "OLD SAILOR"};
    Paragraphs out;
    for (int32_t scene = 0; scene < scenes; ++scene) {
        // Sixty sets: twelve places, five parts of each.
        out.push_back({std::string(scene % 2 ? "EXT. " : "INT. ") + kPlaces[random() % 12] + " " +
                           std::to_string(1 + random() % 5) + (scene % 3 ? " - NIGHT" : " - DAY"),
                       "Scene Heading"});
        out.push_back({words(size_t(16 + random() % 20)) + ".", "Action"});
        if (scene % 3 != 2) {
            out.push_back({kNames[random() % 4], "Character"});
            out.push_back({words(size_t(3 + random() % 5)) + ".", "Dialogue"});
        }
    }
    return out;
}
