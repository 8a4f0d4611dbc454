/*
 * Keeps the elements in a vector and answers lookups by scanning it from the front, except for the
 * seven standard elements, whose positions GetStandard remembers in fCached. The methods that
 * change the vector or hand out a writable element drop that cache, and new ones must do the same.
 * The finders return pointers into the vector, which an append, insert, removal or replacement can
 * leave dangling, so they are for immediate use.
 */
#include "QMElementList.h"

#include "QMStreamObjectVector.h"
#include "QMStringUtilities.h"
#include "QMStyleSheetID.h"

// Copies the elements but not the other list's cache; positions are looked up afresh here.
QMElementList& QMElementList::operator=(const QMElementList& other) {
    if (this != &other) SetElements(other.fElements);
    return *this;
}

// Reads into a local vector first, so a read that throws leaves the list and its cache as they
// were.
void QMElementList::Read(QMIStream& in) {
    std::vector<QMElement> elements;
    QMStreamObjectVector<QMElement>(elements).Read(in);
    SetElements(std::move(elements));
}

void QMElementList::Write(QMOStream& out) const { QMStreamObjectVector<QMElement>(fElements).Write(out); }

// The cache goes at this call, not at the later write: finish renaming through the reference
// before asking for a standard element again. A negative index turns into a huge size_t, so at()
// throws for it as for one past the end.
QMElement& QMElementList::At(int32_t index) {
    DropCache();
    return fElements.at(static_cast<size_t>(index));
}

void QMElementList::Append(const QMElement& element) {
    fElements.push_back(element);
    DropCache();
}

void QMElementList::Insert(int32_t index, const QMElement& element) {
    // A position outside the list means the end: with three elements, -1 and 7 both insert at 3.
    if (index < 0 || index > GetCount()) index = GetCount();
    fElements.insert(fElements.begin() + index, element);
    DropCache();
}

void QMElementList::Remove(int32_t index) {
    // Unlike At, a position outside the list is ignored here.
    if (index < 0 || index >= GetCount()) return;
    fElements.erase(fElements.begin() + index);
    DropCache();
}

void QMElementList::SetElements(std::vector<QMElement> elements) {
    fElements = std::move(elements);
    DropCache();
}

// Compares addresses, so an equal copy of an element held elsewhere gives -1.
int32_t QMElementList::IndexOf(const QMElement* element) const {
    for (int32_t i = 0; i < GetCount(); ++i)
        if (&fElements[static_cast<size_t>(i)] == element) return i;
    return -1;
}

int32_t QMElementList::IndexOfTypeCode(int32_t code) const {
    for (int32_t i = 0; i < GetCount(); ++i)
        if (fElements[static_cast<size_t>(i)].GetTypeCode() == code) return i;
    return -1;
}

namespace {

template <class Match>
const QMElement* FindFirst(const std::vector<QMElement>& elements, Match match) {
    for (const auto& element : elements)
        if (match(element)) return &element;
    return nullptr;
}

}  // namespace

const QMElement* QMElementList::FindByTypeCode(int32_t code) const {
    return FindFirst(fElements, [&](const QMElement& e) { return e.GetTypeCode() == code; });
}

const QMElement* QMElementList::FindByName(const std::string& name) const {
    return FindFirst(fElements, [&](const QMElement& e) { return e.GetName() == name; });
}

const QMElement* QMElementList::FindByDisplayName(const std::string& name) const {
    return FindFirst(fElements, [&](const QMElement& e) { return e.GetDisplayName() == name; });
}

const QMElement* QMElementList::FindByShortcut(const std::string& shortcut) const {
    return FindFirst(fElements, [&](const QMElement& e) { return e.GetShortcut() == shortcut; });
}

// Style, paragraph style and consistency must all agree; FindByParagraphStyle is the looser
// lookup.
const QMElement* QMElementList::FindByStyleSheetID(const QMStyleSheetID& id) const {
    return FindFirst(fElements, [&](const QMElement& e) {
        const QMStyleSheetID own = e.GetParagraphSpec().GetStyleSheetID();
        return own.GetStyleID() == id.GetStyleID() && own.GetParagraphStyleID() == id.GetParagraphStyleID() &&
               own.IsConsistent() == id.IsConsistent();
    });
}

const QMElement* QMElementList::FindByParagraphStyle(const QMStyleSheetID& id) const {
    return FindFirst(fElements,
                     [&](const QMElement& e) { return e.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(id); });
}

// The code must be 2 to 8, as it indexes fCached without a check; Action, 4, uses slot 2. A slot
// holds -2 before the first lookup, -1 when the list has no such element, else the position, so an
// absent element is not searched for twice. Being const does not make this a pure read: threads
// sharing a list need a lock.
const QMElement* QMElementList::GetStandard(int32_t code) const {
    int32_t& cached = fCached[static_cast<size_t>(code - 2)];
    if (cached == kNotLookedUp) cached = IndexOfTypeCode(code);
    return cached < 0 ? nullptr : &fElements[static_cast<size_t>(cached)];
}

void QMElementList::CopyStyleSheetIDByName(QMElement& element) const {
    if (const QMElement* named = FindByName(element.GetName()))
        element.GetParagraphSpec().SetStyleSheetID(named->GetParagraphSpec().GetStyleSheetID());
}

// Ignores case where FindByShortcut compares exactly: with "F1" in the list, "f1" is not free
// although FindByShortcut finds nothing for it.
bool QMElementList::IsShortcutFree(const std::string& shortcut) const {
    return !FindFirst(fElements, [&](const QMElement& e) { return EqualsIgnoringAsciiCase(e.GetShortcut(), shortcut); });
}
