#pragma once

// One pass over a script that gathers what the statistics and character
// reports show: words and paragraphs per element, per character (speeches,
// dialogue words, scenes, exchanges, long speeches), per scene (words,
// speakers, other scenes at the location) and the listed strong words.
// Run in steps of at most 100 paragraphs ahead of the report that reads
// the results.

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QMIncrementalActionTaker.h"

class QMSPText;
class QMElement;

struct QMSceneAppearance {
    std::string Heading;
    int32_t PageIndex = 0;
    int32_t SpeechCount = 0;
};

struct QMCharacterStatistics {
    std::string Name;
    int32_t SceneCount = 0;
    int32_t DialogueWords = 0;
    int32_t SpeechCount = 0;
    int32_t SpeechPercent = 0;
    int32_t WordPercent = 0;
    std::vector<QMSceneAppearance> SceneAppearances;
    std::vector<int32_t> LongSpeechPages;
    std::string FrequentPartner;
};

struct QMSceneStatistics {
    std::string Heading;
    int32_t Words = 0;
    std::vector<std::string> Speakers;
    int32_t PageIndex = 0;
    std::vector<std::string> SameLocation;
};

struct QMWordStatistics {
    std::string Word;
    int32_t Count = 0;
    std::set<std::string> Characters;
    std::set<int32_t> Pages;
};

struct QMScriptStatistics {
    int32_t TotalWords = 0;
    int32_t TotalParagraphs = 0;
    std::vector<int32_t> ElementParagraphCounts;
    std::vector<int32_t> ElementWordPercents;
    std::vector<QMCharacterStatistics> Characters;
    std::vector<QMSceneStatistics> Scenes;
    std::vector<QMWordStatistics> ListedWords;
};

class QMStatisticsGetter : public QMIncrementalActionTaker {
public:
    explicit QMStatisticsGetter(QMSPText& text);

    bool DoStep(int32_t& position) override;
    int32_t GetStepCount() override;
    void OnDone() override {}
    // Meaningful after the last step.
    QMScriptStatistics GetStatistics() const { return fResults; }
    bool IsFinished() const { return fFinished; }
    // The label of a page index met during the walk.
    std::string GetPageLabel(int32_t pageIndex) const;

    // The words of a paragraph as counted: split at white space and
    // brackets, runs over 255 characters cut, ".?!,;" stripped from both
    // ends; nothing left, no word.
    static std::vector<std::string> CountedWords(const std::string& paragraph);

private:
    struct Paragraph {
        int32_t start = std::numeric_limits<int32_t>::max();
        int32_t end = 0;
        int32_t type = 0;
        std::string elementName;
        std::vector<std::string> words;
        std::string previousSpeaker, speaker;
        bool inDialogue = false;
        int32_t pageIndex = 0;
        int32_t speechWords = 0;
    };
    struct CharacterTally {
        int32_t speechCount = 0, sceneCount = 0, dialogueWords = 0;
        std::map<int32_t, int32_t> speechesPerScene;
        std::map<std::string, int32_t> exchanges;
        std::vector<int32_t> longSpeechPages;
    };
    struct SceneTally {
        std::string heading;
        int32_t words = 0;
        int32_t pageIndex = 0;
    };
    struct WordTally {
        int32_t count = 0;
        std::set<std::string> characters;
        std::set<int32_t> pages;
    };
    bool ReadNextParagraph();
    void CollectParagraphs(int32_t& position);
    void Finish();

    QMSPText& fText;
    std::string fChars;
    Paragraph fCurrent;
    int32_t fSceneIndex = -1;
    int32_t fTotalWords = 0, fTotalParagraphs = 0, fTotalCues = 0;
    std::vector<SceneTally> fScenes;
    std::map<std::string, CharacterTally> fCharacters;
    std::map<std::string, int32_t> fElementParagraphs, fElementWords;
    std::map<std::string, WordTally> fListedWords;
    std::map<int32_t, std::string> fPageLabels;
    QMScriptStatistics fResults;
    bool fFinished = false;
};
