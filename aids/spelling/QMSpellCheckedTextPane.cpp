/*
 * Builds the spelling and synonym entries of a text's context menu and runs the commands behind
 * them. Building the spelling menu looks for a problem at the start of the selection and stores
 * its range in the pane; the spelling commands read that range back when they run, so they count
 * on the text being unchanged since then. A command for a suggestion or synonym is given an index,
 * not a word, and makes the list again to find its entry. Ignoring and learning go through a
 * checking session, either the background checker's or one the pane keeps for itself.
 */
#include "QMSpellCheckedTextPane.h"

#include "QMCommand.h"
#include "QMCommandIDs.h"
#include "QMCommandTable.h"
#include "QMIgnoreUncapPolicy.h"
#include "QMNestedRangeSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMSpellKit.h"
#include "QMTextInterface.h"
#include "QMTextPane.h"
#include "QMTxText.h"
#include "QMTxTextSpellMgr.h"
#include "QMUndoable.h"

namespace {

using QMSpellingCommandIDs::kMostSuggestions;
using QMSpellingCommandIDs::kMostSynonyms;

// The background checker's checking context, which the menu's lookups share.
constexpr int32_t kMenuContext = 0;
// How far before the insertion point the search for a problem begins, so that the checker has seen
// the words leading up to it; a repeated word can't be told without the one before.
constexpr int32_t kLookBehind = 100;
// Undo actions: a deletion by a command, a replaced range, a one-word
// replacement.
constexpr int32_t kDeleteAction = 11;
constexpr int32_t kReplaceRangeAction = 16;
constexpr int32_t kReplaceWordAction = 18;

std::string TextOf(QMTextInterface& text, const QMGenericRange<int>& range) {
    return text.GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Starts from an empty range at the offset and lets the text widen it to the word there.
QMGenericRange<int> WordAround(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMWordRangeSpec::InitAround(QMRangeSpec(offset, offset)));
}

std::shared_ptr<QMContextMenuItem> Entry(const std::string& title, int32_t id, const std::string& kind,
                                         bool enabled = true) {
    return std::make_shared<QMContextMenuItem>(title, id, enabled, false, kind);
}

std::shared_ptr<QMContextMenuItem> Separator() { return std::make_shared<QMContextMenuItem>("-", 0, false, false); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Replaces the range as one undo step and puts the caret at `caret`.
void ReplaceRange(QMTextInterface& text, const QMGenericRange<int>& range, const std::string& replacement,
                  int32_t action, int32_t caret) {
    // On a read-only text the selection stays as it was, too.
    if (text.IsReadOnly()) return;
    {
        // The inner block closes the undo step before the caret moves. A text that is not a
        // QMUndoable is edited without a step.
        std::unique_ptr<QMUndoActionScope> step;
        if (auto* undoable = dynamic_cast<QMUndoable*>(&text))
            step = std::make_unique<QMUndoActionScope>(*undoable, action);
        text.ReplaceText(replacement, QMRangeSpec(range));
    }
    // The caret is an offset into the text as it stands after the replacement, so callers work it
    // out from the new length.
    text.SelectRange(QMRangeSpec(caret, caret), QMRedraw::kYes);
}

// Holds the text and the pane by reference, so both must outlive the command.
class QMSpellingCommand : public QMCommandImp {
public:
    QMSpellingCommand(QMTextInterface& text, QMSpellCheckedTextPane& pane) : fText(text), fPane(pane) {}
    bool UpdateCommandUI(QMCommandUIObject&) override { return true; }

protected:
    QMTextInterface& fText;
    QMSpellCheckedTextPane& fPane;
};

class QMIgnoreWordCommand : public QMSpellingCommand {
public:
    using QMSpellingCommand::QMSpellingCommand;
    bool Execute() override {
        // The range is asked for when the command runs, not when it is made, so it is the one the
        // last menu built by this pane left behind.
        fPane.IgnoreWord(fText, fPane.GetFlaggedRange());
        return true;
    }
};

class QMIgnoreAllCommand : public QMSpellingCommand {
public:
    using QMSpellingCommand::QMSpellingCommand;
    bool Execute() override {
        fPane.IgnoreAll(fText, fPane.GetFlaggedRange());
        return true;
    }
};

class QMLearnCommand : public QMSpellingCommand {
public:
    using QMSpellingCommand::QMSpellingCommand;
    bool Execute() override {
        fPane.Learn(fText, fPane.GetFlaggedRange());
        // The notice goes out after Learn has returned, so listeners act on the state it left.
        if (QMNotificationCenter* center = QMNotificationCenter::Instance())
            center->PostNamedMessage(QMNotificationNames::kAdditionToUserDictionary, nullptr);
        return true;
    }
};

class QMDeleteRepeatedWordCommand : public QMSpellingCommand {
public:
    using QMSpellingCommand::QMSpellingCommand;
    bool Execute() override {
        if (fText.IsReadOnly()) return true;
        const QMGenericRange<int> flagged = fPane.GetFlaggedRange();
        // Until a menu has been built the flagged range is 0 to 0, and nothing is deleted.
        if (flagged.GetStart() >= flagged.GetEnd()) return true;
        std::unique_ptr<QMUndoActionScope> step;
        if (auto* undoable = dynamic_cast<QMUndoable*>(&fText))
            step = std::make_unique<QMUndoActionScope>(*undoable, kDeleteAction);
        // The blank between the two words goes with the repeated one.
        fText.DeleteText(QMSmartExtendRangeSpec::Init(QMRangeSpec(flagged), QMSmartExtendRangeSpec::kSpacing));
        return true;
    }
};

class QMCapitalizeWordCommand : public QMSpellingCommand {
public:
    using QMSpellingCommand::QMSpellingCommand;
    bool Execute() override {
        const QMGenericRange<int> flagged = fPane.GetFlaggedRange();
        std::string word = TextOf(fText, flagged);
        // An empty range gives an empty text, which has no first character to change.
        if (word.empty()) return true;
        // Plain char may be signed; the cast keeps a byte above 127 from reaching ToUpper as a
        // negative number.
        word[0] = static_cast<char>(QMSpellKit::ToUpper(static_cast<unsigned char>(word[0])));
        // One character takes the place of one, so the length is unchanged and the old end is
        // still the right place for the caret.
        ReplaceRange(fText, flagged, word, kReplaceWordAction, flagged.GetEnd());
        return true;
    }
};

class QMSpellingSuggestionCommand : public QMSpellingCommand {
public:
    QMSpellingSuggestionCommand(QMTextInterface& text, QMSpellCheckedTextPane& pane, int32_t index)
        : QMSpellingCommand(text, pane), fIndex(index) {}
    bool Execute() override {
        const QMGenericRange<int> flagged = fPane.GetFlaggedRange();
        QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
        if (!engine || flagged.GetStart() >= flagged.GetEnd()) return true;
        // The index only means something in the list the menu showed, so this asks for the same
        // word again and counts on the engine giving the same order.
        const std::vector<std::string> suggestions = engine->GetSuggestions(TextOf(fText, flagged));
        // The list may be shorter now than when the menu was built; an index past its end changes
        // nothing.
        if (fIndex >= static_cast<int32_t>(suggestions.size())) return true;
        const std::string& replacement = suggestions[static_cast<size_t>(fIndex)];
        // The caret goes right behind the new word: with "wich" flagged at 20 to 24 and "which"
        // chosen, it lands at 20 + 5 = 25.
        ReplaceRange(fText, flagged, replacement, kReplaceRangeAction,
                     flagged.GetStart() + static_cast<int32_t>(replacement.size()));
        return true;
    }

private:
    int32_t fIndex;
};

// Works from the selection instead of a flagged range, so it needs no spelling pane. Both the word
// and the menu are worked out again when it runs.
class QMThesaurusSuggestionCommand : public QMCommandImp {
public:
    QMThesaurusSuggestionCommand(QMTextInterface& text, int32_t index) : fText(text), fIndex(index) {}
    bool UpdateCommandUI(QMCommandUIObject&) override { return true; }
    bool Execute() override {
        const auto [range, word] = GetThesaurusWord(fText);
        const QMContextMenuItems entries = BuildThesaurusMenu(fText);
        // Entry 0 is the separator.
        const size_t at = static_cast<size_t>(fIndex) + 1;
        // Index 0 is thus the entry at 1. Without synonyms the list is empty, and the same bound
        // catches that.
        if (at >= entries.size() || word.empty()) return true;
        const std::string replacement = entries[at]->title;
        ReplaceRange(fText, range, replacement, kReplaceRangeAction,
                     range.GetStart() + static_cast<int32_t>(replacement.size()));
        return true;
    }

private:
    QMTextInterface& fText;
    int32_t fIndex;
};

}  // namespace

QMSpellCheckedTextPane::~QMSpellCheckedTextPane() = default;

// The checker's session is used when it is over this very text. Otherwise the pane keeps one
// session of its own and replaces it when asked about another text, told apart by address. The
// pane owns what is returned, so don't hold the pointer across a call for another text.
QMTxTextSpellMgr* QMSpellCheckedTextPane::Session(QMTextInterface& text) {
    if (fCheckerSession && fCheckerSession->GetTxText() == dynamic_cast<QMTxText*>(&text)) return fCheckerSession.get();
    if (!fSession || fSessionText != &text) {
        fSession = std::make_shared<QMTxTextSpellMgr>(&text, QMIgnoreUncapPolicyFor(&text));
        fSessionText = &text;
    }
    return fSession.get();
}

QMSpellingProblem QMSpellCheckedTextPane::FindProblemAt(QMTextInterface& text) {
    QMTxTextSpellMgr* session = Session(text);
    // The context may still hold what an earlier check left; it is cleared before words from
    // another place go through it.
    session->ResetContext(kMenuContext);
    const int32_t c = text.ResolveRange(QMProgramRangeSpecs::Selection()).GetStart();
    // The start is moved to the beginning of a word so that no half word is checked. With c at 250
    // the word around 150 is taken, say 147 to 153, and from is 147; with c at 100 or less the
    // search begins around 0.
    const int32_t from = WordAround(text, c <= kLookBehind ? 0 : c - kLookBehind).GetStart();
    // The search ends with the word at the insertion point, so problems further on are not looked
    // for.
    const int32_t end = WordAround(text, c).GetEnd();
    QMSpellingProblem problem = session->FindNextProblem(QMRangeSpec(from, end), kMenuContext);
    // Problems away from the insertion point are passed over, each round going on from the end of
    // the last without clearing the context. Both ends count as inside: a problem at 20 to 24
    // matches c from 20 up to 24, so a caret right behind the word still finds it.
    while (problem.kind != kNothingToReport && (c < problem.start || c > problem.end))
        problem = session->FindNextProblem(QMRangeSpec(problem.end, end), kMenuContext);
    return problem;
}

QMContextMenuItems QMSpellCheckedTextPane::BuildContextMenu(QMTextInterface& text) {
    const QMSpellingProblem problem = FindProblemAt(text);
    // Set before the entries are made, because the suggestion lookup below reads the range back
    // through GetFlaggedRange. It is overwritten by each menu, also when no problem was found.
    fFlaggedStart = problem.start;
    fFlaggedEnd = problem.end;
    QMContextMenuItems items{Separator()};
    switch (problem.kind) {
        case kRepeatedWord:
            items.push_back(Entry("&Ignore", QMCommandIDs::kIgnoreWord, "command"));
            items.push_back(Entry("&Delete Repeated Word", QMCommandIDs::kDeleteRepeatedWord, "command"));
            break;
        case kUncapitalisedStart:
            items.push_back(Entry("&Ignore", QMCommandIDs::kIgnoreWord, "command"));
            items.push_back(Entry("Capitalize", QMCommandIDs::kCapitalizeWord, "command"));
            break;
        case kMisspeltWord: {
            items.push_back(Entry("&Ignore", QMCommandIDs::kIgnoreWord, "command"));
            items.push_back(Entry("&Learn", QMCommandIDs::kLearn, "command"));
            items.push_back(Entry("Ignore &All", QMCommandIDs::kIgnoreAll, "command"));
            items.push_back(Separator());
            QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
            const std::vector<std::string> suggestions =
                engine ? engine->GetSuggestions(TextOf(text, GetFlaggedRange())) : std::vector<std::string>();
            // The identifier carries the index: suggestion i gets kSpellingSuggestionFirst + i,
            // and QMMakeSpellingCommand subtracts the first again. The third suggestion thus has
            // index 2 in both places.
            for (int32_t i = 0; i < kMostSuggestions && i < static_cast<int32_t>(suggestions.size()); ++i)
                items.push_back(Entry(suggestions[static_cast<size_t>(i)], QMCommandIDs::kSpellingSuggestionFirst + i,
                                      "spelling"));
            break;
        }
        // A disabled entry that only informs, so the menu is not left with a bare separator.
        default: items.push_back(Entry("Spelled Correctly", QMCommandIDs::kSpelledCorrectly, "", false)); break;
    }
    return items;
}

void QMSpellCheckedTextPane::IgnoreWord(QMTextInterface& text, const QMGenericRange<int>& range) {
    QMTxTextSpellMgr* session = Session(text);
    // The session is given the range, not the word, so this answer is for one place in the text;
    // IgnoreAll hands over the word itself.
    session->IgnoreOnce(range);
    session->InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMSpellCheckedTextPane::IgnoreAll(QMTextInterface& text, const QMGenericRange<int>& range) {
    if (range.GetStart() >= range.GetEnd()) return;
    QMTxTextSpellMgr* session = Session(text);
    session->IgnoreAll(TextOf(text, range));
    // Other occurrences of the word may be on screen, so the whole visible text is invalidated and
    // not just the range.
    session->InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

void QMSpellCheckedTextPane::Learn(QMTextInterface& text, const QMGenericRange<int>& range) {
    if (range.GetStart() >= range.GetEnd()) return;
    QMTxTextSpellMgr* session = Session(text);
    session->LearnWord(TextOf(text, range));
    session->InvalidateRange(QMProgramRangeSpecs::Visible(), true);
}

std::pair<QMGenericRange<int>, std::string> GetThesaurusWord(QMTextInterface& text) {
    const QMGenericRange<int> selection = text.ResolveRange(QMProgramRangeSpecs::Selection());
    // A selection may cover several words or parts of them: the range runs from the start of the
    // word at its beginning to the end of the word at its end.
    const int32_t start = WordAround(text, selection.GetStart()).GetStart();
    const int32_t end = WordAround(text, selection.GetEnd()).GetEnd();
    // An empty range gives an empty word, which callers take as nothing to look up.
    std::string word = start < end ? TextOf(text, QMGenericRange<int>(start, end)) : std::string();
    while (!word.empty() && !IsAsciiLetter(word.back())) word.pop_back();
    // Characters were dropped from the end alone, so the start holds and the end moves back with
    // them: "house, " at 10 to 17 becomes "house" at 10 to 15. A replacement then leaves the comma
    // and blank in place.
    return {QMGenericRange<int>(start, start + static_cast<int32_t>(word.size())), word};
}

QMContextMenuItems BuildThesaurusMenu(QMTextInterface& text) {
    QMContextMenuItems items;
    const std::string word = GetThesaurusWord(text).second;
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    // No word, no engine or no meanings gives a list without even the separator.
    if (word.empty() || !engine) return items;
    const std::vector<QMThesaurusMeaning> meanings = engine->LookUpThesaurus(word);
    if (meanings.empty()) return items;
    items.push_back(Separator());
    int32_t added = 0;
    for (const QMThesaurusMeaning& meaning : meanings) {
        for (const std::string& synonym : meaning.synonyms) {
            // The limit counts over all meanings together: with six synonyms in the first and
            // seven in the second, the menu gets the six and then four more. A synonym listed
            // under two meanings appears twice.
            if (added == kMostSynonyms) return items;
            // The count runs on from one meaning to the next, so the synonym with index n is
            // always entry n + 1; QMThesaurusSuggestionCommand relies on that.
            items.push_back(Entry(synonym, QMCommandIDs::kThesaurusSuggestionFirst + added++, "thesaurus"));
        }
    }
    return items;
}

// Keep these identifiers the same as those QMMakeSpellingCommand handles and QMAddSpellingCommands
// registers.
bool QMIsSpellingCommand(int32_t id) {
    return id == QMCommandIDs::kIgnoreWord || id == QMCommandIDs::kLearn || id == QMCommandIDs::kIgnoreAll ||
           id == QMCommandIDs::kDeleteRepeatedWord || id == QMCommandIDs::kCapitalizeWord ||
           (id >= QMCommandIDs::kSpellingSuggestionFirst && id <= QMCommandIDs::kSpellingSuggestionLast) ||
           (id >= QMCommandIDs::kThesaurusSuggestionFirst && id <= QMCommandIDs::kThesaurusSuggestionLast);
}

std::unique_ptr<QMCommandImp> QMMakeSpellingCommand(int32_t id, QMTextInterface& text,
                                                    QMSpellCheckedTextPane* spellingPane,
                                                    QMThesaurusTextPane* thesaurusPane) {
    // Decided before the spelling pane is looked at, because synonyms need the thesaurus face
    // alone.
    if (id >= QMCommandIDs::kThesaurusSuggestionFirst && id <= QMCommandIDs::kThesaurusSuggestionLast)
        return thesaurusPane
                   ? std::make_unique<QMThesaurusSuggestionCommand>(text, id - QMCommandIDs::kThesaurusSuggestionFirst)
                   : nullptr;
    // From here on each command works through the spelling pane, and the reference below needs a
    // real one.
    if (!spellingPane) return nullptr;
    QMSpellCheckedTextPane& pane = *spellingPane;
    switch (id) {
        case QMCommandIDs::kIgnoreWord: return std::make_unique<QMIgnoreWordCommand>(text, pane);
        case QMCommandIDs::kLearn: return std::make_unique<QMLearnCommand>(text, pane);
        case QMCommandIDs::kIgnoreAll: return std::make_unique<QMIgnoreAllCommand>(text, pane);
        case QMCommandIDs::kDeleteRepeatedWord: return std::make_unique<QMDeleteRepeatedWordCommand>(text, pane);
        case QMCommandIDs::kCapitalizeWord: return std::make_unique<QMCapitalizeWordCommand>(text, pane);
        default: break;
    }
    if (id >= QMCommandIDs::kSpellingSuggestionFirst && id <= QMCommandIDs::kSpellingSuggestionLast)
        return std::make_unique<QMSpellingSuggestionCommand>(text, pane, id - QMCommandIDs::kSpellingSuggestionFirst);
    return nullptr;
}

void QMAddSpellingCommands(QMCommandTable& table) {
    // One maker serves all the identifiers: it captures nothing and learns from its arguments
    // which command to make and for which pane.
    const QMCommandTable::Maker make = [](int32_t id, QMTextPane* pane) {
        QMTextInterface* text = pane ? pane->GetTextInterface() : nullptr;
        if (!text) return QMCommand();
        // A cast gives null when the pane lacks that face, and QMMakeSpellingCommand then answers
        // null for the commands that need it.
        std::unique_ptr<QMCommandImp> command = QMMakeSpellingCommand(
            id, *text, dynamic_cast<QMSpellCheckedTextPane*>(pane), dynamic_cast<QMThesaurusTextPane*>(pane));
        // The raw pointer is given up to QMCommand here; with no command made, an empty QMCommand
        // is returned.
        return command ? QMCommand(command.release()) : QMCommand();
    };
    for (const int32_t id : {QMCommandIDs::kIgnoreWord, QMCommandIDs::kLearn, QMCommandIDs::kIgnoreAll,
                             QMCommandIDs::kDeleteRepeatedWord, QMCommandIDs::kCapitalizeWord})
        table.Add(id, make);
    table.AddRange(QMCommandIDs::kSpellingSuggestionFirst, QMCommandIDs::kSpellingSuggestionLast, make);
    table.AddRange(QMCommandIDs::kThesaurusSuggestionFirst, QMCommandIDs::kThesaurusSuggestionLast, make);
}
