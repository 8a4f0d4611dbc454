#pragma once

// Numbers the scenes of a script and answers questions about the four
// per-scene texts its scene headings' paragraph runs hold (number, label,
// bookmark, summary); keeps the options of numbers drawn in the margins.
// The numbers live in the runs; the manager computes them, stores them
// there and finds them again.
//
// Elements are given by their type code; 0 stands for "any element".
// Kinds are those of QMParDataKind.

#include <cstdint>
#include <string>

#include "QMFontSpec.h"
#include "QMDirection.h"
#include "QMParDataObject.h"
#include "QMStreamObject.h"

class QMSceneNumberText;

enum class QMKeepNumbers { kNo, kYes };

class QMSceneNumberMgr : public QMStreamObject {
public:
    static constexpr int32_t kAnyElement = 0;
    static constexpr int32_t kSceneHeading = 3;
    static constexpr int32_t kDefaultLeftLocation = 54;    // 0.75 in
    static constexpr int32_t kDefaultRightLocation = 531;  // 7.38 in

    QMSceneNumberMgr();

    // The font spec as a record, the left and right switches, the left
    // and right places. A font name read is replaced by its substitute.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // The text numbered; not owned. Until bound, lookups find nothing.
    void BindText(QMSceneNumberText* text) { fText = text; }

    QMFontSpec GetFontSpec() const { return fFontSpec; }
    // A font that is not installed becomes "Courier Quillmate".
    void SetFontSpec(const QMFontSpec& spec);
    bool GetShowNumbersOnLeft() const { return fShowNumbersOnLeft; }
    void SetShowNumbersOnLeft(bool show) { fShowNumbersOnLeft = show; }
    bool GetShowNumbersOnRight() const { return fShowNumbersOnRight; }
    void SetShowNumbersOnRight(bool show) { fShowNumbersOnRight = show; }
    int32_t GetLeftLocation() const { return fLeftLocation; }
    void SetLeftLocation(int32_t points) { fLeftLocation = points; }
    int32_t GetRightLocation() const { return fRightLocation; }
    void SetRightLocation(int32_t points) { fRightLocation = points; }

    // Sets the text on the run of the paragraph holding the offset, made
    // when needed (an empty text makes no run).
    void SetParDataText(int32_t kind, const std::string& text, int32_t offset);
    // The start of the scene heading of the scene holding the offset; -1
    // before the first heading.
    int32_t FindSceneHeadingAt(int32_t offset);
    void SetSceneNumberAt(const std::string& text, int32_t offset);
    std::string GetSceneNumberAt(int32_t offset);
    bool AnySceneHasText(int32_t kind);
    // The nearest run from the offset on (or back) with a text of the
    // kind, on a paragraph of the element when one is given.
    QMParDataInfo GetParDataInfo(int32_t kind, int32_t offset, QMDirection direction,
                                 int32_t typeCode = kAnyElement);
    std::string GetParDataText(int32_t kind, int32_t offset);
    // The start of the first run whose text equals `text`, both cut at a
    // last full stop that is not their first character ("12." finds 12).
    int32_t FindParDataText(int32_t kind, const std::string& text);
    void ClearParDataTexts(int32_t kind, int32_t typeCode = kAnyElement);
    // Clears the numbers and posts "Scene Numbers Changed".
    void ClearSceneNumbers(int32_t typeCode = kAnyElement);

    // Numbers the paragraphs of the element from the scene holding `from`
    // (from the heading of the selection's scene when `from` is the
    // selection's start) to the end, then posts "Scene Numbers Changed".
    // Kept numbers stay and scenes between them get letters; the first
    // scene numbered with no number before it gets `startText`.
    void NumberScenes(int32_t typeCode, QMKeepNumbers keep, const std::string& startText, int32_t from);
    // The number after the previous scene's; empty at offset 0.
    std::string NextSceneNumber(int32_t offset, int32_t typeCode);
    // The number of an unnumbered scene at `offset` among kept numbers, the
    // last of which starts at `lastNumbered`.
    std::string InsertedSceneNumber(int32_t lastNumbered, int32_t offset, int32_t typeCode);

private:
    void PostChanged();
    bool HasNumberBefore(int32_t offset, int32_t typeCode);

    QMSceneNumberText* fText = nullptr;
    QMFontSpec fFontSpec;
    bool fShowNumbersOnLeft = true;
    bool fShowNumbersOnRight = true;
    int32_t fLeftLocation = kDefaultLeftLocation;
    int32_t fRightLocation = kDefaultRightLocation;
};
