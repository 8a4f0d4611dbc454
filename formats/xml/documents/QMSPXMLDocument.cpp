/*
 * Moves a script between its core document and the cursor by walking lists of section names.
 * WriteBody and ReadBody take each name to WriteSection or ReadSection, which ask CreateSection
 * for a handler, use it and drop it. CreateSection tries the script's own sections, then the
 * production ones, then the script lists, and leaves what remains to QMTextXMLDocument. Handlers
 * are made from the script's parts at the moment of use, so the order of the names decides what
 * state each one meets. On reading, BeforeSection and AfterSection add the steps that belong
 * between sections.
 */
#include "QMSPXMLDocument.h"

#include "QMException.h"
#include "QMMultiPageText.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPXMLText.h"
#include "QMScript.h"
#include "QMXMLCursor.h"
#include "QMXMLDeletedTextNode.h"
#include "QMXMLElementSettingsSection.h"
#include "QMXMLLockedPagesNode.h"
#include "QMXMLMoresAndContinuedsNode.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLPageLayoutNode.h"
#include "QMXMLRevisionsNode.h"
#include "QMXMLSceneNumberOptionsNode.h"
#include "QMXMLScriptListSections.h"
#include "QMXMLScriptNoteNodes.h"
#include "QMXMLSectionOrder.h"
#include "QMXMLSplitStateSection.h"
#include "QMXMLTitlePageNode.h"
#include "QMXMLValues.h"

namespace {

constexpr std::string_view kCastList = "Cast List";

}  // namespace

// The cast is tested at each call, so a plain text document ends in this message and not in a bad
// reference further on. With no document set at all, RequireDocument throws first with its own
// message.
QMSPDocument& QMSPXMLDocument::RequireScriptDocument() const {
    auto* script = dynamic_cast<QMSPDocument*>(&RequireDocument());
    if (!script) throw QMException("A script can only be read into or written from a script document", 0);
    return *script;
}

std::unique_ptr<QMXMLText> QMSPXMLDocument::CreateContentFactory() {
    return std::make_unique<QMSPXMLText>(GetRootNode(), RequireScriptDocument().GetSPText());
}

void QMSPXMLDocument::WriteBody(QMXMLText& content) {
    WriteTextPart(content);
    // The script's sections follow the text part here, but reading does not mirror this: ReadBody
    // takes the kScriptReadFirst names ahead of the text part.
    for (const std::string_view name : QMXMLSectionOrder::kScriptWrite) WriteSection(name);
}

void QMSPXMLDocument::ReadBody(QMXMLText& content) {
    for (const std::string_view name : QMXMLSectionOrder::kScriptReadFirst) ReadSection(name);
    ReadTextPart(content);
    for (const std::string_view name : QMXMLSectionOrder::kScriptReadAfter) {
        // Both hooks run for each name in this list even when CreateSection answers null or the
        // file has no such element, so their steps cannot depend on the section being present.
        BeforeSection(name);
        ReadSection(name);
        AfterSection(name);
    }
    RequireScriptDocument().GetScript().RefreshSceneList();
}

std::unique_ptr<QMXMLSection> QMSPXMLDocument::CreateSection(std::string_view name) {
    QMSPDocument& script = RequireScriptDocument();
    // This must be answered before the fallback at the end: the base class also knows
    // "PageLayout", but passes null in place of the script text.
    if (name == "PageLayout") return std::make_unique<QMXMLPageLayoutNode>(*script.GetText(), &script.GetSPText());
    if (name == "ElementSettings") return std::make_unique<QMXMLElementSettingsSection>(script);
    if (name == "SplitState") return std::make_unique<QMXMLSplitStateSection>(script);
    if (std::unique_ptr<QMXMLSection> production = CreateProductionSection(name)) return production;
    if (std::unique_ptr<QMXMLSection> lists = CreateScriptListSection(script, name)) return lists;
    // Without a title page the name falls through to the base class, which does not know it and
    // answers null, so the section is skipped.
    if (name == "TitlePage" && script.GetTitlePage())
        return std::make_unique<QMXMLTitlePageNode>(*script.GetTitlePage());
    return QMTextXMLDocument::CreateSection(name);
}

// The records a production draft keeps: notes, marks, locks, revisions,
// numbers.
std::unique_ptr<QMXMLSection> QMSPXMLDocument::CreateProductionSection(std::string_view name) {
    QMSPDocument& script = RequireScriptDocument();
    QMSPText& text = script.GetSPText();
    QMSPTextData& data = text.GetTextData();
    if (name == "ScriptNoteDefinitions")
        return std::make_unique<QMXMLScriptNoteDefinitionsNode>(data.GetScriptNoteMgr());
    if (name == "UnanchoredScriptNotes") return std::make_unique<QMXMLUnanchoredScriptNotesNode>(text);
    if (name == "MoresAndContinueds") return std::make_unique<QMXMLMoresAndContinuedsNode>(script.GetScript());
    // Locked pages and deleted text are read after the content: they may
    // only point into the text read.
    if (name == "LockedPages")
        return std::make_unique<QMXMLLockedPagesNode>(data.GetLockedPageMgr(), text.GetTextLength());
    if (name == "Revisions") return std::make_unique<QMXMLRevisionsNode>(data.GetRevisionMgr());
    // The text length is taken when the section is made. A section made before the content was
    // read would be given the length of the text as it stood then.
    if (name == "DeletedText")
        return std::make_unique<QMXMLDeletedTextNode>(script.GetScript().GetDeletionMgr(), text.GetTextLength());
    if (name == "SceneNumberOptions") return std::make_unique<QMXMLSceneNumberOptionsNode>(data.GetSceneNumberMgr());
    // Null means only that the name is none of these; CreateSection then goes on to the script
    // lists.
    return nullptr;
}

void QMSPXMLDocument::BeforeSection(std::string_view name) {
    if (name == "TitlePage") ClearTitlePage();
    if (name == "CharacterHighlighting") ConvertVersion1CastList();
}

void QMSPXMLDocument::AfterSection(std::string_view name) {
    // Locked pages change where pages end: the whole text is laid out anew.
    if (name == "LockedPages") RequireScriptDocument().GetSPText().InvalidateAll();
    if (name == "TitlePage") GiveTitlePageTheScriptPaper();
}

// A file without a title page opens with an empty one.
void QMSPXMLDocument::ClearTitlePage() {
    QMMultiPageText& titlePage = *RequireScriptDocument().GetTitlePage();
    titlePage.DeleteRangeRaw(QMRangeSpec(0, titlePage.GetTextLength()));
}

// The title page is printed on the script's paper, named or custom.
void QMSPXMLDocument::GiveTitlePageTheScriptPaper() {
    QMSPDocument& script = RequireScriptDocument();
    // The cast gives null for a script text without pages; the title page then keeps the size it
    // has.
    const auto* pages = dynamic_cast<const QMMultiPageText*>(script.GetText());
    if (!pages || !script.GetTitlePage()) return;
    script.GetTitlePage()->SetPageSize(pages->GetPageSize().width, pages->GetPageSize().height);
}

// Version 1 files kept the automatic cast list's element in the page
// layout: its paragraphs become "Cast List" paragraphs, and with the cast
// list off "Cast List" paragraphs become "General".
void QMSPXMLDocument::ConvertVersion1CastList() {
    QMXMLCursor& cursor = GetRootNode();
    if (GetDocumentVersion(cursor) != 1) return;
    // These defaults also serve a version 1 file without "PageLayout" or "AutoCastList": the
    // conversion still runs, with generation on and the element "Cast List".
    bool generate = true;
    std::string element(kCastList);
    {
        // The inner block ends both read nodes before SwitchCastListElement runs. "AutoCastList"
        // is looked up only once "PageLayout" has been found.
        const QMXMLReadNode layout(cursor, "PageLayout");
        if (layout.Exists()) {
            const QMXMLReadNode castList(cursor, "AutoCastList");
            if (castList.Exists()) {
                generate = ParseYesNo(cursor.GetAttribute("AutomaticallyGenerate"), true);
                const std::string name = cursor.GetAttribute("CastListElement");
                // An empty name keeps "Cast List". For example, AutomaticallyGenerate "No" with
                // CastListElement "Character" ends in SwitchCastListElement(false, "Character").
                if (!name.empty()) element = name;
            }
        }
    }
    RequireScriptDocument().GetScript().SwitchCastListElement(generate, element);
}
