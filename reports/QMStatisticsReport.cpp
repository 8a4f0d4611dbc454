/*
 * Writes the statistics gathered by a QMStatisticsGetter as a report of headed sections. Run puts
 * the getter ahead of the report, and DoStep then writes the title, the body and the header and
 * footer, one per call. WriteBody works from a finished set of results, setting an element with
 * Apply before the Insert calls that use it. The character, scene and listed-word sections depend
 * on the preferences.
 */
#include "QMStatisticsReport.h"

#include "QMElementList.h"
#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMScript.h"

namespace {

// The separator goes before each item once something has been written: three names give "A, B, C",
// and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

// The preferences are held by reference and read only when the body is written, so they must
// outlive the report. The collector copies the script's characters on construction, so the words
// counted are those of that moment.
QMStatisticsReport::QMStatisticsReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                                       QMStatisticsReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs),
      fStatPrefs(prefs),
      fCollector(std::make_unique<QMStatisticsGetter>(source)) {}

std::string QMStatisticsReport::GetReportName() const { return QMReportText(376); }
std::string QMStatisticsReport::GetProgressText() const { return QMReportText(281); }
std::string QMStatisticsReport::GetTitleSuffix() const { return QMReportText(282); }

// The collector is listed first because WriteBody reads results that exist only after its last
// step.
void QMStatisticsReport::Run() { RunJobs({fCollector.get(), this}); }

// The first three calls write something and return true. The fourth, with done at 3, writes
// nothing and returns false, which ends the run.
bool QMStatisticsReport::DoStep(int32_t& done) {
    if (done == 0) {
        // Run without a runner: the collector first.
        int32_t position = 0;
        // The loop has no body because TakeAction does the work and moves position on. A collector
        // that has already finished is not run again.
        if (!fCollector->IsFinished())
            while (fCollector->TakeAction(position)) {
            }
        WriteTitle();
    } else if (done == 1) {
        WriteBody();
    } else if (done == 2) {
        WriteHeaderAndFooter();
    }
    return ++done <= 3;
}

void QMStatisticsReport::WriteBody() {
    // Gives an element of the kind wanted, moved in by a number of indent steps on top of its own
    // left indent.
    auto element = [&](int32_t kind, int32_t steps) {
        QMReportElementWithIndent e = Element(kind);
        e.AddLeftIndent(steps * kQMReportIndent);
        return e;
    };
    // Headings, names and captions stay on the page of what they head.
    const QMReportElementWithIndent e2 = Element(2).KeptWithNext(), e3_1 = element(3, 1).KeptWithNext(),
                                    e7_1 = element(7, 1), e7_2 = element(7, 2), e5_2 = element(5, 2),
                                    e7_3 = element(7, 3), e5_3 = element(5, 3);
    const QMReportElementWithIndent caption = e7_2.KeptWithNext();
    // Starts from caption, so the italic captions keep both its indent and its tie to the next
    // paragraph.
    QMReportElementWithIndent e7i_2 = caption;
    e7i_2.AddStyles(QMReportStyle::kItalic);
    // A copy of the results; page labels are still asked of the collector, which holds them.
    const QMScriptStatistics s = fCollector->GetStatistics();
    auto label = [&](int32_t page) { return fCollector->GetPageLabel(page); };

    Apply(e2);
    Insert("\r" + QMReportText(284) + "\r\r");
    Apply(e7_1);
    Insert(QMReportFormat(QMReportText(285) + " %s\r", {QMGroupedNumber(s.TotalWords)}));
    Insert(QMReportFormat(QMReportText(286) + " %s\r\r", {QMGroupedNumber(s.TotalParagraphs)}));
    Apply(e2);
    Insert("\r" + QMReportText(287) + "\r\r");
    // The stops for the second and third columns, shared by the caption line and the element rows.
    // They are set before either is inserted, and this method doesn't clear them afterwards.
    fOut.SetTabStop(252, QMReportTab::kLeft);
    fOut.SetTabStop(324, QMReportTab::kLeft);
    Apply(e3_1);
    Insert(QMReportText(288) + "\t" + QMReportText(289) + "\r\r");
    Apply(e7_1);
    const auto& elements = Script().GetElementList().GetElements();
    // The counts are matched to the elements by position alone, so the element list must be the
    // same as when the collector finished. A row reads like "Action", tab, "120", tab, "45%".
    for (size_t i = 0; i < elements.size(); ++i)
        Insert(QMReportFormat("%s\t%d\t%d%%\r",
                              {elements[i].GetDisplayName(), std::to_string(s.ElementParagraphCounts[i]),
                               std::to_string(s.ElementWordPercents[i])}));
    Insert("\r");

    if (fStatPrefs.IncludeCharacterStatistics) {
        Apply(e2);
        Insert("\r" + QMReportText(290) + "\r");
        for (const QMCharacterStatistics& c : s.Characters) {
            Apply(e3_1);
            Insert("\r" + c.Name + "\r");
            Apply(e7_2);
            Insert(QMReportFormat(QMReportText(291), {QMGroupedNumber(c.SpeechCount), std::to_string(c.SpeechPercent),
                                                      QMGroupedNumber(c.DialogueWords),
                                                      std::to_string(c.WordPercent)}) +
                   "\r");
            Insert(QMReportText(292));
            // The label, the partner's name and the return form one paragraph, with only the name
            // in the other element. For a character without exchanges the name is empty and the
            // label stands alone.
            Apply(e5_2);
            Insert(c.FrequentPartner);
            Apply(e7_2);
            Insert("\r");
            // The caption is kept with what follows, so it is written only when there are pages to
            // follow it.
            if (!c.LongSpeechPages.empty()) {
                Apply(caption);
                Insert(QMReportText(293) + "\r");
                Apply(e7_3);
                std::vector<std::string> pages;
                for (const int32_t page : c.LongSpeechPages) pages.push_back(label(page));
                Insert(Join(pages) + "\r");
            }
            Apply(caption);
            Insert(QMReportText(294) + "\r");
            Apply(e7_3);
            // Text 149 serves a count of 1 and text 148 the others. Only scenes in which the
            // character has a cue are listed.
            for (const QMSceneAppearance& a : c.SceneAppearances)
                Insert(QMReportFormat(QMReportMoreText(a.SpeechCount == 1 ? 149 : 148),
                                      {a.Heading, label(a.PageIndex), std::to_string(a.SpeechCount)}));
        }
        Insert("\r");
    }

    if (fStatPrefs.IncludeSceneStatistics) {
        Apply(e2);
        Insert("\r" + QMReportText(295) + "\r");
        for (const QMSceneStatistics& scene : s.Scenes) {
            Apply(e3_1);
            Insert("\r" + scene.Heading + "\r");
            Apply(e7_2);
            // " word (" for one word, " words (" for any other count.
            const std::string words = QMReportText(scene.Words == 1 ? 283 : 296);
            // The words text ends in an opening bracket that the last piece closes: 300 words out
            // of 6000 end the line with "300 words (5%)".
            Insert(QMReportText(107) + " #" + label(scene.PageIndex) + "   " + std::to_string(scene.Words) + words +
                   std::to_string(QMReportPercent(scene.Words, s.TotalWords)) + "%)\r");
            if (!scene.Speakers.empty()) {
                Apply(e7i_2);
                Insert(QMReportText(69) + "\r");
                Apply(e5_3);
                Insert(Join(scene.Speakers) + "\r");
            }
            // Each entry already carries the other scene's heading and page label, put together by
            // the collector; a scene alone at its location gets no caption.
            if (!scene.SameLocation.empty()) {
                Apply(e7i_2);
                Insert(QMReportText(297) + "\r");
                Apply(e7_3);
                for (const std::string& other : scene.SameLocation) Insert(other + "\r");
            }
        }
    }

    // With no listed word found, the heading and note are left out too, whereas the character and
    // scene sections write their heading whenever they are chosen.
    if (fStatPrefs.IncludeProfanityStatistics && !s.ListedWords.empty()) {
        Apply(e2);
        Insert("\r" + QMReportText(298) + "\r");
        // A separate copy takes the italic, since e7_1 is shared with the plain lines.
        QMReportElementWithIndent note = e7_1;
        note.AddStyles(QMReportStyle::kItalic);
        Apply(note);
        Insert(QMReportText(299) + QMReportText(300) + QMReportText(301) + "\r\r");
        for (const QMWordStatistics& w : s.ListedWords) {
            Apply(e3_1);
            Insert("\"" + w.Word + "\" " + QMReportFormat(QMReportMoreText(150), {std::to_string(w.Count)}));
            Apply(caption);
            Insert(QMReportText(302) + "\r");
            Apply(e7_3);
            std::vector<std::string> pages;
            // The pages come from a set, so they are in ascending order and a page with several
            // uses appears once.
            for (const int32_t page : w.Pages) pages.push_back(label(page));
            Insert(Join(pages) + "\r");
            // Empty when the word was found only outside paragraphs of types 5 to 7, for which the
            // collector records pages but no speaker.
            if (!w.Characters.empty()) {
                Apply(caption);
                Insert(QMReportText(303) + "\r");
                Apply(e5_3);
                // The braces build the vector Join needs from the set, so the names come out
                // sorted and without repeats.
                Insert(Join({w.Characters.begin(), w.Characters.end()}) + "\r\r");
            }
        }
    }
}
