#pragma once

// A macro of a script: the text it types, the element the paragraph takes
// before it and the element of a paragraph started after it, a keyboard
// shortcut, and an alias trigger that is replaced by the macro while the
// writer types. Its record holds the strings name, text, element, next
// element, activate-in list, shortcut code and trigger, then the option
// bits as a 32-bit integer.

#include <cstdint>
#include <string>
#include <vector>

#include "QMStreamObject.h"

class QMMacroObject : public QMStreamObject {
public:
    // Alias option bits.
    static constexpr uint32_t kWordOnly = 1;
    static constexpr uint32_t kConfirm = 2;
    static constexpr uint32_t kMatchCase = 4;
    static constexpr uint32_t kSmartReplace = 8;
    // Ends each element name of the activate-in list.
    static constexpr char kListEnd = '\xFF';
    // An activate-in list that names every element: the macro works in
    // each, as with an empty list.
    static constexpr const char* kActivateInAll = "All";

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetName() const { return fName; }
    void SetName(const std::string& name) { fName = name; }
    const std::string& GetText() const { return fText; }
    void SetText(const std::string& text) { fText = text; }
    const std::string& GetElement() const { return fElement; }
    void SetElement(const std::string& name) { fElement = name; }
    const std::string& GetNextElement() const { return fNextElement; }
    void SetNextElement(const std::string& name) { fNextElement = name; }
    // Empty, or the Shift, Ctrl and Alt flags as "1" or "0", then the key.
    const std::string& GetShortcut() const { return fShortcut; }
    void SetShortcut(const std::string& code) { fShortcut = code; }
    const std::string& GetAlias() const { return fAlias; }
    void SetAlias(const std::string& trigger) { fAlias = trigger; }
    const std::string& GetActivateInList() const { return fActivateIn; }
    void SetActivateInList(const std::string& list) { fActivateIn = list; }
    uint32_t GetAliasFlags() const { return fFlags; }
    void SetAliasFlags(uint32_t flags) { fFlags = flags; }
    bool HasAliasFlag(uint32_t flag) const { return (fFlags & flag) != 0; }

    // "Ctrl+Shift+Alt+K" for the code "111k"; empty without a shortcut.
    std::string GetShortcutText() const;
    // The code a shortcut text names; an empty text changes nothing.
    void SetShortcutFromText(const std::string& text);
    // The key character, empty without a shortcut.
    std::string GetShortcutKey() const;
    bool MatchesKey(char key, bool shift, bool ctrl, bool alt) const;

    // Whether the trigger equals the candidate: exactly with match case,
    // else with letters folded.
    bool AliasEquals(const std::string& candidate) const;
    // An empty activate-in list, or "All", works in every element.
    bool IsActiveIn(const std::string& elementName) const;

private:
    std::string fName;
    std::string fText;
    std::string fElement;
    std::string fNextElement;
    std::string fShortcut;
    std::string fAlias;
    std::string fActivateIn;
    uint32_t fFlags = kSmartReplace;
};

using QMMacroList = std::vector<QMMacroObject>;

// The first macro whose trigger equals the candidate; null for none.
const QMMacroObject* QMFindMacroByAlias(const QMMacroList& macros, const std::string& candidate);
// The macro of a digit key: "1" to "9" the first nine, "0" the tenth, the
// second set ten further on; null for another character or past the list.
const QMMacroObject* QMGetMacroByDigitKey(const QMMacroList& macros, char digit, bool secondSet);
