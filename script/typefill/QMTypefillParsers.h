#pragma once

// How Typefill reads the paragraph it completes: a scene heading splits
// into scene intro, location and time of day ("INT. HOUSE - DAY"), a
// character cue into name and extension ("JOHN (V.O.)"). Positions are
// offsets within the paragraph text (without its closing return).
//
// List types name the parts: 0 character name, 1 extension, 2 scene
// intro, 3 location, 4 time of day, 5 transition, 6 the whole text.

#include <cstdint>
#include <string>

namespace QMTypefillListTypes {
constexpr int32_t kCharacters = 0;
constexpr int32_t kExtensions = 1;
constexpr int32_t kSceneIntros = 2;
constexpr int32_t kLocations = 3;
constexpr int32_t kTimesOfDay = 4;
constexpr int32_t kTransitions = 5;
constexpr int32_t kWholeText = 6;
}  // namespace QMTypefillListTypes

// Tabs, returns and spaces off both ends.
std::string QMTrimTypefill(const std::string& text);
// Tabs, returns and spaces off the front only.
std::string QMTrimTypefillLeft(const std::string& text);
// ASCII letters upper-cased.
std::string QMUpperASCII(std::string text);
// Equal length, equal bytes once ASCII letters are folded.
bool QMSameIgnoringCase(const std::string& a, const std::string& b);
// Whether `text` begins with `prefix`, ASCII case folded.
bool QMStartsIgnoringCase(const std::string& text, const std::string& prefix);
// Curly quotes (145 to 148) as straight ones.
std::string QMStraightenQuotes(std::string text);

// Any paragraph: one part, the whole text, that never completes.
class QMTextElement {
public:
    explicit QMTextElement(std::string text) : fText(std::move(text)) {}
    virtual ~QMTextElement() = default;
    virtual bool CanCompleteAt(int32_t) const { return false; }
    virtual int32_t PartAt(int32_t) const { return QMTypefillListTypes::kWholeText; }
    virtual int32_t PartEndAt(int32_t, bool) const { return Length(); }
    virtual int32_t NextListTypeAt(int32_t) const { return QMTypefillListTypes::kWholeText; }
    const std::string& GetText() const { return fText; }

protected:
    int32_t Length() const { return static_cast<int32_t>(fText.size()); }
    // Steps back from `end` over spaces and tabs, not before `start`.
    int32_t BackOverSpaces(int32_t start, int32_t end) const;

    std::string fText;
};

// "INT. HOUSE - DAY": the intro runs up to the first mark of the intro
// separator (its first character that is not a space, "." for ". "), the
// location from the spaces after it up to the time separator's mark ("-"),
// the time of day after that. Without the marks the intro or the location
// runs to the end of the text.
class QMSceneHeading : public QMTextElement {
public:
    QMSceneHeading(std::string text, const std::string& introSeparator, const std::string& timeSeparator);

    std::string GetSceneIntro() const { return fText.substr(0, fIntroEnd); }
    std::string GetLocation() const;
    std::string GetTimeOfDay() const { return fText.substr(fTimeStart); }
    int32_t GetIntroEnd() const { return fIntroEnd; }
    int32_t GetLocationStart() const { return fLocationStart; }
    int32_t GetLocationEnd() const { return fLocationEnd; }
    int32_t GetTimeStart() const { return fTimeStart; }

    // At the end of the location, or at the time's start while no time is
    // typed yet.
    bool CanCompleteAt(int32_t pos) const override;
    int32_t PartAt(int32_t pos) const override;
    int32_t PartEndAt(int32_t pos, bool keepSpaces) const override;
    int32_t NextListTypeAt(int32_t pos) const override;
    // What is still missing of the separator before the part at the caret:
    // the separator without the characters already typed after the part
    // before it; empty where the caret is in no gap.
    std::string MissingSeparatorAt(int32_t pos) const;

private:
    std::string fIntroSeparator, fTimeSeparator;
    int32_t fIntroEnd = 0, fLocationStart = 0, fLocationEnd = 0, fTimeStart = 0;
    int32_t fTimeMark = -1;  // the time separator's mark, -1 when none
};

// "JOHN (V.O.)": the name runs up to the first "(", the extension from the
// last "(" to the end.
class QMCharacterElement : public QMTextElement {
public:
    explicit QMCharacterElement(std::string text);

    std::string GetNamePart() const;
    std::string GetExtensionPart() const;
    bool HasExtension() const { return fOpen >= 0; }

    // Not once the extension is closed by ")"; else only at the end.
    bool CanCompleteAt(int32_t pos) const override;
    int32_t PartAt(int32_t pos) const override;
    int32_t PartEndAt(int32_t pos, bool keepSpaces) const override;
    int32_t NextListTypeAt(int32_t) const override { return QMTypefillListTypes::kExtensions; }

private:
    int32_t NameEnd() const { return fOpen >= 0 ? fOpen : Length(); }
    int32_t fOpen = -1;  // the first "(", -1 when none
};

// "CUT TO:": one part, the whole text in capitals, completed from the
// transitions list.
class QMTransition : public QMTextElement {
public:
    explicit QMTransition(std::string text) : QMTextElement(QMUpperASCII(std::move(text))) {}

    int32_t PartAt(int32_t) const override { return QMTypefillListTypes::kTransitions; }
    int32_t NextListTypeAt(int32_t) const override { return QMTypefillListTypes::kTransitions; }
};
