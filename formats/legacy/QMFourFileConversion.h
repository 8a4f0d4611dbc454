#pragma once

// Turns the records of an older (version-4) document into the parts of a
// script document, one conversion per record key, each replacing its part
// of the script wholesale; then settles the document once the engine has
// read the whole file.

#include <cstdint>
#include <map>
#include <string>

#include "TxTypes.h"

class QLPackObjectArray;
class QLDocumentPref;
class QLHeaderText;
class QLMoreContinued;
class QLPageLayout;
class QLQuillmateData;
class QMSPDocument;

// The record keys of the engine file.
namespace QMFourFileKeys {
inline constexpr int32_t kParagraphData = 1797;
inline constexpr int32_t kElements = 1798;
inline constexpr int32_t kCharacterNames = 1799;
inline constexpr int32_t kMacros = 1800;
inline constexpr int32_t kNoteMarkers = 1801;
inline constexpr int32_t kRevisionSets = 1802;
inline constexpr int32_t kTitlePage = 1803;
inline constexpr int32_t kPageLayout = 1804;
inline constexpr int32_t kMoreContinued = 1805;
inline constexpr int32_t kDocumentPrefs = 1806;
inline constexpr int32_t kLockedPages = 1807;
inline constexpr int32_t kHeader = 1808;
inline constexpr int32_t kColors = 1809;
inline constexpr int32_t kUnused = 1810;
inline constexpr int32_t kLocationNames = 1811;
inline constexpr int32_t kTransitionNames = 1812;
inline constexpr int32_t kDeletionRuns = 1813;
inline constexpr int32_t kDualDialogue = 10000;
}  // namespace QMFourFileKeys

// "Slug line" and "Paren" (exactly so) are today's "Scene Heading" and
// "Parenthetical"; every other name stays.
std::string QMFourFileElementName(const std::string& name);

// What the conversions of one file share.
struct QMFourFileConversion {
    QMSPDocument& document;
    // The engine file's creator value; function-key shortcuts of files
    // whose creator is 0x100 count from 1.
    int32_t creator = 0;
    bool locationsListed = false;
    // The bytes each embedded object read so far carried beyond the
    // engine's own data: a header field's record lies there.
    std::map<TxBlockRef, std::string> embedExtras{};

    void ParagraphData(const QLPackObjectArray& records);
    void Elements(const QLPackObjectArray& records);
    void CharacterNames(const QLPackObjectArray& records);
    void Macros(const QLPackObjectArray& records);
    void NoteMarkers(const QLPackObjectArray& records);
    void RevisionSets(const QLPackObjectArray& records);
    void TitlePage(const QLPackObjectArray& records);
    void PageLayout(const QLPageLayout& record);
    void MoreContinued(const QLMoreContinued& record);
    void DocumentPrefs(const QLDocumentPref& record);
    void LockedPages(const QLPackObjectArray& records);
    void Colors(const QLQuillmateData& record);
    // The header text takes the stored engine text, indented half an inch
    // further at both sides.
    void Header(const QLHeaderText& record);
    void TransitionNames(const QLPackObjectArray& records);
    void DeletionRuns(const QLPackObjectArray& records);
    void DualDialogue(const QLPackObjectArray& records);

    // After the engine read: the element list applied to the text, the
    // location list rebuilt from the headings.
    void Finish();
};
