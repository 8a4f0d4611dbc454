#pragma once

// The spelling and thesaurus entries of a text pane's context menu and the
// commands they run. A pane that checks spelling finds the problem under
// the insertion point again when its menu is built, offers the fitting
// answers and up to nine suggestions, and remembers the problem's range
// for the chosen command; a thesaurus pane offers up to ten synonyms of
// the word at the selection. Each replacement is one undo step.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "QMCommandIDs.h"
#include "QMCommandImp.h"
#include "QMContextMenuFactory.h"
#include "QMGenericRange.h"
#include "QMSpellCheck.h"

class QMCommandTable;
class QMTextInterface;
class QMTxTextSpellMgr;

// How many spelling suggestions and synonyms the menu offers at most.
namespace QMSpellingCommandIDs {
inline constexpr int32_t kMostSuggestions = 9;
inline constexpr int32_t kMostSynonyms = 10;
}  // namespace QMSpellingCommandIDs

class QMSpellCheckedTextPane {
public:
    virtual ~QMSpellCheckedTextPane();

    QMGenericRange<int> GetFlaggedRange() const { return {fFlaggedStart, fFlaggedEnd}; }
    // The problem that holds the insertion point (checked from the word
    // around 100 characters before it); nothing found when none does.
    QMSpellingProblem FindProblemAt(QMTextInterface& text);
    // The spelling entries of the context menu; sets the flagged range.
    QMContextMenuItems BuildContextMenu(QMTextInterface& text);
    // The answers for a range of the text, each bringing the visible text
    // up to date.
    void IgnoreWord(QMTextInterface& text, const QMGenericRange<int>& range);
    void IgnoreAll(QMTextInterface& text, const QMGenericRange<int>& range);
    void Learn(QMTextInterface& text, const QMGenericRange<int>& range);
    // The spell check of the text's background checker: the menu looks up
    // and answers through it, so that its owner's words (a script's names)
    // are known here too. Without one the pane makes a check of its own.
    void SetSpellCheck(std::shared_ptr<QMTxTextSpellMgr> session) { fCheckerSession = std::move(session); }

private:
    QMTxTextSpellMgr* Session(QMTextInterface& text);

    int32_t fFlaggedStart = 0;
    int32_t fFlaggedEnd = 0;
    std::shared_ptr<QMTxTextSpellMgr> fCheckerSession;
    std::shared_ptr<QMTxTextSpellMgr> fSession;
    QMTextInterface* fSessionText = nullptr;
};

// Marks a pane whose context menu offers synonyms.
class QMThesaurusTextPane {
public:
    virtual ~QMThesaurusTextPane() = default;
};

// The word the thesaurus works on: the words around the selection, less
// any trailing characters that are not ASCII letters; its range and text.
std::pair<QMGenericRange<int>, std::string> GetThesaurusWord(QMTextInterface& text);
// The synonyms of the word at the selection as menu entries: a separator,
// then up to ten synonyms over the meanings in order (none without a
// thesaurus or for an unknown word).
QMContextMenuItems BuildThesaurusMenu(QMTextInterface& text);

// The command of an entry; null for another identifier or a pane without
// the face the command needs.
std::unique_ptr<QMCommandImp> QMMakeSpellingCommand(int32_t commandID, QMTextInterface& text,
                                                    QMSpellCheckedTextPane* spellingPane,
                                                    QMThesaurusTextPane* thesaurusPane);
// Whether the identifier is one of the entries' commands.
bool QMIsSpellingCommand(int32_t commandID);

// Adds the entries' commands to a text pane factory's table (done at
// start-up): the pane's factory makes them for the chosen identifier, over
// the pane's spelling and thesaurus faces; a pane without the face they
// need gets none.
void QMAddSpellingCommands(QMCommandTable& table);
