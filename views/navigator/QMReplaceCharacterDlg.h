#pragma once

// Renaming a character throughout a script: the cues and speeches of the
// script text (dual dialogue included), the scenes' titles, summaries and
// arc beats, the script notes, the Typefill lists, the header, the footer,
// the title page, the text omitted scenes keep, the character navigator's
// columns and the character highlight list. The whole renaming is one undo step.
//
// The name is replaced as a whole word, letter case ignored, and the
// replacement follows the case of what it replaces (capitals stay
// capitals, a capitalised word stays capitalised). The possessive and
// quoted forms ("BOB's", "'BOB'") go in separate passes, with typographic
// quotes in a script that types them.

#include <cstdint>
#include <string>
#include <vector>

#include "QMGenericRange.h"

class QMScript;
class QMSPDocument;
class QMTextInterface;

// A character of the script as the character dialogs list it.
struct QMCharacterRecord {
    std::string name;
    bool speaking = false;  // has a cue somewhere; else only listed as non-speaking
    friend bool operator==(const QMCharacterRecord&, const QMCharacterRecord&) = default;
};

// Every character of the script's scene casts once, in byte order.
std::vector<QMCharacterRecord> QMCollectCharacterRecords(QMScript& script);

// The whole-word search over a text (single-byte, curly quotes folded to
// straight ones). A boundary is the text's end, white space, punctuation
// other than the apostrophe, or a curly double quote; apostrophes (straight
// and curly), letters and digits are not.
namespace QMCharacterSearch {
bool IsBoundary(uint8_t c);
// The first match lying wholly in [start, end), or -1.
int32_t FindInText(const std::string& pattern, const std::string& text, bool matchCase, int32_t start, int32_t end);
// Every non-overlapping whole-word match in [start, end), in text order.
std::vector<int32_t> FindWholeWords(const std::string& pattern, const std::string& text, int32_t start, int32_t end);
// What `replacement` becomes in place of `found`: capitals when `found` is
// all capitals, a capital first letter when `found` is capitalised.
std::string AdaptCase(const std::string& found, const std::string& replacement);
// Replaces every whole-word match (case ignored) in [start, end) of the
// text, keeping each match's character format; the count.
int32_t ReplaceWholeWords(const std::string& search, const std::string& replacement, QMTextInterface& text,
                          QMGenericRange<int> range);
// The same over a plain string.
std::string ReplaceWholeWords(const std::string& search, const std::string& replacement, std::string text);
}  // namespace QMCharacterSearch

class QMReplaceCharacterDlg {
public:
    explicit QMReplaceCharacterDlg(QMSPDocument& document) : fDocument(document) {}
    virtual ~QMReplaceCharacterDlg() = default;
    QMReplaceCharacterDlg(const QMReplaceCharacterDlg&) = delete;
    QMReplaceCharacterDlg& operator=(const QMReplaceCharacterDlg&) = delete;

    QMSPDocument& GetDocument() const { return fDocument; }

    // The whole renaming, as one undo step. `newNameExists`: the new name
    // was a character already (arc beats of both are then kept, joined by
    // "\n---\n", and the highlight list is left alone). Nothing happens in
    // a read-only script or for an empty name.
    void ReplaceCharacter(const std::string& oldName, const std::string& newName, bool newNameExists);

private:
    void ReplaceEverywhere(const std::string& search, const std::string& replacement, bool newNameExists);
    void ReplaceInTypefillLists(const std::string& search, const std::string& replacement);
    void ReplaceInDualDialogue(const std::string& search, const std::string& replacement);
    void ReplaceInOmittedScenes(const std::string& search, const std::string& replacement);
    void RenameInScenes(const std::string& search, const std::string& replacement, bool newNameExists);
    void RenameInHighlights(const std::string& oldName, const std::string& newName);

    QMSPDocument& fDocument;
};
