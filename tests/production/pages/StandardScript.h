#pragma once

// A script with the standard element set on the body of a default US
// Letter script page (648 points) on the deterministic test device.

#include "ScriptOnPages.h"

struct StandardScript : TestDeviceFirst, ScriptOnPages {
    StandardScript() : ScriptOnPages(ScriptElements::kStandard, StandardBodyHeight()) {}

    // Puts the paragraphs in, each with its element, and lays them out.
    void Put(const Paragraphs& paragraphs) {
        Insert(paragraphs);
        Relayout();
    }

    const int32_t bodyHeight = StandardBodyHeight();
};
