#pragma once

// Reads Rich Text Format byte by byte, in steps of at most 100 characters,
// and hands the text it finds to a sink in runs of one format each. It
// knows a fixed set of control words (fonts, character styles, alignment,
// indents, style sheet, breaks, quotes and dashes, \'hh and \uN) and skips
// every other word; groups that hold no document text (colour table,
// headers and footers, pictures, fields, document information, "\*"
// destinations) are left out.
//
// Bad input never stops it early nor makes it fail: unknown words,
// unmatched braces and an input that ends inside a group are taken as
// they come. Groups are kept on a stack of their own (no recursion), so no
// depth of nesting exhausts the program's stack; past kMaxDepth the
// formatting of deeper groups is no longer saved and given back.
//
// An input whose first character is not "{" is no RTF: the first step
// reads nothing more and IsRTF answers false.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QMRTFFormat.h"

class QMIStream;

class QMRTFReader {
public:
    static constexpr int32_t kCharactersPerStep = 100;
    // Text reaches the sink in runs of at most this many characters.
    static constexpr size_t kMaxRun = 2500;
    static constexpr size_t kMaxDepth = 100000;
    static constexpr int32_t kStyleCount = 300;
    // A font name keeps at most this many characters.
    static constexpr size_t kMaxFontName = 32;

    enum class CharacterSet { kNone, kAnsi, kMac };

    // Neither is owned; both must outlive the reader.
    QMRTFReader(QMIStream& in, QMRTFSink& sink);

    // One step: adds the bytes taken from the input to `progress` and
    // answers whether input remains.
    bool Step(int32_t& progress);
    // The input's length + 1, known from the first step on.
    int32_t GetStepCount() const { return fStepCount; }
    // False once the first step found no "{" at the start.
    bool IsRTF() const { return fIsRTF; }

    const QMRTFFormat& GetFormat() const { return fFormat; }
    int32_t GetStyleElement(int32_t styleNumber) const { return fStyles.at(size_t(styleNumber)); }
    // The style sheet's entry of the style; one without a name for none.
    const QMRTFStyle& GetStyle(int32_t styleNumber) const;
    const std::vector<std::pair<int32_t, std::string>>& GetFonts() const { return fFonts; }
    CharacterSet GetCharacterSet() const { return fCharacterSet; }

private:
    struct Control {
        std::string word;
        std::string parameter;
    };

    // -1 at the end of the input. Next skips raw CR and LF.
    int NextRaw();
    int Next();
    void PushBack(int c);
    bool AtEnd();
    // After the backslash.
    Control ReadControl();
    int32_t Number(const std::string& parameter) const;

    void HandleCharacter(int c);
    void Dispatch(const Control& control);
    bool ApplyStyleWord(const std::string& word, const std::string& parameter);
    // A character of the file (or a stand-in to drop); in the Mac
    // character set its accented letters become the code page's.
    void AddCharacter(unsigned char c);
    // A byte of the code page into the text.
    void Append(unsigned char c);
    void AddUnicode(int32_t value);
    void EndHighSurrogate();
    void Flush();
    void OpenGroup();
    void CloseGroup();
    // The group that was opened last is left without giving its state back.
    void DropGroup();
    void SkipGroup();
    using TableEntry = std::function<void(int32_t, std::string, const std::vector<Control>&)>;
    void ReadTable(std::string_view numberWord, size_t longest, const TableEntry& entry);
    void ReadFontTable();
    void ReadStyleSheet();
    void LookUpFont(int32_t number);

    QMIStream& fIn;
    QMRTFSink& fSink;
    int32_t* fProgress = nullptr;
    bool fStarted = false;
    bool fIsRTF = true;
    int32_t fStepCount = 0;

    std::vector<char> fChunk;
    size_t fChunkAt = 0;
    std::vector<int> fPushedBack;

    QMRTFFormat fFormat;
    std::vector<QMRTFFormat> fGroups;
    // Groups opened past kMaxDepth, whose states were not saved.
    int64_t fUnsavedGroups = 0;
    std::vector<int32_t> fStyles;
    std::vector<QMRTFStyle> fStyleSheet;
    std::vector<std::pair<int32_t, std::string>> fFonts;
    CharacterSet fCharacterSet = CharacterSet::kNone;
    bool fParagraphMark = false;
    // Characters after a \u that stand in for it and are dropped.
    int32_t fStandInsLeft = 0;
    // The first half of a character beyond 16 bits, waiting for its second.
    char32_t fHighSurrogate = 0;
    std::string fBuffer;
};
