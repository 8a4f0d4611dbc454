#include "QMXMLElementSettingsSection.h"

#include <optional>
#include <vector>

#include "QMElement.h"
#include "QMElementDefaults.h"
#include "QMElementList.h"
#include "QMFileSpec.h"
#include "QMFontDesc.h"
#include "QMGraphics.h"
#include "QMParagraphDesc.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMScriptLineHeight.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLDocumentFactory.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"

namespace {

constexpr char kElementSettings[] = "ElementSettings";
constexpr int32_t kFileResolution = 72;
constexpr char kAction[] = "Action";

// The file's unit of space before: a grid line of the element's font, the
// line its paragraphs are laid out on; 0 for a font without a size.
int32_t LineHeightOf(const QMFontSpec& font) { return font.GetSize() > 0 ? QMScriptLineHeight(font) : 0; }

// The unit files of earlier versions of the program wrote: the font's
// ascent and descent at 72 dots per inch as the screen measures them.
int32_t FaceHeightOf(const QMFontSpec& font) {
    return QMGraphics::GetLineHeightAtResolution(font, kFileResolution);
}

// An element's space before as the file gives it, in points, until the
// whole run is read and the file's unit is known.
struct PendingSpaceBefore {
    QMElement element;
    int32_t points = 0;
};

// Whether the run was written in the face heights of earlier versions:
// every value a whole number of face heights, and one of them no whole
// number of grid lines (a Scene Heading's 32 points at 16 a line). A run
// written in grid lines (12, 24) keeps its meaning either way.
bool WrittenInFaceHeights(const std::vector<PendingSpaceBefore>& pending) {
    bool offGrid = false;
    for (const PendingSpaceBefore& p : pending) {
        if (p.points <= 0) continue;
        const int32_t face = FaceHeightOf(p.element.GetFontSpec());
        const int32_t grid = LineHeightOf(p.element.GetFontSpec());
        if (face <= 0 || face == grid || p.points % face != 0) return false;
        if (grid <= 0 || p.points % grid != 0) offGrid = true;
    }
    return offGrid;
}

int32_t LinesOf(int32_t points, int32_t lineHeight) { return (points * 2 + lineHeight) / (2 * lineHeight); }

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

// Everything but the space before, which waits for the file's unit.
std::optional<int32_t> ReadParagraphSpec(QMXMLCursor& cursor, QMElement& element) {
    const QMXMLReadNode node(cursor, "ParagraphSpec");
    QMParagraphDesc desc;
    QMXMLParagraphAttributes(cursor).Read(desc);
    std::optional<int32_t> points;
    if (desc.IsSpaceBeforeValid()) points = desc.GetSpaceBefore();
    desc.SetSpaceBeforeValid(false);
    ApplyElementParagraphDesc(element.GetParagraphSpec(), desc, element.GetFontSpec());
    return points;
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

void ReadOneElement(QMXMLCursor& cursor, QMElementList& list, std::vector<PendingSpaceBefore>& pending) {
    QMElement named;
    named.SetName(cursor.GetAttribute("Type"));
    if (named.GetDisplayName().empty()) return;
    QMElement element = FindOrCreateElement(list, named);
    QMFontDesc font;
    ReadFontSpecElement(cursor, font);
    ApplyFontDesc(element.GetFontSpec(), font);
    const std::optional<int32_t> points = ReadParagraphSpec(cursor, element);
    ReadBehavior(cursor, list, element);
    if (const int32_t at = IndexOfSame(list, element); at >= 0) list.At(at) = element;
    else list.Append(element);
    if (points) pending.push_back({element, *points});
}

// The space before of every element read, in lines of the file's unit,
// in file order (a later run of the same element wins).
void ApplySpaceBefore(const std::vector<PendingSpaceBefore>& pending, QMElementList& list) {
    const bool faceHeights = WrittenInFaceHeights(pending);
    for (const PendingSpaceBefore& p : pending) {
        const int32_t at = IndexOfSame(list, p.element);
        if (at < 0 || p.points < 0) continue;
        QMElement& element = list.At(at);
        const int32_t unit = faceHeights ? FaceHeightOf(element.GetFontSpec()) : LineHeightOf(element.GetFontSpec());
        if (unit > 0) element.GetParagraphSpec().SetSpaceBefore(LinesOf(p.points, unit));
    }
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
    if (desc.IsSpaceBeforeValid() && lineHeight > 0) spec.SetSpaceBefore(LinesOf(desc.GetSpaceBefore(), lineHeight));
    if (desc.IsLeadingValid()) spec.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid()) spec.SetSpacing(desc.GetSpacing());
    if (desc.IsPageBreakValid()) spec.SetNewPage(desc.GetNewPage());
    if (desc.IsAlignmentValid()) spec.SetAlignment(desc.GetAlignment());
}

bool ReadElementSettings(QMXMLCursor& cursor, QMElementList& list) {
    if (!cursor.EnterChild(kElementSettings)) return false;
    std::vector<PendingSpaceBefore> pending;
    do ReadOneElement(cursor, list, pending);
    while (cursor.GoToNextSiblingNamed(kElementSettings));
    cursor.GoToParent();
    ApplySpaceBefore(pending, list);
    return true;
}

void QMXMLElementSettingsWriter::Write() {
    for (const QMElement& element : fList.GetElements()) {
        const QMXMLNewNode node(fCursor, kElementSettings);
        fCursor.SetAttribute("Type", element.GetDisplayName());
        WriteFontSpecElement(fCursor, QMFontDesc::QMFontDescFromSpec(element.GetFontSpec()));
        WriteParagraphSpec(element);
        const QMXMLNewNode behavior(fCursor, "Behavior");
        fCursor.SetAttribute("PaginateAs", PaginateAsName(fList, element));
        fCursor.SetAttribute("Shortcut", element.GetShortcut());
        fCursor.SetAttribute("ReturnKey", element.GetReturnKey());
    }
}

void QMXMLElementSettingsWriter::WriteParagraphSpec(const QMElement& element) {
    const QMXMLNewNode node(fCursor, "ParagraphSpec");
    QMParagraphDesc desc = QMParagraphDesc::QMParagraphDescFromSpec(element.GetParagraphSpec());
    desc.SetAllValid(true);
    desc.SetSpaceBefore(LineHeightOf(element.GetFontSpec()) * element.GetParagraphSpec().GetSpaceBefore());
    QMXMLParagraphAttributes(fCursor).Write(desc);
}

void QMXMLElementSettingsSection::Write(QMXMLCursor& cursor) {
    QMXMLElementSettingsWriter(cursor, fDocument.GetScript().GetElementList()).Write();
}

// A file without the run keeps the script's elements.
void QMXMLElementSettingsSection::Read(QMXMLCursor& cursor) {
    QMElementList list = fDocument.GetScript().GetElementList();
    if (!ReadElementSettings(cursor, list)) return;
    DefineElementStyles(*fDocument.GetText(), list);
    fDocument.ApplyElementList(list);
}

std::optional<QMElementList> QMReadTemplateElements(const std::string& path, std::string* why) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    if (factory == nullptr) return std::nullopt;
    const std::unique_ptr<QMXMLDocument> document =
        factory->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(path), why);
    if (!document) return std::nullopt;
    QMElementList list;
    InstallStandardElements(list);
    ReadElementSettings(document->GetRootNode(), list);
    return list;
}
