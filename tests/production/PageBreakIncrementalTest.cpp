/*
 * Compares page breaks reached step by step with those of a single fresh layout. One script takes
 * sixty random edits and is laid out after each, so its breaks are always updated from an earlier
 * state. The resulting text is then split into paragraphs again and put into a new script with the
 * same elements and page height, and the page starts of both must agree.
 */
#include <gtest/gtest.h>

#include <random>

#include "PageScript.h"

namespace {

// A short screenplay with every element kind.
Paragraphs MixedScript() {
    Paragraphs out;
    for (int scene = 0; scene < 6; ++scene) {
        out.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", "Scene Heading"});
        out.push_back({"The door opens and a man walks in, looking around the room for a long while.", "Action"});
        out.push_back({"ANNA", "Character"});
        out.push_back({"(quietly)", "Parenthetical"});
        out.push_back({"You came back. I did not think you would, after all that was said last night.",
                       "Dialogue"});
        out.push_back({"BEN", "Character"});
        out.push_back({"I had to.", "Dialogue"});
        out.push_back({"He sits.", "Action"});
        out.push_back({"CUT TO:", "Transition"});
    }
    return out;
}

std::vector<const char*> ElementNames(const Paragraphs& paragraphs) {
    std::vector<const char*> names;
    // Copies pointers, not characters; MixedScript uses string literals, so they stay valid for
    // the whole run.
    for (const auto& p : paragraphs) names.push_back(p.second);
    return names;
}

// The text split at its returns, each paragraph with its element name.
Paragraphs Split(const std::string& text, const std::vector<const char*>& names) {
    Paragraphs out;
    size_t from = 0;
    for (const char* name : names) {
        // The last paragraph has no return, so npos is cut down to the text's size. "A\rB" gives
        // ends 1 and 3. The text must hold one return fewer than there are names, or paragraphs
        // and names no longer pair up.
        const size_t end = std::min(text.find('\r', from), text.size());
        out.push_back({text.substr(from, end - from), name});
        from = end + 1;
    }
    return out;
}

TEST(PageBreakIncremental, EditedScriptBreaksLikeAFreshOne) {
    const Paragraphs original = MixedScript();
    const std::vector<const char*> names = ElementNames(original);
    std::string text;
    std::vector<int32_t> edited;
    {
        // Lives in a block of its own, so that its engine and platform are gone before the fresh
        // script sets up another pair.
        PageScript s;
        s.Text().SetBreakDialogueAndActionAtSentences(true);
        s.Put(original, 10);
        // A fixed seed repeats the same edits on each run, so a failure can be reproduced.
        std::mt19937 random(29);
        for (int edit = 0; edit < 60; ++edit) {
            const std::string now = s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength()));
            const int32_t at = static_cast<int32_t>(random() % now.size());
            // Returns are never deleted and the inserted words contain none, so the paragraphs
            // keep their number and order and the names still fit in Split.
            if (random() % 3 == 0 && now[at] != '\r') {
                s.Tx().DeleteText(QMRangeSpec(at, at + 1));
            } else {
                // Some words bring periods, at a sentence's end or in an abbreviation, because
                // breaking at sentences is switched on.
                const char* words[] = {"and then ", "more. ", "Dr. Lee ", "quite a long word here "};
                s.Tx().InsertText(words[random() % 4], QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
            }
            s.LayOut();
        }
        text = s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength()));
        edited = s.PageStarts();
    }
    PageScript fresh;
    fresh.Text().SetBreakDialogueAndActionAtSentences(true);
    fresh.Put(Split(text, names), 10);
    EXPECT_EQ(edited, fresh.PageStarts());
}

}  // namespace
