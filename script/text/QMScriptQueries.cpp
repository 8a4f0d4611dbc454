// The script's walks over its paragraphs and its cast-list preferences.

#include <algorithm>

#include "QMRangeSpec.h"
#include "QMScript.h"
#include "QMStringUtilities.h"

namespace {

constexpr int32_t kSceneHeading = 3;
constexpr int32_t kAction = 4;
constexpr int32_t kCharacter = 5;
constexpr std::string_view kBlanks = " \t";

// Only a to z change; bytes outside ASCII, such as those of accented letters, stay as they are.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "BOB (V.O.)" gives "BOB".
std::string TrimAtParenthesis(std::string name) {
    Trim(name, kBlanks);
    // Without a parenthesis find gives npos and the whole name stays. "BOB (V.O.)" is cut to "BOB
    // " with its blank, which is why the name is trimmed a second time.
    name = name.substr(0, name.find('('));
    Trim(name, kBlanks);
    return name;
}

}  // namespace

int32_t QMScript::FindNextParagraphOfElements(const std::set<const QMElement*>& elements, int32_t offset) {
    QMSPText& text = *fText;
    const int32_t length = text.GetTextLength();
    // The walk begins at the head of the paragraph holding the offset, so an offset in
    // mid-paragraph can be answered with a start that lies before it.
    int32_t start = text.GetParagraphRange(std::clamp(offset, 0, length)).GetStart();
    for (;;) {
        // Elements are compared by address, so the set must hold pointers into this script's own
        // list; a copy of an element with the same name would not match.
        if (elements.count(text.GetElementAt(start)) != 0) return start;
        const int32_t end = text.GetParagraphRange(start).GetEnd();
        // A paragraph range that does not move forward would loop forever, so it ends the walk
        // just as reaching the end of the text does.
        if (end <= start || end >= length) return -1;
        start = end;
    }
}

void QMScript::ConvertElementParagraphs(const std::string& from, const std::string& to) {
    if (from == to) return;
    const QMElement* a = fElements.FindByName(from);
    const QMElement* b = fElements.FindByName(to);
    if (a == nullptr || b == nullptr) return;
    // The named element itself is applied (not the first of its type, which
    // may be `from` again), and the walk goes on after each paragraph, so it
    // always ends.
    for (int32_t q = FindNextParagraphOfElements({a}, 0); q != -1;) {
        SetElementOnRange(*b, QMRangeSpec::QMRangeSpecAtOffset(q), QMKeepParentheses::kNo);
        // The end is read after the element was applied: going to or from Parenthetical adds or
        // removes characters, so an end taken earlier could point into the wrong paragraph. The
        // start q stays valid, because only text from q on changes.
        const int32_t next = fText->GetParagraphRange(q).GetEnd();
        if (next <= q || next >= fText->GetTextLength()) break;
        q = FindNextParagraphOfElements({a}, next);
    }
}

void QMScript::SwitchCastListElement(bool autoCastList, const std::string& elementName) {
    constexpr const char* kCastList = "Cast List";
    // The order of the two steps matters. With the list on under the name "Cast", old "Cast List"
    // paragraphs first become "General", then "Cast" paragraphs become "Cast List"; the other way
    // round, the paragraphs just converted would end up as "General" too. With the list on under
    // "Cast List" itself neither step runs, and with it off only the first does.
    if (!autoCastList || elementName != kCastList) ConvertElementParagraphs(kCastList, "General");
    if (autoCastList && elementName != kCastList) ConvertElementParagraphs(elementName, kCastList);
}

QMScript::PreviousCharacter QMScript::FindPreviousCharacter(int32_t position, QMBareName bare) {
    QMSPText& text = *fText;
    PreviousCharacter found;
    int32_t p = std::clamp(position, 0, text.GetTextLength());
    for (;;) {
        const QMGenericRange<int> paragraph = text.GetParagraphRange(p);
        const int32_t code = text.GetTypeCodeAt(paragraph.GetStart());
        // The paragraph holding the position is looked at first, so an Action or Scene Heading
        // there already counts as passed.
        if (code == kAction) found.passedAction = true;
        if (code == kSceneHeading) found.passedSceneHeading = true;
        if (code == kCharacter) {
            std::string name = text.GetText(paragraph);
            // The paragraph's range takes in its closing return, which must not become part of the
            // name; the last paragraph of the text may have none.
            TrimRight(name, "\r");
            found.name = bare == QMBareName::kYes ? TrimAtParenthesis(name) : name;
            found.offset = paragraph.GetStart();
            return found;
        }
        // A Character paragraph at the very start of the text counts too.
        p = paragraph.GetStart() - 1;
        // The character before a paragraph's start is the return that closes the paragraph before,
        // so the next range lookup lands there. From a paragraph at 12 the walk goes on at 11;
        // from one at 0 it gets -1 and stops, and the flags gathered on the way go back with
        // offset -1 and an empty name.
        if (p < 0) return found;
    }
}

void QMScript::SetCustomCastOrderFromList(const QMCastEntryList& list) {
    // Under any other sort option the stored custom order is left alone, so it is still there when
    // the user goes back to it.
    if (fCastSortOption != static_cast<int32_t>(QMCastSort::kCustom)) return;
    fCustomCastOrder.clear();
    for (const auto& entry : list.GetEntries()) fCustomCastOrder.push_back(entry.name);
}

void QMScript::RenameCharacterColumns(const std::string& oldName, const std::string& newName) {
    const std::string upper = ToUpper(newName);
    // Each type is moved in turn, so when both columns exist the character column ends up second
    // to last and the arc column last. A type without a matching column is skipped, and of several
    // matches only the first moves.
    for (const char* type : {"CharacterColumnType", "CharacterArcColumnType"}) {
        auto found = std::find_if(fCastColumns.begin(), fCastColumns.end(), [&](const QMCastColumn& column) {
            return column.columnType == oldName && column.userType == type;
        });
        if (found == fCastColumns.end()) continue;
        // The width is copied out before the erase, which makes the iterator invalid.
        const QMCastColumn moved{type, found->width, upper};
        fCastColumns.erase(found);
        fCastColumns.push_back(moved);
    }
}

QMCastOrder QMScript::GetCastOrder() const {
    return {static_cast<QMCastSort>(fCastSortOption), fCustomCastOrder};
}

void QMScript::MergeCastEntry(const std::string& name, const std::string& value, QMCastEntryList& list,
                              const QMCastOrder& order) {
    const auto& entries = list.GetEntries();
    // Names that differ only in case count as the same character here, so "Bob" is not added
    // beside "BOB". Joining the value below asks for the exact name.
    const bool anyCase = std::any_of(entries.begin(), entries.end(),
                                     [&](const QMCastEntry& e) { return EqualsIgnoringAsciiCase(e.name, name); });
    if (!anyCase) {
        list.Add(name, value, false, order);
        return;
    }
    auto exact = std::find_if(entries.begin(), entries.end(), [&](const QMCastEntry& e) { return e.name == name; });
    if (exact == entries.end()) return;
    // An empty beat is simply replaced, so the text does not start with blank lines; "enters"
    // joined with "leaves" gives "enters\r\rleaves".
    list.SetValue(name, exact->value.empty() ? value : exact->value + "\r\r" + value, order);
}
