/*
 * Writes the macro list with each macro's alias settings, and reads it back. Both directions share
 * the kAliasOptions table, so an option's attribute name and its flag bit stay paired. The
 * elements in which an alias works are held as one string with end marks, which SplitActivateIn
 * takes apart for writing and ActivateInReader builds up again. Read fills a separate list and
 * replaces the macros only at the end.
 */
#include "QMXMLMacrosNode.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "QMElementList.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr std::string_view kNone = "None";

// Pairs an attribute of "Alias" with its flag bit; a new row is both written and read without
// further code.
struct AliasOption {
    const char* attribute;
    uint32_t bit;
};

// In the order they are written.
constexpr std::array<AliasOption, 4> kAliasOptions = {{
    {"SmartReplace", QMMacroObject::kSmartReplace},
    {"Confirm", QMMacroObject::kConfirm},
    {"WordOnly", QMMacroObject::kWordOnly},
    {"MatchCase", QMMacroObject::kMatchCase},
}};

std::string OrNone(const std::string& text) { return text.empty() ? std::string(kNone) : text; }

// The element names of an activate-in list, each ended by 0xFF; empty
// pieces are dropped.
std::vector<std::string> SplitActivateIn(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    // With 0xFF shown as "|", "Action|Dialogue|" gives Action and Dialogue; start then equals the
    // size, the last piece is empty, and end + 1 ends the loop. A last name without its mark is
    // still taken.
    while (start <= list.size()) {
        size_t end = list.find(QMMacroObject::kListEnd, start);
        if (end == std::string::npos) end = list.size();
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Every "ActivateIn" under "Alias", each element name followed by the end
// mark (an empty name too).
class ActivateInReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    // Without any "ActivateIn" the list stays empty, which Write treats as every element.
    void ReadItem() override {
        fList += GetCursor().GetAttribute("Element");
        fList += QMMacroObject::kListEnd;
    }
    std::string fList;
};

void ReadAlias(QMXMLCursor& cursor, QMMacroObject& macro) {
    const QMXMLReadNode alias(cursor, "Alias");
    if (!alias.Exists()) return;
    // The flags start from zero, so an option whose attribute is missing or unreadable is off.
    uint32_t flags = 0;
    for (const AliasOption& option : kAliasOptions)
        if (ParseYesNo(cursor.GetAttribute(option.attribute), false)) flags |= option.bit;
    macro.SetAliasFlags(flags);
    // The cursor stands on "Alias" here, so this "Text" is the alias and not the macro's own text
    // of the same attribute name.
    macro.SetAlias(cursor.GetAttribute("Text"));
    ActivateInReader reader(cursor);
    reader.ReadCollection("ActivateIn");
    macro.SetActivateInList(reader.fList);
}

class MacroReader : public QMXMLCollectionReader {
public:
    MacroReader(QMXMLCursor& cursor, QMMacroList& macros) : QMXMLCollectionReader(cursor), fMacros(macros) {}
    void ReadItem() override {
        QMXMLCursor& cursor = GetCursor();
        QMMacroObject macro;
        macro.SetName(cursor.GetAttribute("Name"));
        macro.SetElement(cursor.GetAttribute("Element"));
        macro.SetText(cursor.GetAttribute("Text"));
        macro.SetNextElement(cursor.GetAttribute("Transition"));
        const std::string shortcut = cursor.GetAttribute("Shortcut");
        // "None" is what Write puts for a macro without a shortcut, so it must not be parsed as a
        // key.
        if (!shortcut.empty() && shortcut != kNone) macro.SetShortcutFromText(shortcut);
        ReadAlias(cursor, macro);
        fMacros.push_back(std::move(macro));
    }

private:
    QMMacroList& fMacros;
};

}  // namespace

void QMXMLMacrosNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Macros");
    for (const QMMacroObject& macro : fMacros) WriteMacro(cursor, macro);
}

void QMXMLMacrosNode::WriteMacro(QMXMLCursor& cursor, const QMMacroObject& macro) {
    const QMXMLNewNode node(cursor, "Macro");
    cursor.SetAttribute("Name", macro.GetName());
    cursor.SetAttribute("Shortcut", OrNone(macro.GetShortcutText()));
    cursor.SetAttribute("Element", OrNone(macro.GetElement()));
    cursor.SetAttribute("Text", macro.GetText());
    cursor.SetAttribute("Transition", OrNone(macro.GetNextElement()));
    // From here on attributes go to "Alias", so those of the macro itself have to be set above.
    const QMXMLNewNode alias(cursor, "Alias");
    cursor.SetAttribute("Text", macro.GetAlias());
    for (const AliasOption& option : kAliasOptions)
        cursor.SetAttribute(option.attribute, FormatYesNo(macro.HasAliasFlag(option.bit)));
    // "All" is tested before splitting, which would otherwise return it as if it were an element's
    // name.
    const bool everywhere = macro.GetActivateInList() == QMMacroObject::kActivateInAll;
    std::vector<std::string> names = everywhere ? std::vector<std::string>{} : SplitActivateIn(macro.GetActivateInList());
    // An empty list, or "All", works in every element: it is written as
    // all of them.
    if (names.empty())
        for (const QMElement& element : fElements.GetElements()) names.push_back(element.GetName());
    // Names are written in list order. When "All" was spelled out above, reading gives the macro
    // these explicit names instead.
    for (const std::string& name : names) {
        const QMXMLNewNode item(cursor, "ActivateIn");
        cursor.SetAttribute("Element", name);
    }
}

void QMXMLMacrosNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "Macros");
    if (!node.Exists()) return;
    QMMacroList macros;
    MacroReader reader(cursor, macros);
    reader.ReadCollection("Macro");
    // A "Macros" element without macros therefore empties the list, while a missing one returned
    // earlier and left it alone.
    fMacros = std::move(macros);
}
