/*
 * Walks the script once, paragraph by paragraph, and turns what it meets into the totals and lists
 * the reports print. DoStep has two phases: CollectParagraphs adds to the running tallies while
 * text remains, and one more step has Finish turn them into fResults. ReadNextParagraph builds
 * each paragraph from the one before it in fCurrent, which is how the speaker and the length of a
 * speech carry over. The tallies refer to scenes by their index in fScenes, so headings and pages
 * are looked up only in Finish.
 */
#include "QMStatisticsGetter.h"

#include <algorithm>
#include <cstring>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMSPTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptTextUtilities.h"

namespace {

// The spelling here is the one reported, whatever the case in the script. Only whole words match,
// so an inflected form counts only if it has its own entry.
constexpr const char* kListedWords[] = {
    "Fuck",  "Shit",   "Damn",   "Ass",     "Cunt",    "Pussy",   "Cock",     "Dick",    "Dildo",   "Tits",
    "Crap",  "Motherfucker", "Bitch", "Mofo", "Asshole", "Bullshit", "Fart",   "Cum",     "Fucked",  "Farted",
    "Damnit", "Crapped", "Piss", "Pissed", "Fucking", "Fucker",  "Crapper", "Cocksucker"};

// A run of 300 characters without a delimiter becomes two words, of 255 and 45.
constexpr size_t kLongestWord = 255;

// The first test also takes the zero character, which strchr would otherwise find as the end of
// the set. The parameter is unsigned so that characters above 127 don't compare as negative and
// pass for white space.
bool IsDelimiter(unsigned char c) {
    return c <= ' ' || std::strchr("()[]{}\"/", c) != nullptr;
}

// strchr finds the terminating zero too, hence the second test.
bool IsStripped(char c) { return std::strchr(".?!,;\r", c) != nullptr && c != '\0'; }

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && QMReportUpper(a) == QMReportUpper(b);
}

// Returns the table's own string, not the word passed in, so "DAMN" and "damn" lead to the same
// key in fListedWords.
const char* ListedWord(const std::string& word) {
    for (const char* listed : kListedWords)
        if (EqualsNoCase(word, listed)) return listed;
    return nullptr;
}

std::string Location(const std::string& heading) { return GetHeadingLocation(heading, true); }

}  // namespace

// The characters are copied once, here, but elements and pages are asked of fText later by offsets
// into this copy. The text must therefore not change until the walk is done.
QMStatisticsGetter::QMStatisticsGetter(QMSPText& text) : fText(text) {
    fChars = fText.GetText({0, fText.GetTextLength()});
}

int32_t QMStatisticsGetter::GetStepCount() { return static_cast<int32_t>(fChars.size()); }

// Only pages on which a paragraph starts have a recorded label; another index gives its number
// counted from 1, so 4 gives "5".
std::string QMStatisticsGetter::GetPageLabel(int32_t pageIndex) const {
    const auto found = fPageLabels.find(pageIndex);
    return found != fPageLabels.end() ? found->second : std::to_string(pageIndex + 1);
}

std::vector<std::string> QMStatisticsGetter::CountedWords(const std::string& paragraph) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < paragraph.size()) {
        while (i < paragraph.size() && IsDelimiter(static_cast<unsigned char>(paragraph[i]))) ++i;
        // If only delimiters were left, i is already at the end, the word comes out empty and is
        // dropped below.
        size_t end = i;
        while (end < paragraph.size() && end - i < kLongestWord && !IsDelimiter(static_cast<unsigned char>(paragraph[end])))
            ++end;
        std::string word = paragraph.substr(i, end - i);
        i = end;
        size_t front = 0;
        while (front < word.size() && IsStripped(word[front])) ++front;
        // Stripping touches the ends only: "(Well, no...)" gives "Well" and "no", while "one,two"
        // stays a single word.
        word.erase(0, front);
        while (!word.empty() && IsStripped(word.back())) word.pop_back();
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

bool QMStatisticsGetter::ReadNextParagraph() {
    const auto length = static_cast<int32_t>(fChars.size());
    int32_t start = 0;
    // The largest int32_t as start means nothing has been read yet. After that, each paragraph
    // begins where the last ended.
    if (fCurrent.start != std::numeric_limits<int32_t>::max()) {
        if (fCurrent.end >= length) return false;
        start = fCurrent.end;
    } else if (length == 0) {
        return false;
    }
    Paragraph p;
    p.start = start;
    const size_t ret = fChars.find('\r', static_cast<size_t>(start));
    // The end takes in the return, so the next start needs no adjusting. A last paragraph without
    // a return ends at the text's length, and a closing return opens no further empty paragraph.
    p.end = ret == std::string::npos ? length : static_cast<int32_t>(ret) + 1;
    const std::string text = fChars.substr(static_cast<size_t>(start),
                                           (ret == std::string::npos ? fChars.size() : ret) - static_cast<size_t>(start));
    const QMElement* element = fText.GetElementAt(start);
    p.type = QMElement::GetTypeCode(element);
    p.elementName = element ? element->GetName() : "";
    p.previousSpeaker = fCurrent.speaker;
    // A type 5 paragraph names a new speaker; other types inherit the current one. Upper case
    // makes "Anna" and "ANNA" one character.
    p.speaker = p.type == 5 ? StripCharacterExtension(TrimWhiteSpace(text, true), true) : fCurrent.speaker;
    p.speaker = QMReportUpper(p.speaker);
    p.inDialogue = p.type >= 5 && p.type <= 7;
    p.pageIndex = fText.GetBase().GetPageIndexAt(start);
    if (!fPageLabels.count(p.pageIndex)) fPageLabels[p.pageIndex] = fText.GetBase().GetPageLabelAt(start);
    p.words = CountedWords(text);
    // Type 7 adds to the running speech and type 6 leaves it as it is; other types start again
    // from 0. Paragraphs of 60 and 50 words with a type 6 between them make 110.
    if (p.type == 7)
        p.speechWords = static_cast<int32_t>(p.words.size()) + fCurrent.speechWords;
    else if (p.type == 6)
        p.speechWords = fCurrent.speechWords;
    // Comes last, since the lines above still read the previous paragraph from fCurrent.
    fCurrent = std::move(p);
    return true;
}

bool QMStatisticsGetter::DoStep(int32_t& position) {
    // An empty script goes straight to Finish on the first step.
    if (position < static_cast<int32_t>(fChars.size())) {
        CollectParagraphs(position);
        return true;
    }
    Finish();
    return false;
}

void QMStatisticsGetter::CollectParagraphs(int32_t& position) {
    for (int32_t n = 0; n < 100; ++n) {
        if (!ReadNextParagraph()) {
            position = static_cast<int32_t>(fChars.size());
            return;
        }
        const Paragraph& p = fCurrent;
        const auto wordCount = static_cast<int32_t>(p.words.size());
        if (p.type == 3) {
            // Starts at -1, so words before the first heading count in the totals but in no scene.
            // The scene is added before the words are, so a heading's words belong to its own
            // scene.
            ++fSceneIndex;
            const size_t ret = fChars.find('\r', static_cast<size_t>(p.start));
            fScenes.push_back({fChars.substr(static_cast<size_t>(p.start),
                                             (ret == std::string::npos ? fChars.size() : ret) -
                                                 static_cast<size_t>(p.start)),
                               0, p.pageIndex});
            QMScript& script = fText.GetScript();
            // Headings found here may outnumber the scenes the script knows; the test keeps the
            // index in range.
            if (fSceneIndex < script.GetSceneCount()) {
                const QMScene scene = script.GetScene(fSceneIndex);
                const QMCastEntryList stored = scene.GetCastList();
                const QMCastEntryList collected = scene.CollectCastList();
                for (const QMCastEntry& entry : collected.GetEntries()) {
                    bool markedSpeaking = false;
                    for (const QMCastEntry& s : stored.GetEntries())
                        markedSpeaking = markedSpeaking || (s.name == entry.name && s.speaking);
                    if (!markedSpeaking) ++fCharacters[entry.name].sceneCount;
                }
            }
        }
        ++fTotalParagraphs;
        fTotalWords += wordCount;
        if (fSceneIndex >= 0) fScenes[static_cast<size_t>(fSceneIndex)].words += wordCount;
        if (p.type == 5) {
            // This reference stays good when the line for the previous speaker adds an entry,
            // because inserting into a std::map moves no elements.
            CharacterTally& tally = fCharacters[p.speaker];
            ++tally.speechCount;
            ++fTotalCues;
            if (fSceneIndex >= 0) ++tally.speechesPerScene[fSceneIndex];
            if (!p.previousSpeaker.empty() && p.previousSpeaker != p.speaker) {
                // Each change of speaker counts for both sides. With cues A, B, A, both A and B
                // end with 2 exchanges.
                ++tally.exchanges[p.previousSpeaker];
                ++fCharacters[p.previousSpeaker].exchanges[p.speaker];
            }
        } else if (p.type == 7) {
            CharacterTally& tally = fCharacters[p.speaker];
            tally.dialogueWords += wordCount;
            // The test is on the speech so far, so every further type 7 paragraph past 100 words
            // adds its page again; Finish drops the repeats.
            if (p.speechWords > 100) tally.longSpeechPages.push_back(p.pageIndex);
        }
        ++fElementParagraphs[p.elementName];
        fElementWords[p.elementName] += wordCount;
        for (const std::string& word : p.words)
            if (const char* listed = ListedWord(word)) {
                WordTally& tally = fListedWords[listed];
                ++tally.count;
                if (p.inDialogue) tally.characters.insert(p.speaker);
                tally.pages.insert(p.pageIndex);
            }
        position = p.end;
    }
}

void QMStatisticsGetter::Finish() {
    fFinished = true;
    // Results are rebuilt from the tallies, which stay as they are, so running this twice doesn't
    // double the lists.
    fResults = {};
    fResults.TotalWords = fTotalWords;
    fResults.TotalParagraphs = fTotalParagraphs;
    // One entry per element, in list order, with 0 for unused ones; the report pairs them with the
    // elements by index.
    for (const QMElement& element : fText.GetScript().GetElementList().GetElements()) {
        const std::string& name = element.GetName();
        fResults.ElementParagraphCounts.push_back(fElementParagraphs.count(name) ? fElementParagraphs[name] : 0);
        fResults.ElementWordPercents.push_back(
            QMReportPercent(fElementWords.count(name) ? fElementWords[name] : 0, fTotalWords));
    }
    // The scenes of each location, in script order.
    std::vector<std::string> locations;
    std::map<std::string, std::vector<size_t>> atLocation;
    for (size_t i = 0; i < fScenes.size(); ++i) {
        locations.push_back(Location(fScenes[i].heading));
        atLocation[locations.back()].push_back(i);
    }
    // Turns the tallies round, from scenes per character to characters per scene. Going through
    // the map lists the names in sorted order, once per scene.
    std::map<int32_t, std::vector<std::string>> speakers;
    for (const auto& [name, tally] : fCharacters)
        for (const auto& [scene, count] : tally.speechesPerScene) speakers[scene].push_back(name);
    for (size_t i = 0; i < fScenes.size(); ++i) {
        QMSceneStatistics scene;
        scene.Heading = fScenes[i].heading;
        scene.Words = fScenes[i].words;
        scene.PageIndex = fScenes[i].pageIndex;
        if (const auto found = speakers.find(static_cast<int32_t>(i)); found != speakers.end())
            scene.Speakers = found->second;
        for (const size_t j : atLocation[locations[i]])
            if (j != i)
                scene.SameLocation.push_back(fScenes[j].heading + " " + QMReportMoreText(144) + " " +
                                             GetPageLabel(fScenes[j].pageIndex));
        fResults.Scenes.push_back(scene);
    }
    for (const auto& [word, tally] : fListedWords)
        fResults.ListedWords.push_back({word, tally.count, tally.characters, tally.pages});
    const int32_t dialogue = fElementWords.count("Dialogue") ? fElementWords["Dialogue"] : 0;
    for (const auto& [name, tally] : fCharacters) {
        QMCharacterStatistics c;
        c.Name = name;
        c.SceneCount = tally.sceneCount;
        c.DialogueWords = tally.dialogueWords;
        c.SpeechCount = tally.speechCount;
        c.SpeechPercent = QMReportPercent(tally.speechCount, fTotalCues);
        c.WordPercent = QMReportPercent(tally.dialogueWords, dialogue);
        // Every key is a valid index into fScenes, as cues before the first scene weren't entered.
        for (const auto& [scene, count] : tally.speechesPerScene)
            c.SceneAppearances.push_back({fScenes[static_cast<size_t>(scene)].heading,
                                          fScenes[static_cast<size_t>(scene)].pageIndex, count});
        // Pages were added in script order, so comparing with the last one is enough: 4, 4, 5
        // becomes 4, 5.
        for (const int32_t page : tally.longSpeechPages)
            if (c.LongSpeechPages.empty() || c.LongSpeechPages.back() != page) c.LongSpeechPages.push_back(page);
        // Only a higher count replaces the partner, so of two with 3 exchanges each the first by
        // name stays. Without exchanges the name is empty.
        int32_t most = 0;
        for (const auto& [partner, count] : tally.exchanges)
            if (count > most) {
                most = count;
                c.FrequentPartner = partner;
            }
        fResults.Characters.push_back(c);
    }
}
