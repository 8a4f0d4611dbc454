/*
 * Writes a report on one character: statistics first, then the scenes the character appears in,
 * with optional headings, arc beats and dialogue. The figures come from a statistics collector
 * that must have finished before they are written, so it is placed ahead of this job in Run and
 * DoStep finishes it if needed. DoStep is a small state machine whose opening states write the
 * fixed parts without moving the position; after that, each call walks a batch of paragraphs.
 * Fields remembering the last heading and beat written carry over between batches.
 */
#include "QMCharacterReport.h"

#include <algorithm>

#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptTextUtilities.h"

namespace {

// Comparing lengths first spares the upper-casing for most names that differ.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && QMReportUpper(a) == QMReportUpper(b);
}

// The same two steps, in the same order, as the cast report uses on its cues.
std::string TrimAtParenthesisText(const std::string& cue) {
    return StripCharacterExtension(TrimWhiteSpace(cue, true), true);
}

std::string TrimRightOf(std::string text, const char* chars) {
    while (!text.empty() && std::string(chars).find(text.back()) != std::string::npos) text.pop_back();
    return text;
}

}  // namespace

QMCharacterReport::QMCharacterReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                                     QMCharacterReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs),
      fCharPrefs(prefs),
      fName(prefs.CharacterName),
      fCollector(std::make_unique<QMStatisticsGetter>(source)) {}

std::string QMCharacterReport::GetReportName() const { return QMReportText(488) + " " + fName; }
std::string QMCharacterReport::GetProgressText() const { return QMReportText(192); }
std::string QMCharacterReport::GetTitleSuffix() const { return QMReportText(194) + " \"" + fName + "\""; }

void QMCharacterReport::Run() { RunJobs({fCollector.get(), this}); }

// The style for the scene walk: two indent steps in on the left, and for kind 7 a right indent
// changed by minus one step.
QMReportElementWithIndent QMCharacterReport::Walk(int32_t kind) const {
    QMReportElementWithIndent e = Element(kind);
    e.AddLeftIndent(2 * kQMReportIndent);
    if (kind == 7) e.AddRightIndent(-kQMReportIndent);
    return e;
}

// The states run 0, 3, 1, then 2, which is the default case and repeats until the text ends. The
// first three leave position alone, because WriteAppearances takes position 0 as the sign to write
// its own heading.
bool QMCharacterReport::DoStep(int32_t& position) {
    switch (fState) {
        case 0:
            if (!fCollector->IsFinished()) {
                int32_t collected = 0;
                // The collector counts in a position of its own, so finishing it here does not
                // disturb this report's.
                while (fCollector->TakeAction(collected)) {
                }
            }
            WriteTitle();
            fState = 3;
            break;
        case 3:
            WriteHeaderAndFooter();
            fState = 1;
            break;
        case 1:
            WriteStatistics();
            fState = 2;
            break;
        default:
            WriteAppearances(position);
            break;
    }
    return position != TextLength();
}

void QMCharacterReport::WriteStatistics() {
    QMReportElementWithIndent e5 = Element(5), e7 = Element(7);
    e5.AddLeftIndent(kQMReportIndent);
    e7.AddLeftIndent(kQMReportIndent);
    e7.AddRightIndent(-kQMReportIndent);
    Apply(Element(2).KeptWithNext());
    Insert("\r" + QMReportText(195) + "\r");
    for (const QMCharacterStatistics& c : fCollector->GetStatistics().Characters) {
        // The collector holds every character, so the loop picks out the one reported on, ignoring
        // case.
        if (!EqualsNoCase(c.Name, fName)) continue;
        Insert("\r");
        Apply(e5);
        Insert(c.Name);
        Apply(e7);
        Insert(QMReportFormat(QMReportMoreText(145),
                              {std::to_string(c.SpeechCount), std::to_string(c.SpeechPercent),
                               std::to_string(c.DialogueWords), std::to_string(c.WordPercent)}) +
               "\r\r");
        Apply(e5);
        Insert(c.Name);
        Apply(e7);
        Insert(QMReportFormat(QMReportMoreText(146), {std::to_string(c.SceneCount)}) + "\r");
        if (!c.FrequentPartner.empty()) {
            Apply(e5);
            Insert("\r" + fName);
            Apply(e7);
            Insert(QMReportText(196));
            Apply(e5);
            Insert(c.FrequentPartner + ".\r");
        }
        if (!c.LongSpeechPages.empty()) {
            Apply(e5);
            Insert("\r" + fName);
            Apply(e7);
            std::string pages;
            // The separator goes before all labels but the first, so labels 4 and 9 become "4, 9".
            for (const int32_t page : c.LongSpeechPages)
                pages += (pages.empty() ? "" : ", ") + fCollector->GetPageLabel(page);
            Insert(QMReportText(197) + "\t" + pages + "\r");
        }
    }
}

// The offsets are collected once and then reused. They must be in ascending order for the search:
// with headings at 0, 120 and 300, offset 119 gives 0 and offset 120 gives 120. Before the first
// heading the result is -1.
int32_t QMCharacterReport::HeadingAtOrBefore(int32_t offset) {
    if (fHeadings.empty())
        for (int32_t i = 0; i < Script().GetSceneCount(); ++i) fHeadings.push_back(Script().GetScene(i).GetHeadingOffset());
    const auto after = std::upper_bound(fHeadings.begin(), fHeadings.end(), offset);
    return after == fHeadings.begin() ? -1 : *(after - 1);
}

// The line breaks depend on what else is printed. A missing beat leaves a blank line under a
// heading and nothing otherwise. With headings or dialogue the beat just ends its line; in a list
// of beats alone it also gets a blank line before it, unless fArcBeatSkipped is set, which drops
// that line once.
std::string QMCharacterReport::GetArcBeatText(const QMScene& scene) {
    const std::string beat = scene.FindArcBeat(fName);
    const bool headings = fCharPrefs.IncludeSceneHeadings, dialogue = fCharPrefs.IncludeDialogue;
    if (beat.empty()) return headings ? "\r" : "";
    if (headings || dialogue) return beat + "\r";
    if (fArcBeatSkipped) {
        fArcBeatSkipped = false;
        return beat + "\r";
    }
    return "\r" + beat + "\r";
}

void QMCharacterReport::WriteAppearances(int32_t& position) {
    const bool headings = fCharPrefs.IncludeSceneHeadings, dialogue = fCharPrefs.IncludeDialogue,
               beats = fCharPrefs.IncludeArcBeats;
    // True for the first batch alone, as each paragraph moves the position on.
    if (position == 0) {
        Apply(Element(2).KeptWithNext());
        Insert("\r\r" + QMReportText(198) + "\r");
    }
    // At most 100 paragraphs a call, so that a long script is spread over many steps.
    for (int32_t n = 0; n < 100 && position < TextLength(); ++n) {
        const Paragraph p = ParagraphAt(position);
        // Normally the next paragraph, and at least one character on. A written speech replaces it
        // with its own end, so its paragraphs are not walked twice.
        int32_t next = std::max(p.end, position + 1);
        if (p.type == QMReportType::kSceneHeading) {
            const int32_t h = HeadingAtOrBefore(position);
            const int32_t index = h < 0 ? -1 : Script().FindSceneOfParagraph(h);
            const QMScene scene = index >= 0 ? Script().GetScene(index) : QMScene();
            bool nonSpeaking = false;
            const QMCastEntryList silent = scene.IsValid() ? scene.GetNonSpeakingEntries() : QMCastEntryList();
            // Scenes where the character is present but silent are handled at the heading, as no
            // cue will announce them.
            for (const QMCastEntry& entry : silent.GetEntries())
                    nonSpeaking = nonSpeaking || entry.name == fName;
            if (nonSpeaking) {
                if (headings) WriteSceneHeading(h);
                if (beats) {
                    Apply(Walk(7));
                    const std::string t = GetArcBeatText(scene);
                    if (!headings && !dialogue && t.empty())
                        fArcBeatSkipped = true;
                    else
                        Insert(GetArcBeatText(scene));
                } else if (headings) {
                    Insert("\r");
                }
                if (dialogue) Insert(QMReportMoreText(147) + (headings ? "\r" : ""));
            }
        } else if (p.type == QMReportType::kCharacter && EqualsNoCase(TrimAtParenthesisText(p.text), fName)) {
            const int32_t h = HeadingAtOrBefore(position);
            // WriteSceneHeading stores the offset it wrote, so further cues in the same scene do
            // not repeat the heading.
            if (h != fLastSceneLine) {
                if (headings) WriteSceneHeading(h);
                // Offsets grow through the script, so this lets a scene's beat through once, even
                // when headings are off and fLastSceneLine is not being updated.
                if (beats && fLastArcBeatScene < h) {
                    Apply(Walk(7));
                    const QMScene scene = Script().GetScene(Script().FindSceneOfParagraph(h));
                    const std::string t = GetArcBeatText(scene);
                    if (headings)
                        Insert(t + "\r");
                    else if (dialogue)
                        Insert("\r" + t + (t.empty() ? "" : "\r"));
                    else
                        Insert(t);
                    fLastArcBeatScene = h;
                } else if (headings) {
                    Insert("\r");
                }
            }
            if (dialogue) {
                QMReportElementWithIndent e5 = Walk(5), e7 = Walk(7);
                Apply(e5);
                const std::string lead = fName + ": ";
                Insert(lead);
                // The hanging indent equals the width of the name and colon, so wrapped lines of
                // the speech line up with its first words.
                e7.hangingIndent = fOut.MeasureText(lead, e5.element.GetFont());
                Apply(e7);
                next = WriteSpeech(p.end);
                Insert("\r");
            }
        }
        position = std::min(next, TextLength());
    }
    fArcBeatSkipped = false;
}

void QMCharacterReport::WriteSceneHeading(int32_t h) {
    fLastSceneLine = h;
    const int32_t index = Script().FindSceneOfParagraph(h);
    const QMScene scene = Script().GetScene(index);
    const QMGenericRange<int> range = scene.GetRange();
    const std::string first = PageLabelAt(range.GetStart());
    // The range's end lies just past the scene, so the last page is looked up one before it: a
    // scene from 100 to 180 asks for 100 and 179. The maximum keeps an empty scene from looking
    // before its start.
    const std::string last = PageLabelAt(std::max(range.GetStart(), range.GetEnd() - 1));
    const std::string number = scene.GetSceneNumber();
    // A number starting with a digit gets a space before it; other numbers, and an empty one,
    // follow the text directly.
    const bool numeric = !number.empty() && number[0] >= '0' && number[0] <= '9';
    std::string line = "\r" + QMReportText(209) + (numeric ? " " : "") + number + ": " + ParagraphAt(h).text;
    line = TrimRightOf(line, "\t\r ");
    // A scene on one page gives "P.4", one that runs over gives "P.4-6".
    const std::string pages = "P." + (first == last ? first : first + "-" + last);
    QMReportElementWithIndent e3 = Element(3), e7 = Element(7);
    e3.AddLeftIndent(kQMReportIndent);
    e7.AddLeftIndent(kQMReportIndent);
    const QMFontSpec font = e3.element.GetFont();
    // The room left for the heading once the page label and one indent step of gap are taken off.
    // A longer heading is cut with the width of the dots allowed for, so heading and dots together
    // fit.
    const int32_t room = e3.RightIndent() - fOut.MeasureText(pages, font) - e3.LeftIndent() - kQMReportIndent;
    if (fOut.MeasureText(line, font) > room) line = fOut.TruncateText(line, room - fOut.MeasureText("...", font), font) + "...";
    Apply(e3);
    Insert(line);
    Apply(e7);
    // A right-aligned stop just inside the right edge, where the page label ends.
    fOut.SetTabStop(e7.RightIndent() - 1, QMReportTab::kRight);
    Insert("\t" + pages + "\r");
}

// Copies the dialogue and parentheticals after a cue, skipping other kinds, and stops at the next
// cue or scene heading. The returned offset is that paragraph's start, so the caller's walk still
// handles it.
int32_t QMCharacterReport::WriteSpeech(int32_t position) {
    int32_t count = 0;
    while (position < TextLength()) {
        const Paragraph p = ParagraphAt(position);
        if (p.type == QMReportType::kSceneHeading || p.type == QMReportType::kCharacter) return position;
        if (p.type == QMReportType::kParenthetical || p.type == QMReportType::kDialogue) {
            // The first paragraph continues the line that begins with the name; from the second on
            // there is no name, so the first-line indent is cleared.
            if (count == 1) fOut.SetFirstLineIndent(0);
            Insert(p.text + "\r");
        }
        // A paragraph that does not move forward would repeat forever.
        if (p.end <= position) break;
        ++count;
        position = p.end;
    }
    return position;
}
