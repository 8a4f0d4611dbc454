/*
 * Moves a cursor over an XML document to read, change, build and copy it. The cursor stands either
 * on a library node (fCurrent) or on a token of a held paragraph (fToken, with fCurrent null), and
 * the moving and reading methods branch on which. After ParseToRead, ReadHeldBack takes a mark and
 * puts the cursor on each paragraph of its run in turn, while fStandIn records the paragraph's
 * bounds and mark. Materialize turns that paragraph into nodes before a change. The document, the
 * scratch document and the held store belong to the cursor and are let go together in
 * ReleaseDocument.
 */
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

// A null node matches no name, so callers may pass one. Nodes of other types are compared too:
// "#text" matches a text node.
bool HasName(const DOMNode* node, const std::u16string& name) {
    return node && xercesc::XMLString::equals(node->getNodeName(), name.c_str());
}

// A name asked for or written, in the library's UTF-16, without an
// allocation for the short names every read and write uses.
class XMLName {
public:
    explicit XMLName(std::string_view name) {
        // A name of 63 characters still fits with its terminator; one of 64 would need 65 units
        // and goes to fLong.
        if (name.size() >= kShort) {
            fLong = QMToXMLString(name);
            return;
        }
        // The names are ASCII, which the code page maps to itself.
        for (size_t i = 0; i < name.size(); ++i) {
            // Where char is signed, a byte such as 0xE9 would be negative, pass the ASCII test
            // below and come out as the wrong unit.
            const auto byte = static_cast<unsigned char>(name[i]);
            fShort[i] = byte < 0x80 ? char16_t(byte) : char16_t(QMCodePage::ToCodePoint(byte));
        }
        fShort[name.size()] = u'\0';
    }
    // An empty fLong means the short buffer was filled, be it with an empty name. The pointer
    // lives as long as the XMLName, so a temporary serves only within the full expression that
    // makes it.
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
    if (text.empty()) return fallback;  // an absent attribute, most often
    const char* start = text.c_str();
    char* end = nullptr;
    // Read in 64 bits so that the clamp below sees the excess: "3000000000" gives 2147483647, and
    // "  -7px" gives -7.
    const long long value = std::strtoll(start, &end, 10);
    // No digits were consumed, as with "abc": the zero strtoll returns here must not pass for a
    // value.
    if (end == start) return fallback;
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

QMXercesXML::QMXercesXML() {
    fImplementation = xercesc::DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
    // NewDocument, Materialize and the copies create documents through this pointer without
    // testing it, so no cursor may exist without it.
    if (!fImplementation) throw QMException("The XML library offers no DOM implementation", 0);
}

QMXercesXML::~QMXercesXML() { ReleaseDocument(); }

// The order matters: fStandIn points into the scratch document and the tree, and the held store
// knows its marks by their addresses in the tree, so each is dropped before what it points to.
// Calling it with nothing loaded does no harm, as each pointer is tested and then nulled.
void QMXercesXML::ReleaseDocument() {
    fToken = QMXercesHeldParagraphs::kNone;
    fStandIn = {};
    if (fScratch) fScratch->release();
    fScratch = nullptr;
    fHeld.reset();
    if (fDocument) fDocument->release();
    fDocument = nullptr;
    fCurrent = nullptr;
}

// Takes ownership of the document and puts the cursor on its root element. Whatever the cursor
// owned before is released first, the held store included.
void QMXercesXML::Adopt(xercesc::DOMDocument* document) {
    ReleaseDocument();
    fDocument = document;
    fCurrent = document ? document->getDocumentElement() : nullptr;
}

// Null when the cursor stands on text, a comment or nothing, and also on a token, since fCurrent
// is null then. Code that changes an element therefore calls Materialize first.
xercesc::DOMElement* QMXercesXML::CurrentElement() const {
    if (!fCurrent || fCurrent->getNodeType() != DOMNode::ELEMENT_NODE) return nullptr;
    return static_cast<xercesc::DOMElement*>(fCurrent);
}

// Reading and changing attributes.

std::string QMXercesXML::GetAttribute(std::string_view name) const {
    // An absent attribute and an empty one both give an empty string; HasAttribute tells them
    // apart.
    if (InTokens()) {
        const XMLCh* value = fHeld->FindAttribute(fToken, name);
        return value ? QMFromXMLString(value) : std::string();
    }
    const xercesc::DOMElement* element = CurrentElement();
    if (!element) return {};
    return QMFromXMLString(element->getAttribute(XMLName(name).c_str()));
}

// Differs from GetIntAttribute only in the value for an absent or non-numeric attribute: 0 here,
// -1 there. For "12pt" both give 12.
int32_t QMXercesXML::GetAttributeInt(std::string_view name) const { return ScanLeadingInt(GetAttribute(name), 0); }

int32_t QMXercesXML::GetIntAttribute(std::string_view name) const { return ScanLeadingInt(GetAttribute(name), -1); }

bool QMXercesXML::HasAttribute(std::string_view name) const {
    if (InTokens()) return fHeld->FindAttribute(fToken, name) != nullptr;
    const xercesc::DOMElement* element = CurrentElement();
    return element && element->hasAttribute(XMLName(name).c_str());
}

void QMXercesXML::SetAttributeInt(std::string_view name, int32_t value) { SetAttribute(name, std::to_string(value)); }

void QMXercesXML::SetAttribute(std::string_view name, std::string_view value) {
    // Tokens cannot be changed, so a held paragraph becomes nodes first. The element is fetched
    // afterwards because Materialize is what sets fCurrent; asked for earlier, it would be null
    // and the change would be lost without a word.
    Materialize();
    xercesc::DOMElement* element = CurrentElement();
    if (!element) return;
    element->setAttribute(XMLName(name).c_str(), QMToFilteredXMLString(value).c_str());
}

void QMXercesXML::RemoveAttribute(std::string_view name) {
    Materialize();
    if (xercesc::DOMElement* element = CurrentElement()) element->removeAttribute(QMToXMLString(name).c_str());
}

// Building a document.

void QMXercesXML::NewDocument(std::string_view rootName) {
    // The old document goes before the new one is made, so handles taken from it by GetCursor are
    // dead from here on.
    ReleaseDocument();
    fDocument = fImplementation->createDocument(nullptr, QMToXMLString(rootName).c_str(), nullptr);
    fCurrent = fDocument->getDocumentElement();
}

void QMXercesXML::AppendElement(std::string_view name) {
    Materialize();
    if (!fDocument || !fCurrent) throw QMException("The XML cursor has no document to append to", 0);
    // The cursor moves to the new element, so two calls in a row nest the second in the first; a
    // sibling needs GoToParent in between.
    fCurrent = fCurrent->appendChild(fDocument->createElement(XMLName(name).c_str()));
}

void QMXercesXML::AppendText(std::string_view text) {
    Materialize();
    if (!fDocument || !fCurrent) throw QMException("The XML cursor has no document to append to", 0);
    // The cursor stays where it is, and each call adds a text node of its own. GetText returns the
    // first such node alone, so text added in two calls does not read back as one.
    fCurrent->appendChild(fDocument->createTextNode(QMToFilteredXMLString(text).c_str()));
}

bool QMXercesXML::Parse(const QMMemObject& bytes) { return Parse(bytes.GetData(), size_t(bytes.GetLength())); }

bool QMXercesXML::Parse(const char* bytes, size_t length) {
    QMXercesParseResult result = QMXercesParse(bytes, length, kMaxDepth);
    fParseError = result.error;
    // A failed parse leaves the previous document and cursor as they were; only fParseError has
    // changed.
    if (!result.document) return false;
    Adopt(result.document);
    return true;
}

bool QMXercesXML::ParseToRead(const char* bytes, size_t length) {
    QMXercesParseResult result = QMXercesParse(bytes, length, kMaxDepth, true);
    fParseError = result.error;
    if (!result.document) return false;
    Adopt(result.document);
    // Set after Adopt, which resets fHeld by way of ReleaseDocument: the other way round, the new
    // store would be dropped and the marks in the tree would stand for nothing.
    fHeld = std::move(result.held);
    return true;
}

// Each paragraph is read straight from its tokens, as if it stood in its
// mark's place: its parent is the mark's, and the paragraphs before it in
// the run and whatever precedes the mark precede it. Building it as nodes
// of the library costs more than reading it: that is done only for what
// changes a paragraph while it is read (Materialize), in a scratch
// document released whole when the run is read. A paragraph read is never
// read again: every so often, and when the run ends, the memory of the
// paragraphs read goes back to the system, so that it does not add to
// what the script read from them takes. A run is read once.
bool QMXercesXML::ReadHeldBack(const std::function<void()>& read) {
    // False means that the cursor is on no mark, and the callback has not run. A call made from
    // inside a paragraph being read ends here too.
    if (!fHeld || InTokens() || !fCurrent || !fDocument || !fHeld->IsMark(fCurrent)) return false;
    // Tokens whose memory went back read as zero, so a second pass would yield wrong content with
    // no sign of it.
    if (fHeld->IsDiscarded(fCurrent)) throw QMException("The paragraphs of a content were read twice", 0);
    // Puts the cursor back on the mark and frees the scratch document on the way out, also when
    // the callback throws. fStandIn is cleared first, as its nodes lie in that scratch document.
    struct Done {
        QMXercesXML& cursor;
        DOMNode* mark;
        ~Done() {
            cursor.fStandIn = {};
            cursor.fToken = QMXercesHeldParagraphs::kNone;
            cursor.fCurrent = mark;
            if (cursor.fScratch) cursor.fScratch->release();
            cursor.fScratch = nullptr;
        }
    } done{*this, fCurrent};
    const auto [first, end] = fHeld->GetRun(done.mark);
    for (size_t paragraph = first; paragraph < end; ++paragraph) {
        // Clears the nodes built for the paragraph before. Left in place, they would make
        // GoToToken look up this paragraph's tokens among the last one's nodes.
        fStandIn = {};
        fStandIn.mark = done.mark;
        fStandIn.afterAnother = paragraph > first;
        fStandIn.index = paragraph;
        fStandIn.first = fHeld->ParagraphToken(paragraph);
        fStandIn.end = fHeld->ParagraphEnd(paragraph);
        // The cursor is set anew for each paragraph, so the callback may leave it anywhere, even
        // outside the paragraph.
        fToken = fStandIn.first;
        fCurrent = nullptr;
        read();
        constexpr size_t kParagraphsPerDiscard = 64;
        // Counted from the start of the run: in a run of 150, memory goes back after the 64th and
        // the 128th paragraph, and the call after the loop takes the last 22. It has to follow the
        // callback, which still reads these tokens.
        if ((paragraph + 1 - first) % kParagraphsPerDiscard == 0) fHeld->DiscardRead(done.mark, paragraph + 1);
    }
    fHeld->DiscardRead(done.mark, end);
    return true;
}

// Turns the paragraph being read into library nodes and moves the cursor from its token to the
// matching node. Outside the tokens it does nothing, so a paragraph is built at most once while it
// is read.
void QMXercesXML::Materialize() {
    if (!InTokens()) return;
    constexpr size_t kParagraphsPerScratch = 64;
    // Keeps the scratch document from growing with the run: it is replaced when a paragraph whose
    // index is a multiple of 64 is built. No pointer into it is left by then, since fStandIn was
    // reset for this paragraph.
    if (fScratch && fStandIn.index % kParagraphsPerScratch == 0) {
        fScratch->release();
        fScratch = nullptr;
    }
    if (!fScratch) fScratch = fImplementation->createDocument();
    // Built from the paragraph's first token, not from the cursor's, so that the parents and
    // siblings of the current node exist as well.
    DOMNode* top = fHeld->BuildNode(*fScratch, fStandIn.first);
    // The nodes in document order are the tokens that begin a node.
    std::vector<DOMNode*> nodes(fStandIn.end - fStandIn.first, nullptr);
    // Walks the built nodes and the tokens side by side. An element with one attribute, a text and
    // an empty child has the tokens start, attribute, text, start, end, end; slots 0, 2 and 3
    // receive nodes and the others stay null. This relies on BuildNode making one node, in the
    // same order, for each token that begins one.
    DOMNode* node = top;
    for (size_t at = fStandIn.first; at < fStandIn.end && node; ++at) {
        const int32_t type = fHeld->NodeType(at);
        if (type == 0 || type == DOMNode::ATTRIBUTE_NODE) continue;
        nodes[at - fStandIn.first] = node;
        if (DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node && node != top && !node->getNextSibling()) node = node->getParentNode();
        // Back at the top, the walk is over: node becomes null and ends the loop, leaving the
        // closing tokens without a node.
        node = node && node != top ? node->getNextSibling() : nullptr;
    }
    fStandIn.paragraph = top;
    fStandIn.nodes = std::move(nodes);
    // Needs fToken still, so it is cleared only afterwards; from then on the methods take their
    // node branches.
    fCurrent = fStandIn.nodes[fToken - fStandIn.first];
    fToken = QMXercesHeldParagraphs::kNone;
}

// A built paragraph has no parent in the scratch document. The parent of its mark answers for it,
// as it does in GoToParent while the paragraph is still tokens.
DOMNode* QMXercesXML::ParentOf(const DOMNode* node) const {
    if (node && node == fStandIn.paragraph) return fStandIn.mark->getParentNode();
    return node ? node->getParentNode() : nullptr;
}

// Handles given out before Materialize stay usable: once the paragraph is built, the token at
// first + 3 leads to nodes[3]. The caller makes sure that the token lies within the paragraph
// being read.
void QMXercesXML::GoToToken(size_t token) {
    if (fStandIn.paragraph) {
        fCurrent = fStandIn.nodes[token - fStandIn.first];
        fToken = QMXercesHeldParagraphs::kNone;
        return;
    }
    fToken = token;
    fCurrent = nullptr;
}

// Checks the given bytes alone; the cursor's own document and position are not touched.
bool QMXercesXML::Validate(const QMMemObject& bytes, const std::string& schemaLocation) {
    return QMXercesValidate(bytes.GetData(), size_t(bytes.GetLength()), schemaLocation, kMaxDepth);
}

// Moving.

QMXML::Node QMXercesXML::GetCursor() const { return InTokens() ? fHeld->HandleOf(fToken) : fCurrent; }

void QMXercesXML::SetCursor(Node node) {
    // A node of the held paragraph being read, as GetCursor gave it. One
    // of another held paragraph is no node any more (as a paragraph built
    // as nodes was let go once read): the cursor stays.
    const size_t token = fHeld ? fHeld->TokenOfHandle(node) : QMXercesHeldParagraphs::kNone;
    if (token != QMXercesHeldParagraphs::kNone) {
        // This also brings the cursor back after GoToParent has left the paragraph, because
        // fStandIn stays set until the callback returns.
        if (fStandIn.mark && token >= fStandIn.first && token < fStandIn.end) GoToToken(token);
        return;
    }
    fToken = QMXercesHeldParagraphs::kNone;
    fCurrent = const_cast<DOMNode*>(static_cast<const DOMNode*>(node));
}

bool QMXercesXML::GoToFirstChild() {
    if (InTokens()) {
        const size_t child = fHeld->FirstChild(fToken);
        if (child == QMXercesHeldParagraphs::kNone) return false;
        fToken = child;
        return true;
    }
    DOMNode* child = fCurrent ? fCurrent->getFirstChild() : nullptr;
    if (!child) return false;
    fCurrent = child;
    return true;
}

bool QMXercesXML::GoToNextSibling() {
    if (InTokens()) {
        // The paragraph's own element has no next sibling here: ReadHeldBack's loop moves on to
        // the next paragraph, not the callback.
        const size_t next = fToken == fStandIn.first ? QMXercesHeldParagraphs::kNone
                                                     : fHeld->NextSibling(fToken, fStandIn.end);
        if (next == QMXercesHeldParagraphs::kNone) return false;
        fToken = next;
        return true;
    }
    DOMNode* next = fCurrent ? fCurrent->getNextSibling() : nullptr;
    if (!next) return false;
    fCurrent = next;
    return true;
}

bool QMXercesXML::GoToParent() {
    if (InTokens()) {
        const size_t parent = fHeld->Parent(fToken, fStandIn.first);
        if (parent != QMXercesHeldParagraphs::kNone) {
            fToken = parent;
            return true;
        }
        // Leaves the paragraph for the element that holds the mark. The cursor is then on a tree
        // node, and a handle saved beforehand is the way back in.
        DOMNode* outside = fStandIn.mark->getParentNode();
        if (!outside) return false;
        fToken = QMXercesHeldParagraphs::kNone;
        fCurrent = outside;
        return true;
    }
    DOMNode* parent = ParentOf(fCurrent);
    if (!parent) return false;
    fCurrent = parent;
    return true;
}

bool QMXercesXML::HasParent() const {
    if (InTokens()) return fToken != fStandIn.first || fStandIn.mark->getParentNode() != nullptr;
    return ParentOf(fCurrent) != nullptr;
}

// Steps in document order: first child, else next sibling, else the next sibling of the nearest
// ancestor that has one. False at the end, with the cursor unmoved.
bool QMXercesXML::GoToNext() {
    // Within a held paragraph: as for a paragraph outside the tree, the
    // walk ends with the paragraph.
    if (InTokens()) {
        size_t next = fHeld->FirstChild(fToken);
        for (size_t node = fToken; next == QMXercesHeldParagraphs::kNone && node != QMXercesHeldParagraphs::kNone &&
                                   node != fStandIn.first;
             node = fHeld->Parent(node, fStandIn.first))
            next = fHeld->NextSibling(node, fStandIn.end);
        if (next == QMXercesHeldParagraphs::kNone) return false;
        fToken = next;
        return true;
    }
    if (!fCurrent) return false;
    if (DOMNode* child = fCurrent->getFirstChild()) {
        fCurrent = child;
        return true;
    }
    // A built paragraph has neither parent nor siblings in the scratch document, so this climb
    // ends with the paragraph, just as the token branch does.
    for (DOMNode* node = fCurrent; node; node = node->getParentNode())
        if (DOMNode* next = node->getNextSibling()) {
            fCurrent = next;
            return true;
        }
    return false;
}

// Unlike GoToNext, it climbs a single level: with no child and no sibling, it tries the parent's
// next sibling and then gives up, even if a higher ancestor has one.
bool QMXercesXML::Advance() {
    if (InTokens()) {
        size_t next = fHeld->FirstChild(fToken);
        if (next == QMXercesHeldParagraphs::kNone && fToken != fStandIn.first)
            next = fHeld->NextSibling(fToken, fStandIn.end);
        if (next == QMXercesHeldParagraphs::kNone && fToken != fStandIn.first) {
            const size_t parent = fHeld->Parent(fToken, fStandIn.first);
            // The paragraph's own element is left out as a parent, since its next sibling would
            // lie outside the paragraph.
            if (parent != QMXercesHeldParagraphs::kNone && parent != fStandIn.first)
                next = fHeld->NextSibling(parent, fStandIn.end);
        }
        if (next == QMXercesHeldParagraphs::kNone) return false;
        fToken = next;
        return true;
    }
    if (!fCurrent) return false;
    DOMNode* next = fCurrent->getFirstChild();
    if (!next) next = fCurrent->getNextSibling();
    if (!next && fCurrent->getParentNode()) next = fCurrent->getParentNode()->getNextSibling();
    if (!next) return false;
    fCurrent = next;
    return true;
}

// Looks at the token `from` itself first, then at its later siblings. Starting from kNone gives
// false, so callers can pass on the result of FirstChild or NextSibling untested. The cursor moves
// on a match only.
bool QMXercesXML::GoToTokenNamed(size_t from, std::u16string_view wanted) {
    for (size_t at = from; at != QMXercesHeldParagraphs::kNone; at = fHeld->NextSibling(at, fStandIn.end))
        if (fHeld->NodeName(at) == wanted) {
            fToken = at;
            return true;
        }
    return false;
}

bool QMXercesXML::EnterChild(std::string_view name) {
    const std::u16string wanted = QMToXMLString(name);
    if (InTokens()) return GoToTokenNamed(fHeld->FirstChild(fToken), wanted);
    if (!fCurrent) return false;
    // Looks at direct children and leaves the cursor alone when none matches. Held paragraphs are
    // not found by their name here: the tree has a comment node for them, which is reached by
    // moving to it and read through ReadHeldBack.
    for (DOMNode* child = fCurrent->getFirstChild(); child; child = child->getNextSibling())
        if (HasName(child, wanted)) {
            fCurrent = child;
            return true;
        }
    return false;
}

bool QMXercesXML::GoToSelfOrSibling(std::string_view name) {
    const std::u16string wanted = QMToXMLString(name);
    if (InTokens()) {
        if (fHeld->NodeName(fToken) == wanted) return true;
        // Later siblings win over earlier ones. A failed search leaves the cursor in place, so the
        // backward search still starts from the original node.
        if (GoToNextSiblingNamed(name)) return true;
        // Picks the nearest earlier sibling, as the backward walk over nodes below does. For the
        // paragraph's own element there is none.
        const size_t before = fHeld->LastPrecedingSibling(fToken, fStandIn.first, fStandIn.end, [&](size_t at) {
            return fHeld->NodeName(at) == wanted;
        });
        if (before == QMXercesHeldParagraphs::kNone) return false;
        fToken = before;
        return true;
    }
    if (!fCurrent) return false;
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
    const std::u16string wanted = QMToXMLString(name);
    if (InTokens())
        return fToken != fStandIn.first && GoToTokenNamed(fHeld->NextSibling(fToken, fStandIn.end), wanted);
    if (!fCurrent) return false;
    for (DOMNode* node = fCurrent->getNextSibling(); node; node = node->getNextSibling())
        if (HasName(node, wanted)) {
            fCurrent = node;
            return true;
        }
    return false;
}

// Questions.

// A mark counts as the paragraphs (elements) it stands for.
bool QMXercesXML::StandInHasPrecedingSibling(std::u16string_view name, bool anyElement) const {
    const bool paragraphs = anyElement || name == QMXercesHeldParagraphs::kParagraph;
    // A run holds nothing but paragraphs, so from its second one on this answers at once; for
    // another name the run itself counts for nothing and the search starts before the mark.
    if (fStandIn.afterAnother && paragraphs) return true;
    for (DOMNode* node = fStandIn.mark->getPreviousSibling(); node; node = node->getPreviousSibling()) {
        if (paragraphs && fHeld->IsMark(node)) return true;
        if (anyElement ? node->getNodeType() == DOMNode::ELEMENT_NODE
                       : xercesc::XMLString::equals(node->getNodeName(), std::u16string(name).c_str()))
            return true;
    }
    return false;
}

bool QMXercesXML::HasPrecedingSiblingOfType(int32_t nodeType) const {
    // True on the paragraph's own element, as token or as built node: its siblings are those of
    // the mark. Deeper nodes have their real siblings at hand.
    const bool standIn = InTokens() ? fToken == fStandIn.first : fCurrent && fCurrent == fStandIn.paragraph;
    if (standIn) {
        if (nodeType == DOMNode::ELEMENT_NODE) return StandInHasPrecedingSibling({}, true);
        // Marks are passed over: a question about comments must not find the comment nodes that
        // stand for paragraphs.
        for (DOMNode* node = fStandIn.mark->getPreviousSibling(); node; node = node->getPreviousSibling())
            if (!fHeld->IsMark(node) && int32_t(node->getNodeType()) == nodeType) return true;
        return false;
    }
    if (InTokens())
        return fHeld->AnyPrecedingSibling(fToken, fStandIn.first, fStandIn.end,
                                          [&](size_t at) { return fHeld->NodeType(at) == nodeType; });
    for (DOMNode* node = fCurrent ? fCurrent->getPreviousSibling() : nullptr; node; node = node->getPreviousSibling()) {
        const bool mark = fHeld && fHeld->IsMark(node);
        // Seen from a tree node, a mark counts as an element and not as a comment.
        if (int32_t(mark ? DOMNode::ELEMENT_NODE : node->getNodeType()) == nodeType) return true;
    }
    return false;
}

bool QMXercesXML::HasPrecedingSibling(std::string_view name) const {
    const std::u16string wanted = QMToXMLString(name);
    const bool standIn = InTokens() ? fToken == fStandIn.first : fCurrent && fCurrent == fStandIn.paragraph;
    if (standIn) return StandInHasPrecedingSibling(wanted, false);
    if (InTokens())
        return fHeld->AnyPrecedingSibling(fToken, fStandIn.first, fStandIn.end,
                                          [&](size_t at) { return fHeld->NodeName(at) == wanted; });
    // Without held paragraphs there are no marks, and the plain comparison of names is enough.
    const bool paragraphs = fHeld && wanted == QMXercesHeldParagraphs::kParagraph;
    for (DOMNode* node = fCurrent ? fCurrent->getPreviousSibling() : nullptr; node; node = node->getPreviousSibling())
        if (HasName(node, wanted) || (paragraphs && fHeld->IsMark(node))) return true;
    return false;
}

// Gives the first text or CDATA child, not the whole content: text after a comment or a nested
// element is left out, and so is text inside nested elements.
std::string QMXercesXML::GetText() const {
    if (InTokens()) {
        for (size_t child = fHeld->FirstChild(fToken); child != QMXercesHeldParagraphs::kNone;
             child = fHeld->NextSibling(child, fStandIn.end)) {
            const int32_t type = fHeld->NodeType(child);
            if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE)
                return QMFromXMLString(fHeld->NodeValue(child));
        }
        return {};
    }
    for (DOMNode* child = fCurrent ? fCurrent->getFirstChild() : nullptr; child; child = child->getNextSibling())
        if (IsTextLike(child)) return QMFromXMLString(child->getNodeValue());
    return {};
}

std::string QMXercesXML::GetNodeValue() const {
    if (InTokens()) return QMFromXMLString(fHeld->NodeValue(fToken));
    return fCurrent ? QMFromXMLString(fCurrent->getNodeValue()) : "";
}

std::string QMXercesXML::GetNodeName() const {
    if (InTokens()) {
        const std::u16string_view name = fHeld->NodeName(fToken);
        return QMFromXMLString(name.data(), name.size());
    }
    return fCurrent ? QMFromXMLString(fCurrent->getNodeName()) : "";
}

int32_t QMXercesXML::GetNodeType() const {
    if (InTokens()) return fHeld->NodeType(fToken);
    // 0 is no DOM node type, so it tells that the cursor stands nowhere.
    return fCurrent ? int32_t(fCurrent->getNodeType()) : 0;
}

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
        // Back at the root the count is complete; stopping there keeps the walk from going on to
        // what follows the root in the document.
        node = (node && node != fDocument->getDocumentElement()) ? node->getNextSibling() : nullptr;
    }
    // A mark is a comment and was not counted above, so adding the elements recorded at parse time
    // counts none twice. That number is kept apart from the tokens and still holds once their
    // memory has gone back.
    return count + (fHeld ? fHeld->CountElements() : 0);
}

// Copies.

DOMNode* QMXercesXML::CopyOfCurrentInto(xercesc::DOMDocument& document) const {
    // Builds from the tokens straight into the target, so copying does not turn the paragraph
    // being read into nodes. Either way the result belongs to the target document and has no
    // parent yet.
    if (InTokens()) return fHeld->BuildNode(document, fToken);
    return fCurrent ? document.importNode(fCurrent, true) : nullptr;
}

// The copy is a document of its own with a "root" element, on which its cursor stands; the copied
// node lies below it between two empty texts. If this cursor stands nowhere, "root" stays empty.
std::unique_ptr<QMXMLCursor> QMXercesXML::CopyCurrent() const {
    auto copy = std::make_unique<QMXercesXML>();
    copy->fDocument = fImplementation->createDocument(nullptr, kCopyRoot, nullptr);
    copy->fCurrent = copy->fDocument->getDocumentElement();
    copy->AppendCopyOf(*this);
    return copy;
}

void QMXercesXML::AppendCopyOf(const QMXMLCursor& other) {
    // Another kind of cursor, or one that stands nowhere, appends nothing and raises no error.
    const auto* source = dynamic_cast<const QMXercesXML*>(&other);
    if (!source || (!source->fCurrent && !source->InTokens())) return;
    Materialize();
    if (!fDocument || !fCurrent) return;
    DOMNode* copy = source->CopyOfCurrentInto(*fDocument);
    if (!copy) return;
    // The copy is thus not the first new child: an empty text node stands before it and another
    // after it. The cursor stays on the parent, unlike after AppendElement.
    fCurrent->appendChild(fDocument->createTextNode(u""));
    fCurrent->appendChild(copy);
    fCurrent->appendChild(fDocument->createTextNode(u""));
}

std::shared_ptr<QMXML> QMXercesXML::Clone() const {
    // Only an element can be the root of a document, so a text or comment is wrapped under "root"
    // by CopyCurrent instead.
    if (InTokens() ? GetNodeType() != DOMNode::ELEMENT_NODE : !CurrentElement())
        return std::shared_ptr<QMXML>(CopyCurrent());
    auto copy = std::make_shared<QMXercesXML>();
    copy->fDocument = fImplementation->createDocument();
    // The copied element becomes the document's root itself, with no wrapper, and the new cursor
    // stands on it.
    copy->fDocument->appendChild(CopyOfCurrentInto(*copy->fDocument));
    copy->fCurrent = copy->fDocument->getDocumentElement();
    return copy;
}
