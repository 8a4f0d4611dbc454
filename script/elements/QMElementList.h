#pragma once

// The script's ordered element list with its lookups. The positions of the
// seven standard elements (General to Transition) are cached, and every
// change of the sequence, an element reached for writing included, drops
// the cache, so a getter never answers an element of another type or a
// position outside the list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "QMElement.h"
#include "QMStreamObject.h"

class QMStyleSheetID;

class QMElementList : public QMStreamObject {
public:
    QMElementList() = default;
    QMElementList(const QMElementList& other) : QMStreamObject(other), fElements(other.fElements) {}
    QMElementList& operator=(const QMElementList& other);

    // A counted vector of element records ("VectorSize", "Object_1" ...).
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetCount() const { return static_cast<int32_t>(fElements.size()); }
    const QMElement& At(int32_t index) const { return fElements.at(static_cast<size_t>(index)); }
    // Writable access; the element may be renamed, so the cache goes.
    QMElement& At(int32_t index);
    const std::vector<QMElement>& GetElements() const { return fElements; }
    void Append(const QMElement& element);
    void Insert(int32_t index, const QMElement& element);
    void Remove(int32_t index);
    void SetElements(std::vector<QMElement> elements);
    void Clear() { SetElements({}); }

    // The position of that very object of the list, or -1.
    int32_t IndexOf(const QMElement* element) const;
    int32_t IndexOfTypeCode(int32_t code) const;

    // The first match in list order, or null.
    const QMElement* FindByTypeCode(int32_t code) const;
    const QMElement* FindByName(const std::string& name) const;
    const QMElement* FindByDisplayName(const std::string& name) const;
    const QMElement* FindByShortcut(const std::string& shortcut) const;
    const QMElement* FindByStyleSheetID(const QMStyleSheetID& id) const;
    // The first element whose paragraph style the id has (compared as
    // QMStyleSheetID::HasSameParagraphStyle does), whatever its character
    // style and consistency.
    const QMElement* FindByParagraphStyle(const QMStyleSheetID& id) const;

    const QMElement* GetGeneralElement() const { return GetStandard(2); }
    const QMElement* GetSceneHeadingElement() const { return GetStandard(3); }
    const QMElement* GetActionElement() const { return GetStandard(4); }
    const QMElement* GetCharacterElement() const { return GetStandard(5); }
    const QMElement* GetParentheticalElement() const { return GetStandard(6); }
    const QMElement* GetDialogueElement() const { return GetStandard(7); }
    const QMElement* GetTransitionElement() const { return GetStandard(8); }

    // Gives `element` the style-sheet id of the list's element of the same
    // name, when there is one.
    void CopyStyleSheetIDByName(QMElement& element) const;
    // No element's shortcut equals the text ignoring case.
    bool IsShortcutFree(const std::string& shortcut) const;

private:
    static constexpr int32_t kNotLookedUp = -2;
    const QMElement* GetStandard(int32_t code) const;
    void DropCache() const { fCached.fill(kNotLookedUp); }

    std::vector<QMElement> fElements;
    // By type code - 2; kNotLookedUp until first asked.
    mutable std::array<int32_t, 7> fCached{kNotLookedUp, kNotLookedUp, kNotLookedUp, kNotLookedUp,
                                           kNotLookedUp, kNotLookedUp, kNotLookedUp};
};
