/*
 * Stores a macro's record, converts its shortcut between a four-character code and readable text,
 * and finds macros by alias or digit key. The code holds flags for Shift, Ctrl and Alt in that
 * order, then the key, and the shortcut methods rely on these positions. Both lookups return
 * pointers into the caller's list, so a change to that vector can leave them dangling.
 */
#include "QMMacroObject.h"

#include <algorithm>
#include <cctype>

#include "QMIStream.h"
#include "QMOStream.h"

namespace {

constexpr size_t kCodeLength = 4;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool FoldedEqual(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Upper(x) == Upper(y);
           });
}

}  // namespace

void QMMacroObject::Read(QMIStream& in) {
    // The order must stay that of Write; it differs from the order in which the fields are
    // declared.
    in.ReadString(fName).ReadString(fText).ReadString(fElement).ReadString(fNextElement);
    in.ReadString(fActivateIn).ReadString(fShortcut).ReadString(fAlias);
    in.ReadUInt32(fFlags);
}

void QMMacroObject::Write(QMOStream& out) const {
    out.WriteString(fName).WriteString(fText).WriteString(fElement).WriteString(fNextElement);
    out.WriteString(fActivateIn).WriteString(fShortcut).WriteString(fAlias);
    out.WriteUInt32(fFlags);
}

std::string QMMacroObject::GetShortcutText() const {
    if (fShortcut.size() != kCodeLength) return {};
    // Each prefix goes in front, so the flag tested last reads first: "011k" grows from "K" to
    // "Alt+K" to "Ctrl+Alt+K".
    std::string text(1, Upper(fShortcut[3]));
    if (fShortcut[2] == '1') text = "Alt+" + text;
    if (fShortcut[0] == '1') text = "Shift+" + text;
    if (fShortcut[1] == '1') text = "Ctrl+" + text;
    return text;
}

void QMMacroObject::SetShortcutFromText(const std::string& text) {
    if (text.empty()) return;
    // Modifier names count wherever they stand and the last character is the key, its case kept:
    // "Ctrl+K" gives "010K".
    const auto flag = [&text](const char* name) { return text.find(name) != std::string::npos ? '1' : '0'; };
    fShortcut = {flag("Shift"), flag("Ctrl"), flag("Alt"), text.back()};
}

std::string QMMacroObject::GetShortcutKey() const {
    return fShortcut.size() < kCodeLength ? std::string() : std::string(1, fShortcut[3]);
}

bool QMMacroObject::MatchesKey(char key, bool shift, bool ctrl, bool alt) const {
    if (fShortcut.size() != kCodeLength) return false;
    // Modifiers must agree both ways, so one held in excess also fails the match.
    return (fShortcut[0] == '1') == shift && (fShortcut[1] == '1') == ctrl && (fShortcut[2] == '1') == alt &&
           fShortcut[3] == key;
}

bool QMMacroObject::AliasEquals(const std::string& candidate) const {
    return HasAliasFlag(kMatchCase) ? fAlias == candidate : FoldedEqual(fAlias, candidate);
}

bool QMMacroObject::IsActiveIn(const std::string& elementName) const {
    if (fActivateIn.empty() || fActivateIn == kActivateInAll) return true;
    size_t start = 0;
    for (size_t end; (end = fActivateIn.find(kListEnd, start)) != std::string::npos; start = end + 1)
        if (fActivateIn.compare(start, end - start, elementName) == 0) return true;
    // A last name without its end mark still counts.
    return start < fActivateIn.size() && fActivateIn.compare(start, std::string::npos, elementName) == 0;
}

const QMMacroObject* QMFindMacroByAlias(const QMMacroList& macros, const std::string& candidate) {
    for (const QMMacroObject& macro : macros)
        if (macro.AliasEquals(candidate)) return &macro;
    return nullptr;
}

const QMMacroObject* QMGetMacroByDigitKey(const QMMacroList& macros, char digit, bool secondSet) {
    if (digit < '0' || digit > '9') return nullptr;
    // '1' gives index 0 and '0' gives 9; in the second set they give 10 and 19.
    const size_t index = (digit == '0' ? 9 : size_t(digit - '1')) + (secondSet ? 10 : 0);
    return index < macros.size() ? &macros[index] : nullptr;
}
