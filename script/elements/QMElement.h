#pragma once

// The element of a script paragraph: one paragraph style of the script
// (Scene Heading, Action, Character ... or one the writer defined) with its
// character and paragraph format, its shortcut, the element that Return
// leads to and the element type whose pagination rules it follows.
//
// The element's type follows from its name (compared exactly, so "Scene
// heading" is a user-defined element); it is resolved on first use and
// cached, as is the type named by PaginateAs.

#include <cstdint>
#include <string>

#include "QMElementType.h"
#include "QMFontSpec.h"
#include "QMNameObject.h"
#include "QMParagraphSpec.h"

class QMElement : public QMNameObject {
public:
    using QMElementType = ::QMElementType;

    // An element without a name (so user defined) in the program's script
    // font, 12 points, in the system window-text colour on the window
    // colour, with the default paragraph format.
    QMElement();
    // Copies every setting but TabKey, which the copy takes from its type
    // when it is next written; both caches start empty.
    QMElement(const QMElement& other);
    QMElement& operator=(const QMElement& other);
    ~QMElement() override;

    // Seven items in order: name, font spec record, paragraph spec record,
    // ReturnKey, PaginateAs, Shortcut, TabKey; no id and no key markers.
    void Read(QMIStream& in) override;
    // Fills an empty or "dummy" TabKey with the type's default first.
    void Write(QMOStream& out) const override;

    void SetName(const std::string& name) override;

    const QMFontSpec& GetFontSpec() const { return fFontSpec; }
    QMFontSpec& GetFontSpec() { return fFontSpec; }
    const QMParagraphSpec& GetParagraphSpec() const { return fParagraphSpec; }
    QMParagraphSpec& GetParagraphSpec() { return fParagraphSpec; }
    const std::string& GetShortcut() const { return fShortcut; }
    void SetShortcut(const std::string& shortcut) { fShortcut = shortcut; }
    const std::string& GetReturnKey() const { return fReturnKey; }
    void SetReturnKey(const std::string& name) { fReturnKey = name; }
    const std::string& GetTabKey() const { return fTabKey; }
    void SetTabKey(const std::string& name) { fTabKey = name; }
    const std::string& GetPaginateAs() const { return fPaginateAs; }
    void SetPaginateAs(const std::string& name);

    const QMElementType& GetElementType() const;
    int32_t GetTypeCode() const { return GetElementType().GetTypeCode(); }
    // 0 for a missing element.
    static int32_t GetTypeCode(const QMElement* element) { return element ? element->GetTypeCode() : 0; }
    // The type whose pagination rules apply: PaginateAs when it names a
    // standard type, else the element's own.
    int32_t GetPaginateAsCode() const;
    int32_t GetNextType(QMShiftKey shift, QMParagraphFill fill) const {
        return GetElementType().GetNextType(shift, fill);
    }
    // The name the writer sees; the name itself for Shot, Act, Cast List
    // and user-defined elements.
    std::string GetDisplayName() const;
    // The name under which an exported style sheet lists the element.
    std::string GetStyleLabel() const;

    // Names equal ignoring case; formats, Shortcut, ReturnKey and
    // PaginateAs equal exactly. Id and TabKey take no part.
    friend bool operator==(const QMElement& a, const QMElement& b);

private:
    void ResetCaches() const;

    QMFontSpec fFontSpec;
    QMParagraphSpec fParagraphSpec;
    std::string fShortcut;
    std::string fReturnKey;
    // Written may change it, through a const Write.
    mutable std::string fTabKey;
    std::string fPaginateAs;
    mutable const QMElementType* fType = nullptr;
    mutable const QMElementType* fPaginateAsType = nullptr;
};
