/*
 * Writes and reads a text document by walking the name lists of QMXMLSectionOrder, in which the
 * content is one entry among the sections. Content goes to the QMXMLText made by
 * CreateContentFactory; other names go to a short-lived section from CreateSection. A null section
 * is passed over silently, in both directions.
 */
#include "QMTextXMLDocument.h"

#include "QMMultiPageText.h"
#include "QMXMLCursor.h"
#include "QMXMLHeaderFooterNode.h"
#include "QMXMLPageLayoutNode.h"
#include "QMXMLSectionOrder.h"
#include "QMXMLSpellCheckIgnoreListsNode.h"
#include "QMXMLText.h"
#include "QMXMLUserDataSection.h"
#include "QMXMLViewStateNodes.h"
#include "QMXMLWatermarkNode.h"

std::unique_ptr<QMXMLText> QMTextXMLDocument::CreateContentFactory() {
    QMTxText* text = RequireDocument().GetText();
    if (!text) throw QMException("The document has no text to read or write", 0);
    return std::make_unique<QMXMLText>(GetRootNode(), *text);
}

void QMTextXMLDocument::WriteBody(QMXMLText& content) { WriteTextPart(content); }

void QMTextXMLDocument::ReadBody(QMXMLText& content) { ReadTextPart(content); }

void QMTextXMLDocument::WriteTextPart(QMXMLText& content) {
    for (const std::string_view name : QMXMLSectionOrder::kTextWrite) {
        // The content's place in the list decides which sections come before it, so a change of
        // order belongs in the list and not here.
        if (name == QMXMLSectionOrder::kContent) content.WriteContent(name);
        else WriteSection(name);
    }
}

void QMTextXMLDocument::ReadTextPart(QMXMLText& content) {
    for (const std::string_view name : QMXMLSectionOrder::kTextRead) {
        if (name == QMXMLSectionOrder::kContent) content.ReadContent(name);
        else ReadSection(name);
    }
}

std::unique_ptr<QMXMLSection> QMTextXMLDocument::CreateSection(std::string_view name) {
    QMTxText* text = RequireDocument().GetText();
    if (!text) return nullptr;
    if (name == "PageLayout") return std::make_unique<QMXMLPageLayoutNode>(*text, nullptr);
    if (name == "UserDocumentData") return std::make_unique<QMXMLUserDataSection>(RequireDocument());
    if (name == "TextState") return std::make_unique<QMXMLTextStateNode>(*text);
    if (name == "WindowState") return std::make_unique<QMXMLWindowStateNode>(RequireDocument());
    if (name == "SpellCheckIgnoreLists") return std::make_unique<QMXMLSpellCheckIgnoreListsNode>(text->GetSpellCheckData());
    // A text without pages gives null here, so its header, footer and watermark are neither
    // written nor read.
    auto* pages = dynamic_cast<QMMultiPageText*>(text);
    if (name == "HeaderAndFooter" && pages)
        return std::make_unique<QMXMLHeaderFooterNode>(pages->GetPageData().headerMgr);
    if (name == "Watermarking" && pages) return std::make_unique<QMXMLWatermarkNode>(*pages);
    return nullptr;
}

void QMTextXMLDocument::WriteSection(std::string_view name) {
    // CreateSection is virtual: while a script's text part is written, the script's version is
    // asked first, and so "PageLayout" there includes the script text.
    if (std::unique_ptr<QMXMLSection> section = CreateSection(name)) section->Write(GetRootNode());
}

void QMTextXMLDocument::ReadSection(std::string_view name) {
    if (std::unique_ptr<QMXMLSection> section = CreateSection(name)) section->Read(GetRootNode());
}
