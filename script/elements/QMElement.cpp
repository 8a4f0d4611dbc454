/*
 * Holds a script element's settings, finds its types by name when they are asked for, and streams
 * it in and out. GetElementType and GetPaginateAsCode look names up through QMElementType::ForName
 * and keep the pointer in a mutable cache, which lasts until it is cleared. Display names and
 * style labels come from a small table instead, with the element's own name as the fallback. Read
 * and Write handle the same items in the same order, so a change to one needs the same change to
 * the other.
 */
#include "QMElement.h"

#include <array>
#include <string_view>

#include "QMDefaultFontSpecs.h"
#include "QMElementNames.h"
#include "QMIStream.h"
#include "QMOStream.h"

namespace {

namespace N = QMElementNames;

// Type code 0 counts as not yet resolved, so a cached type with that code is looked up again at
// the next call.
bool IsInvalid(const QMElementType* type) { return type == nullptr || type->GetTypeCode() == 0; }

// The standard elements that the writer sees under a display text of their
// own, with the label an exported style sheet gives the six screenplay ones.
struct StandardText {
    std::string_view name;
    std::string_view display;
    std::string_view styleLabel;  // empty: the name in capitals
};
constexpr std::array<StandardText, 7> kStandardTexts = {{
    {N::kGeneral, "General", ""},
    {N::kSceneHeading, "Scene Heading", "Scene Heading"},
    {N::kAction, "Action", "Action"},
    {N::kCharacter, "Character", "Character"},
    {N::kParenthetical, "Parenthetical", "Parenthetical"},
    {N::kDialogue, "Dialogue", "Dialogue"},
    {N::kTransition, "Transition", "Transition"},
}};

const StandardText* FindStandard(const std::string& name) {
    for (const auto& entry : kStandardTexts)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Changes ASCII letters alone; accented and multibyte characters keep their bytes.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

QMElement::QMElement()
    : fFontSpec(ApplicationDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0) {}

QMElement::QMElement(const QMElement& other)
    : QMNameObject(other),
      fFontSpec(other.fFontSpec),
      fParagraphSpec(other.fParagraphSpec),
      fShortcut(other.fShortcut),
      fReturnKey(other.fReturnKey),
      fPaginateAs(other.fPaginateAs) {}

QMElement& QMElement::operator=(const QMElement& other) {
    // Without this test, assigning an element to itself would lose its TabKey at the clear below.
    if (this == &other) return *this;
    QMNameObject::operator=(other);
    fFontSpec = other.fFontSpec;
    fParagraphSpec = other.fParagraphSpec;
    fShortcut = other.fShortcut;
    fReturnKey = other.fReturnKey;
    fPaginateAs = other.fPaginateAs;
    fTabKey.clear();
    ResetCaches();
    return *this;
}

QMElement::~QMElement() = default;

void QMElement::ResetCaches() const {
    fType = nullptr;
    fPaginateAsType = nullptr;
}

void QMElement::SetName(const std::string& name) {
    QMNameObject::SetName(name);
    fType = nullptr;
}

void QMElement::SetPaginateAs(const std::string& name) {
    fPaginateAs = name;
    fPaginateAsType = nullptr;
}

const QMElementType& QMElement::GetElementType() const {
    // The address outlives this call, so the object ForName refers to has to stay alive as long as
    // the cache holds it.
    if (IsInvalid(fType)) fType = &QMElementType::ForName(GetName());
    return *fType;
}

int32_t QMElement::GetPaginateAsCode() const {
    if (!fPaginateAs.empty() && IsInvalid(fPaginateAsType)) {
        const QMElementType& named = QMElementType::ForName(fPaginateAs);
        // A name of no standard type does not make the element paginate as
        // a user-defined one: it keeps its own type's rules.
        if (named.GetTypeCode() != 1) fPaginateAsType = &named;
    }
    // Reached with no type when PaginateAs is empty or gave code 1. An Action element with
    // PaginateAs "Character" returns Character's code; with an unknown name it returns Action's.
    if (IsInvalid(fPaginateAsType)) fPaginateAsType = &GetElementType();
    return fPaginateAsType->GetTypeCode();
}

std::string QMElement::GetDisplayName() const {
    const StandardText* standard = FindStandard(GetName());
    return standard ? std::string(standard->display) : GetName();
}

// "Scene Heading" keeps its mixed case, while "Cast List", which has no table entry, becomes "CAST
// LIST".
std::string QMElement::GetStyleLabel() const {
    const StandardText* standard = FindStandard(GetName());
    if (standard && !standard->styleLabel.empty()) return std::string(standard->styleLabel);
    return ToUpper(GetName());
}

void QMElement::Read(QMIStream& in) {
    std::string name = GetName();
    in.ReadString(name);
    QMNameObject::SetName(name);
    in.ReadObject(fFontSpec);
    in.ReadObject(fParagraphSpec);
    in.ReadString(fReturnKey);
    in.ReadString(fPaginateAs);
    in.ReadString(fShortcut);
    in.ReadString(fTabKey);
    // Both names may have changed, so types resolved before the read no longer apply.
    ResetCaches();
}

void QMElement::Write(QMOStream& out) const {
    out.WriteString(GetName());
    if (fTabKey.empty() || fTabKey == "dummy") fTabKey = GetElementType().GetDefaultTabKey();
    out.WriteObject(fFontSpec);
    out.WriteObject(fParagraphSpec);
    out.WriteString(fReturnKey);
    out.WriteString(fPaginateAs);
    out.WriteString(fShortcut);
    out.WriteString(fTabKey);
}

// "ACTION" and "Action" can compare equal here although type lookup, being exact, tells them
// apart.
bool operator==(const QMElement& a, const QMElement& b) {
    return a.HasSameNameIgnoringCase(b) && a.fFontSpec == b.fFontSpec && a.fParagraphSpec.Equals(b.fParagraphSpec) &&
           a.fShortcut == b.fShortcut && a.fReturnKey == b.fReturnKey && a.fPaginateAs == b.fPaginateAs;
}
