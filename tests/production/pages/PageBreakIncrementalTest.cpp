#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PageScript.h"
#include "QMKeyEvent.h"
#include "QMTxKeyHandler.h"
#include "TxScroll.h"

namespace {

// A short screenplay with every element kind.
Paragraphs MixedScript(int scenes = 6) {
    Paragraphs out;
    for (int scene = 0; scene < scenes; ++scene) {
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
    for (const auto& p : paragraphs) names.push_back(p.second);
    return names;
}

// The text split at its returns, each paragraph with its element name.
Paragraphs Split(const std::string& text, const std::vector<const char*>& names) {
    Paragraphs out;
    size_t from = 0;
    for (const char* name : names) {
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
        PageScript s;
        s.Text().SetBreakDialogueAndActionAtSentences(true);
        s.Put(original, 10);
        std::mt19937 random(29);
        for (int edit = 0; edit < 60; ++edit) {
            const std::string now = s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength()));
            const int32_t at = static_cast<int32_t>(random() % now.size());
            if (random() % 3 == 0 && now[at] != '\r') {
                s.Tx().DeleteText(QMRangeSpec(at, at + 1));
            } else {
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

// Keys typed through the key handler, as a writer types, into a script of
// several text blocks: after the keys at each place the pages equal those of a
// fresh pagination of the same text. Each key lays out its own block and
// those after it only until the pages settle, so a page end left behind
// shows here.
TEST(PageBreakIncremental, TypedKeysAcrossBlocksBreakLikeAFreshScript) {
    const Paragraphs original = MixedScript(40);
    const std::vector<const char*> names = ElementNames(original);
    // The text and its pages after the keys at each place.
    std::vector<std::pair<std::string, std::vector<int32_t>>> seen;
    {
        PageScript s;
        s.Text().SetBreakDialogueAndActionAtSentences(true);
        s.Put(original, 10);
        ASSERT_GE(TxGetTextBlockCount(s.Document()), 3);
        const TxRect window{0, 0, 800, 612};
        TxSetAreaRects(s.Document(), nullptr, &window);
        const std::string typed = "Then she sees it. Dr. Lee waits; ";
        std::mt19937 random(7);
        for (int place = 0; place < 4; ++place) {
            // Into a speech somewhere in the script.
            const int32_t at = s.Text().GetParagraphRange(s.starts[9 * (random() % 40) + 4]).GetStart() + 10;
            s.Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo);
            TxScrollToOffset(s.Document(), at, 0, 100, 0, 0);
            for (int k = 0; k < 44; ++k) {
                const auto c = static_cast<unsigned char>(typed[size_t(k) % typed.size()]);
                QMTxKeyHandler(s.Tx(), QMKeyEvent(QMKey::QMKeyFromCharacter(c, 0))).HandleKey();
                if (k == 43)
                    seen.emplace_back(s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength())),
                                      s.PageStarts());
            }
        }
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        PageScript fresh;
        fresh.Text().SetBreakDialogueAndActionAtSentences(true);
        fresh.Put(Split(seen[i].first, names), 10);
        EXPECT_EQ(seen[i].second, fresh.PageStarts()) << "checkpoint " << i;
    }
}

// Every line start with its page, and the text, of a script.
struct Layout {
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> lines;
};

Layout LayoutOf(PageScript& s) {
    Layout out{s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength())), {}};
    for (const PageScript::Line& line : s.Lines()) out.lines.emplace_back(line.offset, line.page);
    return out;
}

const char* const kSplitSpeech =
    "Listen to me now because nothing else will do for us, whatever you heard about it all "
    "from them and the people in the town, they were lying about the rain. Then we left the "
    "house and walked down to the river where the boats were, and something more happened "
    "there that I will tell you about, finally done.";

// Edits around a speech that the rules break at a sentence start, which
// ends the line above the break early: after each, every line stands where
// a fresh pagination of the text puts it, so no early line end (nor any
// line the rules did not build to the end) is left behind where the break
// moved away or no longer holds.
TEST(PageBreakIncremental, EditsAroundASentenceBreakLeaveNoStaleLineEnd) {
    Paragraphs original;
    for (int i = 0; i < 4; ++i) original.push_back({"He waits " + std::to_string(i) + ".", "Action"});
    original.push_back({"ANNA", "Character"});
    original.push_back({kSplitSpeech, "Dialogue"});
    original.push_back({"He goes.", "Action"});
    const Paragraphs tail = MixedScript(3);
    original.insert(original.end(), tail.begin(), tail.end());
    const std::vector<const char*> names = ElementNames(original);
    struct Edit {
        const char* name;
        const char* at;      // the text the edit starts at
        const char* upTo;    // deleted from there up to this text, when given
        const char* insert;  // then typed there
    };
    const Edit edits[] = {
        {"typed after the sentence break", "river", nullptr, "and slowly along "},
        {"typed before the sentence break", "whatever", nullptr, "and you know it "},
        {"speech made short enough to fit the page", "because", "Then", ""},
        {"speech after the break made short enough to fit the page", "something", "finally", ""},
        {"action added above the speech", "He waits 2", nullptr, "Rain falls on the roof and on the street outside. "},
    };
    for (const Edit& edit : edits) {
        Layout edited;
        {
            PageScript s;
            s.Text().SetBreakDialogueAndActionAtSentences(true);
            s.Put(original, 10);
            const int32_t speech = s.starts[5];
            // The fixture breaks the speech before "Then".
            const std::vector<int32_t> pages = s.PageStarts();
            ASSERT_NE(std::find(pages.begin(), pages.end(), speech + int32_t(std::string(kSplitSpeech).find("Then"))),
                      pages.end());
            const std::string now = s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength()));
            const auto at = static_cast<int32_t>(now.find(edit.at));
            if (edit.upTo) s.Tx().DeleteText(QMRangeSpec(at, static_cast<int32_t>(now.find(edit.upTo))));
            if (*edit.insert) s.Tx().InsertText(edit.insert, QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
            edited = LayoutOf(s);
        }
        PageScript fresh;
        fresh.Text().SetBreakDialogueAndActionAtSentences(true);
        fresh.Put(Split(edited.text, names), 10);
        EXPECT_EQ(edited.lines, LayoutOf(fresh).lines) << edit.name;
    }
}

// Keys typed into a speech that the rules break at a sentence start, lines
// below the break on the next page and just below it, and a long stretch of
// text deleted there: after every key and edit each line stands where a
// fresh pagination of the text puts it. Typing far enough below the break
// leaves the break itself as it was; typing where the rules read the lines
// to place it (and the speech growing over the next page end) moves it.
TEST(PageBreakIncremental, KeysTypedBelowASentenceBreakBreakLikeAFreshScript) {
    const std::string speech = std::string(kSplitSpeech) +
                               " We never went back there. Nobody asked us why we left, and we did not say a word of "
                               "it to anybody. Years later the house was sold, and the river was dammed above the "
                               "town, so the boats were gone as well. That was the end of it.";
    Paragraphs original = ActionParagraphs(4);
    original.push_back({"ANNA", "Character"});
    original.push_back({speech, "Dialogue"});
    original.push_back({"He goes.", "Action"});
    original = Then(original, MixedScript(3));
    const std::vector<const char*> names = ElementNames(original);
    struct Place {
        const char* name;
        const char* at;    // the keys go in before this text
        int deleted;       // characters deleted there first
    };
    const Place places[] = {
        {"keys typed lines below the break", "That was", 0},
        {"keys typed on the next page's second line", "down to", 0},
        {"a stretch below the break deleted, then keys typed", "We never", 60},
    };
    const std::string typed = "So we ran. Then the dog, barking at us, ran as well; ";
    for (const Place& place : places) {
        std::vector<std::pair<Layout, int>> seen;
        {
            PageScript s;
            s.Text().SetBreakDialogueAndActionAtSentences(true);
            s.Put(original, 10);
            const int32_t start = s.starts[5];
            const std::vector<int32_t> pages = s.PageStarts();
            ASSERT_NE(std::find(pages.begin(), pages.end(), start + int32_t(speech.find("Then"))), pages.end());
            const std::string now = s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength()));
            const auto at = static_cast<int32_t>(now.find(place.at));
            if (place.deleted > 0) s.Tx().DeleteText(QMRangeSpec(at, at + place.deleted));
            s.Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo);
            for (int k = 0; k < int(typed.size()); ++k) {
                const auto c = static_cast<unsigned char>(typed[size_t(k)]);
                QMTxKeyHandler(s.Tx(), QMKeyEvent(QMKey::QMKeyFromCharacter(c, 0))).HandleKey();
                if (k % 4 == 3) seen.emplace_back(LayoutOf(s), k);
            }
        }
        for (const auto& [edited, key] : seen) {
            PageScript fresh;
            fresh.Text().SetBreakDialogueAndActionAtSentences(true);
            fresh.Put(Split(edited.text, names), 10);
            EXPECT_EQ(edited.lines, LayoutOf(fresh).lines) << place.name << ", after key " << key;
        }
    }
}

}  // namespace
