#include "QMXMLElementSettingsSection.h"

#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMGraphics.h"
#include "QMParagraphDesc.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"

namespace {

constexpr char kElementSettings[] = "ElementSettings";
constexpr int32_t kFileResolution = 72;
constexpr char kAction[] = "Action";

int32_t LineHeightOf(const QMFontSpec& font) { return QMGraphics::GetLineHeightAtResolution(font, kFileResolution); }

bool SameElement(const QMElement& a, const QMElement& b) {
    return a.GetTypeCode() == b.GetTypeCode() && a.GetDisplayName() == b.GetDisplayName();
}

int32_t IndexOfSame(const QMElementList& list, const QMElement& element) {
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (SameElement(list.At(i), element)) return i;
    return -1;
}

// The list's element of the same identity, or a new one built from Action
// (the first element when the list has no Action).
QMElement FindOrCreateElement(const QMElementList& list, const QMElement& named) {
    if (const int32_t at = IndexOfSame(list, named); at >= 0) return list.At(at);
    QMElement element;
    if (const QMElement* action = list.GetActionElement()) element = *action;
    else if (list.GetCount() > 0) element = list.At(0);
    element.SetName(named.GetName());
    element.SetShortcut("");
    element.SetReturnKey(kAction);
    element.SetPaginateAs(kAction);
    element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    return element;
}

void ReadParagraphSpec(QMXMLCursor& cursor, QMElement& element) {
    const QMXMLReadNode node(cursor, "ParagraphSpec");
    QMParagraphDesc desc;
    QMXMLParagraphAttributes(cursor).Read(desc);
    ApplyElementParagraphDesc(element.GetParagraphSpec(), desc, element.GetFontSpec());
}

bool IsShortcutInUse(const QMElementList& list, const std::string& shortcut) {
    for (const QMElement& element : list.GetElements())
        if (element.GetShortcut() == shortcut) return true;
    return false;
}

void ReadBehavior(QMXMLCursor& cursor, const QMElementList& list, QMElement& element) {
    const QMXMLReadNode node(cursor, "Behavior");
    const std::string paginateAs = cursor.GetAttribute("PaginateAs");
    const std::string shortcut = cursor.GetAttribute("Shortcut");
    const std::string returnKey = cursor.GetAttribute("ReturnKey");
    if (!paginateAs.empty()) element.SetPaginateAs(paginateAs);
    if (!shortcut.empty() && !IsShortcutInUse(list, shortcut)) element.SetShortcut(shortcut);
    if (!returnKey.empty()) element.SetReturnKey(returnKey);
}

void ReadOneElement(QMXMLCursor& cursor, QMElementList& list) {
    QMElement named;
    named.SetName(cursor.GetAttribute("Type"));
    if (named.GetDisplayName().empty()) return;
    QMElement element = FindOrCreateElement(list, named);
    QMFontDesc font;
    ReadFontSpecElement(cursor, font);
    ApplyFontDesc(element.GetFontSpec(), font);
    ReadParagraphSpec(cursor, element);
    ReadBehavior(cursor, list, element);
    if (const int32_t at = IndexOfSame(list, element); at >= 0) list.At(at) = element;
    else list.Append(element);
}

void WriteParagraphSpec(QMXMLCursor& cursor, const QMElement& element) {
    const QMXMLNewNode node(cursor, "ParagraphSpec");
    QMParagraphDesc desc = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
    desc.SetAllValid(true);
    desc.SetSpaceBefore(LineHeightOf(element.GetFontSpec()) * element.GetParagraphSpec().GetSpaceBefore());
    QMXMLParagraphAttributes(cursor).Write(desc);
}

std::string PaginateAsName(const QMElementList& list, const QMElement& element) {
    const QMElement* paginateAs = list.FindByTypeCode(element.GetPaginateAsCode());
    return paginateAs ? paginateAs->GetDisplayName() : std::string();
}

// Each element's engine style takes its settings; a new element gets a
// style of its own.
void DefineElementStyles(QMTxText& text, QMElementList& list) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        QMElement& element = list.At(i);
        QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
        text.DefineStyle(element.GetFontSpec(), paragraph, QMChangeExisting::kYes);
        element.GetParagraphSpec().SetStyleSheetID(paragraph.GetStyleSheetID());
    }
}

}  // namespace

void ApplyElementParagraphDesc(QMParagraphSpec& spec, const QMParagraphDesc& desc, const QMFontSpec& font) {
    if (desc.IsLeftIndentValid()) spec.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsRightIndentValid()) spec.SetRightIndent(desc.GetRightIndent());
    if (desc.IsFirstIndentValid()) spec.SetFirstIndent(desc.GetFirstIndent());
    const int32_t lineHeight = LineHeightOf(font);
    if (desc.IsSpaceBeforeValid() && lineHeight > 0)
        spec.SetSpaceBefore((desc.GetSpaceBefore() * 2 + lineHeight) / (2 * lineHeight));
    if (desc.IsLeadingValid()) spec.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid()) spec.SetSpacing(desc.GetSpacing());
    if (desc.IsPageBreakValid()) spec.SetNewPage(desc.GetNewPage());
    if (desc.IsAlignmentValid()) spec.SetAlignment(desc.GetAlignment());
}

bool ReadElementSettings(QMXMLCursor& cursor, QMElementList& list) {
    if (!cursor.EnterChild(kElementSettings)) return false;
    do ReadOneElement(cursor, list);
    while (cursor.GoToNextSiblingNamed(kElementSettings));
    cursor.GoToParent();
    return true;
}

void WriteElementSettings(QMXMLCursor& cursor, const QMElementList& list) {
    for (const QMElement& element : list.GetElements()) {
        const QMXMLNewNode node(cursor, kElementSettings);
        cursor.SetAttribute("Type", element.GetDisplayName());
        WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(element.GetFontSpec()));
        WriteParagraphSpec(cursor, element);
        const QMXMLNewNode behavior(cursor, "Behavior");
        cursor.SetAttribute("PaginateAs", PaginateAsName(list, element));
        cursor.SetAttribute("Shortcut", element.GetShortcut());
        cursor.SetAttribute("ReturnKey", element.GetReturnKey());
    }
}

void QMXMLElementSettingsSection::Write(QMXMLCursor& cursor) {
    WriteElementSettings(cursor, fDocument.GetScript().GetElementList());
}

// A file without the run keeps the script's elements.
void QMXMLElementSettingsSection::Read(QMXMLCursor& cursor) {
    QMElementList list = fDocument.GetScript().GetElementList();
    if (!ReadElementSettings(cursor, list)) return;
    DefineElementStyles(*fDocument.GetText(), list);
    fDocument.ApplyElementList(list);
}
