#pragma once

// A script paragraph's text taken apart by its element: a scene heading into
// intro, location and time of day; a character cue into name, extension and
// CONT'D mark; a transition as a whole. Typefill asks one of these which of
// its lists applies where the caret stands and where the typed part ends.
//
// The parsers read the script's Typefill lists and separators through
// QMTypefillLists, so they work the same on a live script and on a table of
// cases. They never fail: a text matching nothing keeps the default parts.

#include <cstddef>
#include <string>
#include <vector>

// The lists a parse consults, by list number.
enum QMTypefillList : int {
    kListCharacters = 0,
    kListExtensions = 1,
    kListSceneIntros = 2,
    kListLocations = 3,
    kListTimesOfDay = 4,
    kListTransitions = 5,
    kListNone = 6,
};

struct QMTypefillLists {
    std::vector<std::string> characters;
    std::vector<std::string> extensions;
    std::vector<std::string> sceneIntros;
    std::vector<std::string> locations;
    std::vector<std::string> timesOfDay;
    std::vector<std::string> transitions;
    std::string sceneIntroSeparator = ". ";
    std::string timeOfDaySeparator = " - ";
    std::string contdMark;  // mark 1 of the MORE/CONT'D settings
};

class QMTextElement {
public:
    explicit QMTextElement(std::string text);
    virtual ~QMTextElement() = default;

    virtual bool IsAtCompletionPoint(size_t pos) const;
    virtual int GetListAt(size_t pos) const;
    virtual size_t GetPartEnd(size_t pos, bool keepTrailingSpaces) const;
    virtual int GetNextList(size_t pos) const;

    bool IsEmpty() const { return fText.empty(); }
    const std::string& GetText() const { return fText; }

protected:
    // Moves back over spaces before pos (not below 0).
    size_t BackOverSpaces(size_t pos) const;
    std::string fText;
};

class QMSceneHeading : public QMTextElement {
public:
    QMSceneHeading(std::string text, const QMTypefillLists& lists);

    std::string GetIntExt() const;
    std::string GetLocation() const;
    std::string GetTimeOfDay() const;

    bool IsAtCompletionPoint(size_t pos) const override;
    int GetListAt(size_t pos) const override;
    size_t GetPartEnd(size_t pos, bool keepTrailingSpaces) const override;
    int GetNextList(size_t pos) const override;

private:
    void Parse(const QMTypefillLists& lists);
    void ParseIntro(const QMTypefillLists& lists);
    void ParseLocation(const QMTypefillLists& lists);
    void CompleteLocation(const QMTypefillLists& lists);

    size_t fIntroEnd = 0;
    size_t fLocationStart = 0;
    size_t fLocationEnd = 0;
    size_t fTimeStart = 0;
    size_t fTimeEnd = 0;
};

class QMCharacterElement : public QMTextElement {
public:
    QMCharacterElement(std::string text, const QMTypefillLists& lists);

    std::string GetName() const;
    std::string GetExtension() const;
    bool HasContd() const { return fContdStart < fContdEnd; }

    bool IsAtCompletionPoint(size_t pos) const override;
    int GetListAt(size_t pos) const override;
    size_t GetPartEnd(size_t pos, bool keepTrailingSpaces) const override;
    int GetNextList(size_t) const override { return kListExtensions; }

private:
    void Parse(const QMTypefillLists& lists);

    size_t fNameEnd = 0;
    size_t fExtensionEnd = 0;
    size_t fContdStart = 0;
    size_t fContdEnd = 0;
};

class QMTransition : public QMTextElement {
public:
    explicit QMTransition(std::string text);
    int GetListAt(size_t) const override { return kListTransitions; }
    int GetNextList(size_t) const override { return kListTransitions; }
};

// Whether text occurs in some entry, ignoring case, ending before the entry
// does: a text equal to an entry is no longer being typed.
bool ListContainsText(const std::vector<std::string>& list, const std::string& text);

// Typographic quotes of the code page (145..148) as straight quotes.
std::string StraightenQuotes(std::string text);
std::string UpperCase(std::string text);

// Plain-text utilities over the white space tab, carriage return and space.
std::string TrimWhiteSpace(const std::string& text, bool bothEnds);
std::string StripCharacterExtension(const std::string& text, bool trimEnd);
std::string GetCharacterExtension(const std::string& text, bool trimEnd);
std::string GetHeadingLocation(const std::string& text, bool trimEnd);
std::string GetHeadingTimeOfDay(const std::string& text);
std::string GetFirstWord(const std::string& text, bool lettersOnly);
