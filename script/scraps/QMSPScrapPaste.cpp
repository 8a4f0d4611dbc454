// Where a script scrap goes into a script text: returns are put in so that
// cues, parentheticals and dialogue stay apart and pasted dialogue keeps
// its speaker.

#include <initializer_list>

#include "QMRangeSpec.h"
#include "QMSPScrapText.h"
#include "QMTxText.h"

namespace {

enum : int32_t { kAction = 4, kCharacter = 5, kParenthetical = 6, kDialogue = 7 };

bool IsOneOf(int32_t code, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (c == code) return true;
    return false;
}

}  // namespace

// The state of one paste. Each Into method makes the edits one kind of target paragraph needs and
// returns the offset where the scrap is to go, which may differ from a because of the returns and
// cues put in. ps and pe are the paragraph's start and the end of its text before the return.
struct QMSPScrapText::ScriptPaste {
    QMSPScrapText& scrap;
    QMTxText& text;
    QMSPScrapPasteTarget& script;
    int32_t first = 0;  // element type codes of the scrap's first and last paragraphs
    int32_t last = 0;

    // The qualified name runs the base class's preparation; a plain call would enter the script
    // version again.
    int32_t Plain(int32_t at) { return scrap.QMTxScrapText::PrepareParagraphPaste(text, at); }
    // Recorded edits: undoing the paste takes them out again.
    void Insert(const std::string& chars, int32_t at) {
        text.InsertText(chars, QMRangeSpec::QMRangeSpecAtOffset(at), QMKeepFormat::kNo, QMRedraw::kNo);
    }
    void R(int32_t at) { Insert("\r", at); }
    void RR(int32_t at) { Insert("\r\r", at); }
    bool FirstIs(std::initializer_list<int32_t> codes) const { return IsOneOf(first, codes); }

    int32_t IntoCharacter(int32_t a, int32_t ps, int32_t pe);
    int32_t IntoDialogue(int32_t a, int32_t ps, int32_t pe);
    int32_t IntoParenthetical(int32_t a, int32_t ps, int32_t pe);
    int32_t IntoOther(int32_t a, int32_t type);
    int32_t InsertSpeaker(int32_t a);
};

int32_t QMSPScrapText::PrepareParagraphPaste(QMTxText& target, int32_t a) {
    auto* script = dynamic_cast<QMSPScrapPasteTarget*>(&target);
    if (!script) return QMTxScrapText::PrepareParagraphPaste(target, a);
    QMTxText& own = GetText();
    // The scrap's last return is dropped because the returns are placed case by case below.
    // Clearing the flag keeps a second call from cutting off another character.
    if (EndsWithReturn()) {
        const int32_t length = own.GetTextLength();
        if (length > 0) own.DeleteRangeRaw(QMRangeSpec(length - 1, length));
        ClearEndsWithReturn();
    }
    ScriptPaste paste{*this, target, *script};
    const int32_t length = own.GetTextLength();
    // A first or last paragraph of another kind, such as a scene heading, leaves its code at 0.
    for (int32_t code : {kAction, kCharacter, kParenthetical, kDialogue}) {
        if (ScrapParagraphHasType(0, code)) paste.first = code;
        if (ScrapParagraphHasType(length > 0 ? length - 1 : 0, code)) paste.last = code;
    }
    const QMGenericRange<int> paragraph = target.GetParagraphRange(a);
    const int32_t ps = paragraph.GetStart();
    const int32_t end = paragraph.GetEnd();
    // A paragraph at 20-31 with its return at 30 gives pe = 30, so pe + 1 is the start of the next
    // paragraph.
    const int32_t pe = end > ps && target.GetCharAt(end - 1) == 13 ? end - 1 : end;
    const int32_t type = script->GetTypeCodeAt(a);
    switch (type) {
        case kCharacter: return paste.IntoCharacter(a, ps, pe);
        case kDialogue: return paste.IntoDialogue(a, ps, pe);
        case kParenthetical: return paste.IntoParenthetical(a, ps, pe);
        // Outside a speech a scrap with a known speaker gets a cue of its own; the three cases
        // above build on the speech already there.
        default: return GetSpeaker().empty() ? paste.IntoOther(a, type) : paste.InsertSpeaker(a);
    }
}

int32_t QMSPScrapText::ScriptPaste::IntoCharacter(int32_t a, int32_t ps, int32_t pe) {
    const int32_t next = script.GetTypeCodeAt(pe + 1);
    if (!FirstIs({kParenthetical, kDialogue, kCharacter})) {
        if (!IsOneOf(next, {kDialogue, kParenthetical})) {
            // The new return closes the cue and the scrap goes between it and the old one: with pe
            // = 24 it goes in at 25 as its own paragraph.
            R(pe);
            return pe + 1;
        }
        if (a != ps) {
            // The pasted paragraph, then the speaker's cue again before the
            // dialogue: the cue goes after the place the scrap goes in.
            R(pe + 1);
            // With pe = 24 the return at 25 makes an empty paragraph for the scrap and moves the
            // dialogue to 26, the offset passed here.
            script.ReCue(pe + 2);
            return pe + 1;
        }
        // At the cue's very start the scrap goes in front, so cue and dialogue stay together.
        Plain(a);
        return a;
    }
    if (a != ps) {
        // Dialogue pasted into a cue that has dialogue below simply joins the start of that
        // dialogue, at pe + 1, and needs no return.
        if (!(first == kDialogue && next == kDialogue)) Plain(pe);
        return pe + 1;
    }
    // Spoken text put before another character's cue needs its own speaker's cue.
    if (first != kCharacter) return InsertSpeaker(a);
    Plain(a);
    return a;
}

int32_t QMSPScrapText::ScriptPaste::IntoDialogue(int32_t a, int32_t /*ps*/, int32_t pe) {
    // Dialogue within dialogue belongs to the same speech, so it goes in without any return.
    if (first == kDialogue) return a;
    const bool atEndOfParagraph = a == pe;
    const int32_t r = Plain(a);
    // A parenthetical continues the speech and a cue names its own speaker, so no cue is repeated.
    if (FirstIs({kParenthetical, kCharacter})) return r;
    // The paragraph preparation has put a return after the place the scrap
    // goes in; the rest of the speech after it gets its speaker's cue.
    if (!(atEndOfParagraph && script.GetTypeCodeAt(pe + 2) != kParenthetical)) script.ReCue(r + 1);
    return r;
}

int32_t QMSPScrapText::ScriptPaste::IntoParenthetical(int32_t a, int32_t ps, int32_t pe) {
    if (a <= ps) {
        const int32_t r = Plain(a);
        const QMGenericRange<int> selection = text.GetSelectionRange();
        const bool selectionStartsParagraph =
            text.GetParagraphRange(selection.GetStart()).GetStart() == selection.GetStart();
        if (!(FirstIs({kDialogue, kParenthetical}) || (selectionStartsParagraph && first == kCharacter))) {
            text.DeleteText(QMRangeSpec(selection));
            script.ReCue(r + 1);
        }
        return r;
    }
    // Anything but speech would part the parenthetical from its dialogue, so the scrap takes a
    // paragraph of its own at pe + 1 and the dialogue, now at pe + 2, is cued again.
    if (script.GetTypeCodeAt(pe + 1) == kDialogue && !FirstIs({kCharacter, kParenthetical, kDialogue})) {
        R(pe + 1);
        script.ReCue(pe + 2);
    } else if (first != kDialogue) {
        R(pe);
    }
    return pe + 1;
}

int32_t QMSPScrapText::ScriptPaste::IntoOther(int32_t a, int32_t type) {
    const bool bound = scrap.EndsAtParagraphBound();
    const bool starts = scrap.StartsParagraph();
    if (!bound && last == kDialogue) {
        if (starts && first == kCharacter) {
            // With a = 50 the returns land at 50 and 51 and the scrap goes in at 51: the first
            // ends the text before it, the second ends its last dialogue line.
            RR(a);
            return a + 1;
        }
        if (!starts && first != kCharacter) {
            // The return ends up behind the scrap, so its first paragraph continues the text
            // before a while the text after a starts a new one.
            R(a);
            return a;
        }
        return Plain(a);
    }
    // Action goes straight into action unless the scrap both starts a paragraph and ends at a
    // paragraph bound.
    if (first == kAction && !((bound && starts) || type != kAction)) return a;
    return Plain(a);
}

int32_t QMSPScrapText::ScriptPaste::InsertSpeaker(int32_t a) {
    const std::string& speaker = scrap.GetSpeaker();
    const auto length = int32_t(speaker.size());
    if (scrap.StartsWithReturn()) {
        // The scrap's leading return will close the cue. For a = 40 and the speaker ANNA the name
        // takes 41-45 and the scrap goes in at 45, ahead of the second return.
        RR(a);
        Insert(speaker, a + 1);
        script.SetCharacterElement(a + 1);
        return a + 1 + length;
    }
    if (first == kCharacter) {
        // The scrap's own cue gives way to the speaker's.
        QMTxText& own = scrap.GetText();
        own.DeleteRangeRaw(QMRangeSpec(0, own.GetParagraphRange(0).GetEnd()));
    }
    // Taken before the edits below, which move the paragraph bounds.
    const bool atStart = text.GetParagraphRange(a).GetStart() == a;
    Plain(a);
    R(a);
    // In mid-paragraph the return at a closes the text before it, so the cue begins one further
    // on.
    if (!atStart) ++a;
    Insert(speaker, a);
    script.SetCharacterElement(a);
    // Steps over the name and the return behind it: at a paragraph start, a = 40 and ANNA put the
    // scrap at 45.
    return a + 1 + length;
}
