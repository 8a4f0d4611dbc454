#pragma once

// A generated screenplay of about a given number of pages, the same on every
// run: scene headings, one- to six-line action, cues, parentheticals, one-
// to eight-line speeches and transitions, in the mix of a real script.

#include <cstdint>
#include <string>
#include <utility>

#include "ScriptStyles.h"
#include "ScriptWords.h"

// Paragraphs are added until their lines (with the blank lines the elements
// put above them) fill that many pages of 54 lines.
inline Paragraphs GenerateScreenplay(int32_t pages) {
    ScriptWords words;
    auto& random = words.random;
    Paragraphs out;
    int32_t lines = 0;
    auto add = [&](const char* element, std::string text, int32_t height) {
        out.push_back({std::move(text), element});
        lines += height;
    };
    static const char* const kNames[] = {"MARY", "JOHN", "DETECTIVE RAMOS", "OLD MAN"};
    int32_t scene = 0;
    while (lines < pages * 54) {
        add("Scene Heading", "INT. KITCHEN " + std::to_string(++scene) + " - NIGHT", 3);
        for (int beat = 0; beat < 3; ++beat) {
            const int32_t action = 1 + int32_t(random() % 6);
            add("Action", words(size_t(action) * 10) + ".", 1 + action);
            for (int exchange = 0, n = 2 + int(random() % 3); exchange < n; ++exchange) {
                add("Character", kNames[random() % 4], 2);
                if (random() % 4 == 0) add("Parenthetical", "(quietly)", 1);
                const int32_t speech = 1 + int32_t(random() % 8);
                add("Dialogue", words(size_t(speech) * 6) + ". " + words(3) + "?", speech);
            }
        }
        if (scene % 3 == 0) add("Transition", "CUT TO:", 2);
    }
    return out;
}
