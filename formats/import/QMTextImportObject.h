#pragma once

// Turns a screenplay typed as plain text into a script: every line is
// given the element it most likely is (Scene Heading, Action, Character,
// Parenthetical, Dialogue, Transition, Act), hard-wrapped lines are joined
// into paragraphs, page numbers and continuation marks of a printout are
// dropped, and scene numbers come off the headings into the script's
// scene numbering.
//
// Guessing needs to know the whole file, so the input is read three
// times, one line a step:
//   pass 0  measures: how many lines, how many blank, the longest;
//   pass 1  classifies every line and learns from the lines it is sure of
//           (the indents of cues, parentheticals and speeches, the lengths
//           of each element, whether action is in capitals, whether
//           speeches follow blank lines);
//   pass 2  classifies again with that knowledge and fills the script.
// Only three line records and small tables are held, whatever the size
// of the file. The progress runs over twice the input's length.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMImportObject.h"
#include "QMPlainTextLine.h"
#include "QMTextLineReader.h"

class QMSPDocument;
class QMSPText;

class QMTextImportObject : public QMImportObject {
public:
    // Fills the document's script text from the input, whose bytes are in
    // the program's code page. Both stay the caller's.
    QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name);
    ~QMTextImportObject() override;

    int32_t GetStepCount() override;
    bool DoStep(int32_t& counter) override;

    // What pass 1 decided; for tests and the curious.
    struct Decisions {
        bool wrapped = false;         // no line longer than 90 characters
        int32_t blankPercent = 0;     // blank lines of all lines
        bool capsAction = false;      // action mostly in capitals
        bool dialogueAfterBlank = false;
        bool actDetection = false;
        bool shortDialogue = false;   // no speech line over 60 characters
    };
    const Decisions& GetDecisions() const { return fDecisions; }

private:
    struct IndentRecord {
        int32_t count;
        int32_t indent;
        int32_t type;
    };
    struct TypeRecord {
        int32_t count;
        int32_t total;
        int32_t longest;
        int32_t average;
        int32_t type;
    };

    bool MeasureStep();
    void StartClassifying();
    bool ClassifyStep();
    void EndStatistics();
    bool InsertStep();

    // The next line with visible text after the blank lines before it;
    // an empty record at the end of the input.
    void ReadNext();
    void Shift();

    // Gives the current line its type; answers whether the guess is sure.
    bool Classify();
    bool ClassifyMixedCase(int32_t previousType);
    bool ClassifyCaps(int32_t previousType);
    bool IsTypefillCharacter(const std::string& name);
    void CollectStatistics(bool sure);
    bool StartsParagraph() const;
    void Insert(bool newParagraph);

    // -1 while learning; else 0 near the element's average length, 1
    // shorter, 2 longer than its longest (-1 otherwise, or when lengths do
    // not tell, as in text that was not hard-wrapped).
    int32_t LengthClass(int32_t length, int32_t type) const;
    // The type learnt for this indent; 0 while learning or when unknown.
    int32_t IndentType(int32_t indent) const;
    TypeRecord* FindType(int32_t type);
    const TypeRecord* FindType(int32_t type) const;

    QMSPText& fScript;
    QMTextLineReader fReader;
    int32_t fPass = 0;
    int32_t fLength = -1;

    int32_t fLines = 0;
    int32_t fBlankLines = 0;
    int32_t fLongest = 0;
    Decisions fDecisions;

    std::vector<IndentRecord> fIndents;
    std::vector<TypeRecord> fTypes;
    int32_t fCapsAction = 0;
    int32_t fMixedAction = 0;
    int32_t fDialogueAfterBlank = 0;
    int32_t fDialogueNoBlank = 0;

    QMPlainTextLine fPrevious;
    QMPlainTextLine fCurrent;
    QMPlainTextLine fNext;
    std::string fLine;  // the reader's buffer
};
