#pragma once

// Turns a screenplay typed as plain text into a script: every line is
// given the element it most likely is (Scene Heading, Action, Character,
// Parenthetical, Dialogue, Transition, Act), hard-wrapped lines are joined
// into paragraphs, page numbers and continuation marks of a printout are
// dropped (a speech that a page break cut, with "(MORE)" below it and its
// cue again at the top of the next page, is one speech again), a title
// page at the start of a printout is set apart (GetTitlePage), and scene
// numbers come off the headings into the script's scene numbering.
//
// Guessing needs to know the whole file, so the input is read three
// times, one line a step:
//   pass 0  measures: how many lines, how many blank, the longest, and
//           whether the first page is a title page;
//   pass 1  classifies every line and learns from the lines it is sure of
//           (the indents of cues, parentheticals and speeches, the lengths
//           of each element, whether action is in capitals, whether
//           speeches follow blank lines);
//   pass 2  classifies again with that knowledge and builds the script's
//           text, which goes into the script at once when the pass ends:
//           the text is laid out once, not once a line.
// The progress runs over twice the input's length.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMImportObject.h"
#include "QMPlainTextLine.h"
#include "QMTextLineReader.h"

class QMElement;
class QMSPDocument;
class QMSPText;

// How the lines of the input are taken; the defaults are a plain text
// file's.
struct QMTextImportOptions {
    // Each line is a whole paragraph, as the paragraphs of a rich text
    // are: lines never join.
    bool linesAreParagraphs = false;
    // By line number from 0 (every line of the input counted, blank ones
    // too): the name of the element the line is known to be, which wins
    // over the guess; empty (or past the end) for a line to guess.
    std::vector<std::string> knownElements;
};

// A line of the title page found at the start of a printout.
struct QMTitlePageLine {
    enum class Place { kLeft, kCentred, kRight };
    std::string text;  // trimmed; empty for a blank line
    int32_t indent = 0;
    Place place = Place::kLeft;
    friend bool operator==(const QMTitlePageLine&, const QMTitlePageLine&) = default;
};

class QMTextImportObject : public QMImportObject {
public:
    // Fills the document's script text from the input, whose bytes are in
    // the program's code page. Both stay the caller's.
    QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name);
    QMTextImportObject(QMSPDocument& document, QMIStream* input, std::string name, QMTextImportOptions options);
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

    // The lines of the title page that a printout began with (its lines
    // centred about one column, before the first page break or the first
    // scene); none when it had none. They are not in the script's text.
    const std::vector<QMTitlePageLine>& GetTitlePage() const { return fTitlePage; }

    // Whether the line opens a scene heading: "INT. HOUSE", "EXT", "I/E -
    // ROAD"; not "EXTRA" or "INTERCUT".
    static bool BeginsSceneHeading(const QMPlainTextLine& line);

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
    // A paragraph of the text being built: where it starts in it, its
    // element, and the scene number its heading carried.
    struct Paragraph {
        int32_t start;
        const QMElement* element;
        std::string sceneNumber;
    };

    bool MeasureStep();
    void StartClassifying();
    bool ClassifyStep();
    void EndStatistics();
    bool InsertStep();

    // Pass 0: the lines before the first page break or scene, and whether
    // they are a title page.
    void NoteTitleLine(const std::string& raw);
    enum class TitleEnd { kPageBreak, kScene };
    void DecideTitlePage(size_t lines, TitleEnd end);

    // The next line with visible text after the blank lines before it;
    // an empty record at the end of the input. Lines of the title page
    // are passed over.
    void ReadNext();
    void Shift();
    void Rewind();

    // A page number, a continuation mark, or the speaker's cue again at
    // the top of a page after "(MORE)": true when the current line is one
    // of them and is not part of the script.
    bool PassesOverMark();
    // Gives the current line its type; answers whether the guess is sure.
    bool Classify();
    bool ClassifyMixedCase(int32_t previousType);
    bool ClassifyCaps(int32_t previousType);
    const QMElement* KnownElement(const QMPlainTextLine& line) const;
    bool IsTypefillCharacter(const std::string& name);
    void CollectStatistics(bool sure);
    bool StartsParagraph() const;
    void Insert(bool newParagraph);
    // A parenthetical paragraph that lacks its parentheses gets them, as
    // giving a paragraph that element does.
    void CloseParagraph();
    // The text built goes into the script, each paragraph with its element.
    void Fill();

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
    QMTextImportOptions fOptions;
    int32_t fPass = 0;
    int32_t fLength = -1;
    // The lines read in this pass, blank ones too.
    int32_t fLineNumber = 0;

    int32_t fLines = 0;
    int32_t fBlankLines = 0;
    int32_t fLongest = 0;
    Decisions fDecisions;

    // Pass 0's look at the start of the input for a title page.
    bool fTitleDecided = false;
    std::vector<std::string> fTitleCandidate;
    // The lines at the start of the input that are the title page.
    int32_t fTitleLines = 0;
    std::vector<QMTitlePageLine> fTitlePage;

    std::vector<IndentRecord> fIndents;
    std::vector<TypeRecord> fTypes;
    int32_t fCapsAction = 0;
    int32_t fMixedAction = 0;
    int32_t fDialogueAfterBlank = 0;
    int32_t fDialogueNoBlank = 0;

    // A speech that "(MORE)" says goes on after the page break: its last
    // line, and the speaker of the cue before it.
    bool fSpeechGoesOn = false;
    QMPlainTextLine fSpeech;
    std::string fSpeaker;

    QMPlainTextLine fPrevious;
    QMPlainTextLine fCurrent;
    QMPlainTextLine fNext;
    std::string fLine;  // the reader's buffer

    std::string fBuilt;
    std::vector<Paragraph> fParagraphs;
};
