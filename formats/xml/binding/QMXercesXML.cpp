#include "QMXercesXML.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

#include "QMCodePage.h"
#include "QMException.h"
#include "QMMemObject.h"
#include "QMXMLTranscode.h"
#include "QMXercesParser.h"

namespace {

using xercesc::DOMNode;

constexpr char16_t kCoreFeature[] = u"Core";
constexpr char16_t kCopyRoot[] = u"root";

bool HasName(const DOMNode* node, const std::u16string& name) {
    return node && xercesc::XMLString::equals(node->getNodeName(), name.c_str());
}

// A name asked for or written, in the library's UTF-16, without an
// allocation for the short names every read and write uses.
class XMLName {
public:
    explicit XMLName(std::string_view name) {
        if (name.size() >= kShort) {
            fLong = QMToXMLString(name);
            return;
        }
        for (size_t i = 0; i < name.size(); ++i)
            fShort[i] = char16_t(QMCodePage::ToCodePoint(static_cast<unsigned char>(name[i])));
        fShort[name.size()] = u'\0';
    }
    const XMLCh* c_str() const { return fLong.empty() ? fShort : fLong.c_str(); }

private:
    static constexpr size_t kShort = 64;
    XMLCh fShort[kShort];
    std::u16string fLong;
};

bool IsTextLike(const DOMNode* node) {
    return node->getNodeType() == DOMNode::TEXT_NODE || node->getNodeType() == DOMNode::CDATA_SECTION_NODE;
}

// The leading decimal integer of the text, as a "%d" scan reads it
// (leading blanks and a sign allowed); `fallback` when there is none.
// Values past the 32-bit range are held at its ends.
int32_t ScanLeadingInt(const std::string& text, int32_t fallback) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start) return fallback;
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

QMXercesXML::QMXercesXML() {
    fImplementation = xercesc::DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
    if (!fImplementation) throw QMException("The XML library offers no DOM implementation", 0);
}

QMXercesXML::~QMXercesXML() { ReleaseDocument(); }

void QMXercesXML::ReleaseDocument() {
    fHeld.reset();
    if (fDocument) fDocument->release();
    fDocument = nullptr;
    fCurrent = nullptr;
}

void QMXercesXML::Adopt(xercesc::DOMDocument* document) {
    ReleaseDocument();
    fDocument = document;
    fCurrent = document ? document->getDocumentElement() : nullptr;
}

xercesc::DOMElement* QMXercesXML::CurrentElement() const {
    if (!fCurrent || fCurrent->getNodeType() != DOMNode::ELEMENT_NODE) return nullptr;
    return static_cast<xercesc::DOMElement*>(fCurrent);
}

// Reading and changing attributes.

bool QMXercesXML::AtStandInWithAttributesAside() const {
    return fHeld && fCurrent && fCurrent == fStandIn.paragraph && fStandIn.attributesAside;
}

void QMXercesXML::PutStandInAttributes() const {
    if (!fHeld || !fStandIn.paragraph || !fStandIn.attributesAside) return;
    fStandIn.attributesAside = false;
    fHeld->PutTopAttributes(fStandIn.index, *static_cast<xercesc::DOMElement*>(fStandIn.paragraph));
}

std::string QMXercesXML::GetAttribute(std::string_view name) const {
    if (AtStandInWithAttributesAside()) {
        const XMLCh* value = fHeld->FindTopAttribute(fStandIn.index, XMLName(name).c_str());
        return value ? QMFromXMLString(value) : std::string();
    }
    const xercesc::DOMElement* element = CurrentElement();
    if (!element) return {};
    return QMFromXMLString(element->getAttribute(XMLName(name).c_str()));
}

int32_t QMXercesXML::GetAttributeInt(std::string_view name) const { return ScanLeadingInt(GetAttribute(name), 0); }

int32_t QMXercesXML::GetIntAttribute(std::string_view name) const { return ScanLeadingInt(GetAttribute(name), -1); }

bool QMXercesXML::HasAttribute(std::string_view name) const {
    if (AtStandInWithAttributesAside()) return fHeld->FindTopAttribute(fStandIn.index, XMLName(name).c_str()) != nullptr;
    const xercesc::DOMElement* element = CurrentElement();
    return element && element->hasAttribute(XMLName(name).c_str());
}

void QMXercesXML::SetAttributeInt(std::string_view name, int32_t value) { SetAttribute(name, std::to_string(value)); }

void QMXercesXML::SetAttribute(std::string_view name, std::string_view value) {
    if (AtStandInWithAttributesAside()) PutStandInAttributes();
    xercesc::DOMElement* element = CurrentElement();
    if (!element) return;
    element->setAttribute(XMLName(name).c_str(), QMToFilteredXMLString(value).c_str());
}

void QMXercesXML::RemoveAttribute(std::string_view name) {
    if (AtStandInWithAttributesAside()) PutStandInAttributes();
    if (xercesc::DOMElement* element = CurrentElement()) element->removeAttribute(QMToXMLString(name).c_str());
}

// Building a document.

void QMXercesXML::NewDocument(std::string_view rootName) {
    ReleaseDocument();
    fDocument = fImplementation->createDocument(nullptr, QMToXMLString(rootName).c_str(), nullptr);
    fCurrent = fDocument->getDocumentElement();
}

void QMXercesXML::AppendElement(std::string_view name) {
    if (!fDocument || !fCurrent) throw QMException("The XML cursor has no document to append to", 0);
    fCurrent = fCurrent->appendChild(fDocument->createElement(XMLName(name).c_str()));
}

void QMXercesXML::AppendText(std::string_view text) {
    if (!fDocument || !fCurrent) throw QMException("The XML cursor has no document to append to", 0);
    fCurrent->appendChild(fDocument->createTextNode(QMToFilteredXMLString(text).c_str()));
}

bool QMXercesXML::Parse(const QMMemObject& bytes) { return Parse(bytes.GetData(), size_t(bytes.GetLength())); }

bool QMXercesXML::Parse(const char* bytes, size_t length) {
    QMXercesParseResult result = QMXercesParse(bytes, length, kMaxDepth);
    fParseError = result.error;
    if (!result.document) return false;
    Adopt(result.document);
    return true;
}

bool QMXercesXML::ParseToRead(const char* bytes, size_t length) {
    QMXercesParseResult result = QMXercesParse(bytes, length, kMaxDepth, true);
    fParseError = result.error;
    if (!result.document) return false;
    Adopt(result.document);
    fHeld = std::move(result.held);
    return true;
}

// Each paragraph is built on its own, outside the tree, and read as if
// it stood in its mark's place: its parent is the mark's, and the
// paragraphs before it in the run and whatever precedes the mark precede
// it. Putting it into the tree and taking it out again would cost more
// than building it.
//
// The paragraphs are built in a scratch document, released whole and made
// anew every so many paragraphs: that frees their nodes at once, where
// releasing each paragraph would walk its nodes, and a released node
// would still leave some memory in its document (its attribute list)
// until the document goes.
bool QMXercesXML::ReadHeldBack(const std::function<void()>& read) {
    if (!fHeld || !fCurrent || !fDocument || !fHeld->IsMark(fCurrent)) return false;
    constexpr size_t kParagraphsPerScratch = 64;
    const auto releaseDocument = [](xercesc::DOMDocument* document) {
        if (document) document->release();
    };
    std::unique_ptr<xercesc::DOMDocument, decltype(releaseDocument)> scratch(nullptr, releaseDocument);
    // Declared after the scratch document: done before it is released.
    struct Done {
        QMXercesXML& cursor;
        DOMNode* mark;
        ~Done() {
            cursor.fStandIn = {};
            cursor.fCurrent = mark;
        }
    } done{*this, fCurrent};
    const auto [first, end] = fHeld->GetRun(done.mark);
    for (size_t paragraph = first; paragraph < end; ++paragraph) {
        if ((paragraph - first) % kParagraphsPerScratch == 0) {
            fStandIn = {};
            scratch.reset(fImplementation->createDocument());
        }
        using Top = QMXercesHeldParagraphs::TopAttributes;
        fStandIn = {fHeld->Build(*scratch, paragraph, Top::kAside), done.mark, paragraph > first, paragraph, true};
        fCurrent = fStandIn.paragraph;
        read();
    }
    return true;
}

DOMNode* QMXercesXML::ParentOf(const DOMNode* node) const {
    if (node && node == fStandIn.paragraph) return fStandIn.mark->getParentNode();
    return node ? node->getParentNode() : nullptr;
}

bool QMXercesXML::Validate(const QMMemObject& bytes, const std::string& schemaLocation) {
    return QMXercesValidate(bytes.GetData(), size_t(bytes.GetLength()), schemaLocation, kMaxDepth);
}

// Moving.

void QMXercesXML::SetCursor(Node node) { fCurrent = const_cast<DOMNode*>(static_cast<const DOMNode*>(node)); }

bool QMXercesXML::GoToFirstChild() {
    DOMNode* child = fCurrent ? fCurrent->getFirstChild() : nullptr;
    if (!child) return false;
    fCurrent = child;
    return true;
}

bool QMXercesXML::GoToNextSibling() {
    DOMNode* next = fCurrent ? fCurrent->getNextSibling() : nullptr;
    if (!next) return false;
    fCurrent = next;
    return true;
}

bool QMXercesXML::GoToParent() {
    DOMNode* parent = ParentOf(fCurrent);
    if (!parent) return false;
    fCurrent = parent;
    return true;
}

bool QMXercesXML::HasParent() const { return ParentOf(fCurrent) != nullptr; }

bool QMXercesXML::GoToNext() {
    if (!fCurrent) return false;
    if (DOMNode* child = fCurrent->getFirstChild()) {
        fCurrent = child;
        return true;
    }
    for (DOMNode* node = fCurrent; node; node = node->getParentNode())
        if (DOMNode* next = node->getNextSibling()) {
            fCurrent = next;
            return true;
        }
    return false;
}

bool QMXercesXML::Advance() {
    if (!fCurrent) return false;
    DOMNode* next = fCurrent->getFirstChild();
    if (!next) next = fCurrent->getNextSibling();
    if (!next && fCurrent->getParentNode()) next = fCurrent->getParentNode()->getNextSibling();
    if (!next) return false;
    fCurrent = next;
    return true;
}

bool QMXercesXML::EnterChild(std::string_view name) {
    if (!fCurrent) return false;
    const std::u16string wanted = QMToXMLString(name);
    for (DOMNode* child = fCurrent->getFirstChild(); child; child = child->getNextSibling())
        if (HasName(child, wanted)) {
            fCurrent = child;
            return true;
        }
    return false;
}

bool QMXercesXML::GoToSelfOrSibling(std::string_view name) {
    if (!fCurrent) return false;
    const std::u16string wanted = QMToXMLString(name);
    if (HasName(fCurrent, wanted)) return true;
    if (GoToNextSiblingNamed(name)) return true;
    for (DOMNode* node = fCurrent->getPreviousSibling(); node; node = node->getPreviousSibling())
        if (HasName(node, wanted)) {
            fCurrent = node;
            return true;
        }
    return false;
}

bool QMXercesXML::GoToNextSiblingNamed(std::string_view name) {
    if (!fCurrent) return false;
    const std::u16string wanted = QMToXMLString(name);
    for (DOMNode* node = fCurrent->getNextSibling(); node; node = node->getNextSibling())
        if (HasName(node, wanted)) {
            fCurrent = node;
            return true;
        }
    return false;
}

// Questions.

// A mark counts as the paragraphs (elements) it stands for.
bool QMXercesXML::HasPrecedingSiblingOfType(int32_t nodeType) const {
    const bool standIn = fCurrent && fCurrent == fStandIn.paragraph;
    if (standIn && fStandIn.afterAnother && nodeType == DOMNode::ELEMENT_NODE) return true;
    const DOMNode* from = standIn ? fStandIn.mark : fCurrent;
    for (DOMNode* node = from ? from->getPreviousSibling() : nullptr; node; node = node->getPreviousSibling()) {
        const bool mark = fHeld && fHeld->IsMark(node);
        if (int32_t(mark ? DOMNode::ELEMENT_NODE : node->getNodeType()) == nodeType) return true;
    }
    return false;
}

bool QMXercesXML::HasPrecedingSibling(std::string_view name) const {
    const std::u16string wanted = QMToXMLString(name);
    const bool paragraphs = fHeld && wanted == QMXercesHeldParagraphs::kParagraph;
    const bool standIn = fCurrent && fCurrent == fStandIn.paragraph;
    if (standIn && fStandIn.afterAnother && paragraphs) return true;
    const DOMNode* from = standIn ? fStandIn.mark : fCurrent;
    for (DOMNode* node = from ? from->getPreviousSibling() : nullptr; node; node = node->getPreviousSibling())
        if (HasName(node, wanted) || (paragraphs && fHeld->IsMark(node))) return true;
    return false;
}

std::string QMXercesXML::GetText() const {
    for (DOMNode* child = fCurrent ? fCurrent->getFirstChild() : nullptr; child; child = child->getNextSibling())
        if (IsTextLike(child)) return QMFromXMLString(child->getNodeValue());
    return {};
}

std::string QMXercesXML::GetNodeValue() const { return fCurrent ? QMFromXMLString(fCurrent->getNodeValue()) : ""; }

std::string QMXercesXML::GetNodeName() const { return fCurrent ? QMFromXMLString(fCurrent->getNodeName()) : ""; }

int32_t QMXercesXML::GetNodeType() const { return fCurrent ? int32_t(fCurrent->getNodeType()) : 0; }

QMXML::Node QMXercesXML::GetRootElement() const { return fDocument ? fDocument->getDocumentElement() : nullptr; }

// A walk without recursion: documents nest as deep as Parse allows, and a
// document built in memory has no such limit.
int32_t QMXercesXML::CountElements() const {
    if (!fDocument) return 0;
    int32_t count = 0;
    DOMNode* node = fDocument->getDocumentElement();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) ++count;
        if (DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node && !node->getNextSibling() && node != fDocument->getDocumentElement()) node = node->getParentNode();
        node = (node && node != fDocument->getDocumentElement()) ? node->getNextSibling() : nullptr;
    }
    return count + (fHeld ? fHeld->CountElements() : 0);
}

// Copies.

std::unique_ptr<QMXMLCursor> QMXercesXML::CopyCurrent() const {
    PutStandInAttributes();
    auto copy = std::make_unique<QMXercesXML>();
    copy->fDocument = fImplementation->createDocument(nullptr, kCopyRoot, nullptr);
    copy->fCurrent = copy->fDocument->getDocumentElement();
    copy->AppendCopyOf(*this);
    return copy;
}

void QMXercesXML::AppendCopyOf(const QMXMLCursor& other) {
    const auto* source = dynamic_cast<const QMXercesXML*>(&other);
    if (!source || !source->fCurrent || !fDocument || !fCurrent) return;
    source->PutStandInAttributes();
    fCurrent->appendChild(fDocument->createTextNode(u""));
    fCurrent->appendChild(fDocument->importNode(source->fCurrent, true));
    fCurrent->appendChild(fDocument->createTextNode(u""));
}

std::shared_ptr<QMXML> QMXercesXML::Clone() const {
    PutStandInAttributes();
    if (!CurrentElement()) return std::shared_ptr<QMXML>(CopyCurrent());
    auto copy = std::make_shared<QMXercesXML>();
    copy->fDocument = fImplementation->createDocument();
    copy->fDocument->appendChild(copy->fDocument->importNode(fCurrent, true));
    copy->fCurrent = copy->fDocument->getDocumentElement();
    return copy;
}
