/*
 * Keeps paragraphs as a flat array of tokens instead of DOM nodes: names are numbered in a table,
 * and values lie one after another in a single character buffer. The recording methods append in
 * document order, BeginRun first, so a run of paragraphs, a paragraph and an element are each a
 * contiguous range of tokens. The navigation methods walk those ranges by token index, finding an
 * element's extent by counting starts against ends. BuildNode turns a range back into library
 * nodes, and DiscardRead gives up the storage of paragraphs already read.
 */
#include "QMXercesHeldParagraphs.h"

#include <algorithm>

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

#include "QMCodePage.h"

using xercesc::DOMNode;

// Mapped, not touched: pages the text never reaches are never used. A
// token stands for markup of a few bytes at least, a paragraph for a
// few tokens.
QMXercesHeldParagraphs::QMXercesHeldParagraphs(size_t sourceLength)
    : fChars(sourceLength + 1), fTokens(sourceLength / 16 + 1), fParagraphStarts(sourceLength / 64 + 1) {}

// Must come before the run's first element: BeginElement extends whichever run is last. The run
// starts empty, as with 2 paragraphs held it is 2 to 2, and two more make it 2 to 4.
void QMXercesHeldParagraphs::BeginRun(const DOMNode* mark) {
    fRunOfMark.emplace(mark, fRuns.size());
    fRuns.push_back({mark, fParagraphStarts.size(), fParagraphStarts.size()});
}

// Markup repeats itself, so the name that followed the previous one last time is tried first. A
// right guess costs one comparison and no lookup in the map.
uint32_t QMXercesHeldParagraphs::NameOf(const XMLCh* name) {
    if (fLastName != kNoName) {
        const uint32_t guess = fNextName[fLastName];
        if (guess != kNoName) {
            // The held name has no null in it: a shorter name stops the
            // comparison at its terminator.
            const std::u16string& held = fNames[guess];
            size_t i = 0;
            while (i < held.size() && name[i] == held[i]) ++i;
            if (i == held.size() && name[i] == 0) return fLastName = guess;
        }
    }
    const uint32_t number = LookUpName(name);
    // The latest follower replaces the earlier one, so the guess adapts when the pattern of names
    // changes.
    if (fLastName != kNoName) fNextName[fLastName] = number;
    return fLastName = number;
}

// A number indexes both fNames and fNextName, so the two must grow together.
uint32_t QMXercesHeldParagraphs::LookUpName(const XMLCh* name) {
    const std::u16string_view key(name);
    if (const auto known = fNameNumbers.find(key); known != fNameNumbers.end()) return known->second;
    const auto number = uint32_t(fNames.size());
    fNames.emplace_back(key);
    fNameNumbers.emplace(fNames.back(), number);
    fNextName.push_back(kNoName);
    return number;
}

// Answers the offset where the value starts. The terminator lets the value be handed to the
// library as a plain null-terminated string: with 10 units held, "ab" is given 10 and the buffer
// grows to 13.
uint32_t QMXercesHeldParagraphs::AddValue(const XMLCh* chars, size_t length) {
    const auto at = uint32_t(fChars.size());
    fChars.append(chars, length);
    fChars.push_back(u'\0');
    return at;
}

void QMXercesHeldParagraphs::BeginElement(const XMLCh* name, const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                                          XMLSize_t count) {
    // An element opened at depth 0 is a new paragraph. Its start is recorded before its token is
    // added, and the current run's end moves past it.
    if (fDepth++ == 0) {
        fParagraphStarts.push_back(fTokens.size());
        fRuns.back().end = fParagraphStarts.size();
    }
    ++fElements;
    // The attributes must directly follow their start token: FindAttribute and FirstChild stop or
    // begin at the first token that is not one.
    fTokens.push_back({Kind::kStart, NameOf(name), 0});
    for (XMLSize_t i = 0; i < count; ++i) {
        const xercesc::XMLAttr* attribute = attributes.elementAt(i);
        const XMLCh* value = attribute->getValue();
        fTokens.push_back({Kind::kAttribute, NameOf(attribute->getQName()),
                           AddValue(value, xercesc::XMLString::stringLen(value))});
    }
}

// The end token carries no name; walks match it to its start by depth alone.
void QMXercesHeldParagraphs::EndElement() {
    --fDepth;
    fTokens.push_back({Kind::kEnd, 0, 0});
}

void QMXercesHeldParagraphs::AddText(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    // Text delivered in several pieces becomes one token, as "ab" then "cd" reads "abcd".
    // Character data sections stay separate, and any token in between, an element's end for
    // example, starts a new text.
    if (!cdataSection && !fTokens.empty() && fTokens.back().kind == Kind::kText) {
        // The last value recorded: its terminator gives way to the rest.
        fChars.pop_back();
        fChars.append(chars, length);
        fChars.push_back(u'\0');
        return;
    }
    fTokens.push_back({cdataSection ? Kind::kCData : Kind::kText, 0, AddValue(chars, length)});
}

void QMXercesHeldParagraphs::AddComment(const XMLCh* comment) {
    fTokens.push_back({Kind::kComment, 0, AddValue(comment, xercesc::XMLString::stringLen(comment))});
}

void QMXercesHeldParagraphs::AddInstruction(const XMLCh* target, const XMLCh* data) {
    fTokens.push_back({Kind::kInstruction, NameOf(target), AddValue(data, xercesc::XMLString::stringLen(data))});
}

// Paragraph numbers, the end exclusive; an unknown mark gives an empty range.
std::pair<size_t, size_t> QMXercesHeldParagraphs::GetRun(const DOMNode* mark) const {
    const auto found = fRunOfMark.find(mark);
    if (found == fRunOfMark.end()) return {0, 0};
    const Run& run = fRuns[found->second];
    return {run.first, run.end};
}

// Start and end tokens hold 0 as their value, which is no offset, so they are skipped. With no
// value left, the buffer's end is the boundary.
size_t QMXercesHeldParagraphs::FirstValueFrom(size_t token) const {
    for (; token < fTokens.size(); ++token)
        if (fTokens[token].kind != Kind::kStart && fTokens[token].kind != Kind::kEnd) return fTokens[token].value;
    return fChars.size();
}

// Gives up the run's paragraphs before `end`, which is clamped to the run: for a run of 4 to 9, an
// end of 6 covers paragraphs 4 and 5.
void QMXercesHeldParagraphs::DiscardRead(const DOMNode* mark, size_t end) {
    const auto found = fRunOfMark.find(mark);
    if (found == fRunOfMark.end()) return;
    Run& run = fRuns[found->second];
    end = std::min(end, run.end);
    if (end <= run.first) return;
    // Tokens and values are recorded in document order: a run's
    // paragraphs, and each paragraph's, stand one after another in both.
    const size_t firstToken = fParagraphStarts[run.first];
    const size_t endToken = end < fParagraphStarts.size() ? fParagraphStarts[end] : fTokens.size();
    // Found once: the run's first tokens are gone after its first discard,
    // and reading past them again each time took time in the square of the
    // paragraphs read.
    if (run.firstValue == kNone) run.firstValue = FirstValueFrom(firstToken);
    // Values go up to the first one that belongs to a later paragraph, so nothing still to be read
    // is included.
    if (fChars.Discard(run.firstValue, FirstValueFrom(endToken), run.charsGone)) run.discarded = true;
    if (fTokens.Discard(firstToken, endToken, run.tokensGone)) run.discarded = true;
}

bool QMXercesHeldParagraphs::IsDiscarded(const DOMNode* mark) const {
    const auto found = fRunOfMark.find(mark);
    return found != fRunOfMark.end() && fRuns[found->second].discarded;
}

// The last paragraph has no successor and reaches to the end of the tokens.
size_t QMXercesHeldParagraphs::ParagraphEnd(size_t paragraph) const {
    return paragraph + 1 < fParagraphStarts.size() ? fParagraphStarts[paragraph + 1] : fTokens.size();
}

// A handle is the address of a token in the array. One outside it, null included, answers kNone,
// which tells these handles from those of library nodes.
size_t QMXercesHeldParagraphs::TokenOfHandle(const void* handle) const {
    const auto* token = static_cast<const Token*>(handle);
    if (fTokens.size() == 0 || token < fTokens.data() || token >= fTokens.data() + fTokens.size()) return kNone;
    return size_t(token - fTokens.data());
}

int32_t QMXercesHeldParagraphs::NodeType(size_t token) const {
    switch (fTokens[token].kind) {
    case Kind::kStart: return DOMNode::ELEMENT_NODE;
    case Kind::kText: return DOMNode::TEXT_NODE;
    case Kind::kCData: return DOMNode::CDATA_SECTION_NODE;
    case Kind::kComment: return DOMNode::COMMENT_NODE;
    case Kind::kInstruction: return DOMNode::PROCESSING_INSTRUCTION_NODE;
    case Kind::kAttribute: return DOMNode::ATTRIBUTE_NODE;
    case Kind::kEnd: break;
    }
    return 0;
}

std::u16string_view QMXercesHeldParagraphs::NodeName(size_t token) const {
    switch (fTokens[token].kind) {
    case Kind::kStart:
    case Kind::kInstruction:
    case Kind::kAttribute: return fNames[fTokens[token].name];
    case Kind::kText: return u"#text";
    case Kind::kCData: return u"#cdata-section";
    case Kind::kComment: return u"#comment";
    case Kind::kEnd: break;
    }
    return {};
}

// Null for an element, as in the DOM.
const XMLCh* QMXercesHeldParagraphs::NodeValue(size_t token) const {
    const Token& at = fTokens[token];
    return at.kind == Kind::kStart || at.kind == Kind::kEnd ? nullptr : Value(at);
}

const XMLCh* QMXercesHeldParagraphs::FindAttribute(size_t token, const XMLCh* name) const {
    if (fTokens[token].kind != Kind::kStart) return nullptr;
    const std::u16string_view wanted(name);
    for (size_t at = token + 1; at < fTokens.size() && fTokens[at].kind == Kind::kAttribute; ++at)
        if (fNames[fTokens[at].name] == wanted) return Value(fTokens[at]);
    return nullptr;
}

// Compares byte by byte through the code page, so the name asked for need not be converted to
// UTF-16 first.
const XMLCh* QMXercesHeldParagraphs::FindAttribute(size_t token, std::string_view name) const {
    if (fTokens[token].kind != Kind::kStart) return nullptr;
    // Each byte of the code page is one UTF-16 unit, ASCII itself.
    const auto same = [](char asked, char16_t unit) {
        const auto byte = static_cast<unsigned char>(asked);
        return (byte < 0x80 ? char16_t(byte) : char16_t(QMCodePage::ToCodePoint(byte))) == unit;
    };
    for (size_t at = token + 1; at < fTokens.size() && fTokens[at].kind == Kind::kAttribute; ++at) {
        const std::u16string& held = fNames[fTokens[at].name];
        if (held.size() == name.size() && std::equal(name.begin(), name.end(), held.begin(), same))
            return Value(fTokens[at]);
    }
    return nullptr;
}

// The index just past the node; anything but an element is one token. For a start, b start, b end,
// a end at 0 to 3, depth rises to 1 at b, falls to 0 at its end, and the end at 3 answers 4.
size_t QMXercesHeldParagraphs::AfterNode(size_t token) const {
    if (fTokens[token].kind != Kind::kStart) return token + 1;
    size_t depth = 0;
    for (size_t at = token + 1; at < fTokens.size(); ++at) {
        if (fTokens[at].kind == Kind::kStart) ++depth;
        else if (fTokens[at].kind == Kind::kEnd && depth-- == 0) return at + 1;
    }
    // An element whose end is not recorded reaches to the last token.
    return fTokens.size();
}

size_t QMXercesHeldParagraphs::FirstChild(size_t token) const {
    if (fTokens[token].kind != Kind::kStart) return kNone;
    size_t at = token + 1;
    while (at < fTokens.size() && fTokens[at].kind == Kind::kAttribute) ++at;
    return at < fTokens.size() && fTokens[at].kind != Kind::kEnd ? at : kNone;
}

// None when the next token is the parent's end or lies at `end`, the limit that keeps the walk
// inside the caller's range.
size_t QMXercesHeldParagraphs::NextSibling(size_t token, size_t end) const {
    const size_t next = AfterNode(token);
    return next < end && fTokens[next].kind != Kind::kEnd ? next : kNone;
}

// Walks backwards, skipping whole elements: each end passed must be paid for by a start before a
// start counts as the parent. No token before `first` is looked at, so a paragraph's own start has
// no parent here.
size_t QMXercesHeldParagraphs::Parent(size_t token, size_t first) const {
    size_t depth = 0;
    for (size_t at = token; at > first;) {
        --at;
        if (fTokens[at].kind == Kind::kEnd) ++depth;
        else if (fTokens[at].kind == Kind::kStart && depth-- == 0) return at;
    }
    return kNone;
}

// `first` must be the token of a node, not of an attribute or an end, as those need an element
// already open. The document creates the nodes, but the top one is left unattached for the caller
// to place.
xercesc::DOMNode* QMXercesHeldParagraphs::BuildNode(xercesc::DOMDocument& document, size_t first) const {
    const size_t end = AfterNode(first);
    DOMNode* top = nullptr;
    xercesc::DOMElement* started = nullptr;  // attributes follow their element's start
    // The open elements: the library's own way up (getParentNode) costs a
    // checked cast a node.
    std::vector<DOMNode*> open;
    DOMNode* parent = nullptr;
    for (size_t at = first; at < end; ++at) {
        const Token& token = fTokens[at];
        DOMNode* node = nullptr;
        switch (token.kind) {
        case Kind::kStart: {
            xercesc::DOMElement* element = document.createElement(fNames[token.name].c_str());
            if (parent) parent->appendChild(element);
            else top = element;
            open.push_back(element);
            // Children go to `parent`, which changes as elements close; `started` only serves the
            // attribute tokens that come next.
            parent = started = element;
            continue;
        }
        case Kind::kAttribute: started->setAttribute(fNames[token.name].c_str(), Value(token)); continue;
        case Kind::kEnd:
            // Closing the top element leaves no parent, and its end is also the last token of the
            // range.
            open.pop_back();
            parent = open.empty() ? nullptr : open.back();
            continue;
        case Kind::kText: node = document.createTextNode(Value(token)); break;
        case Kind::kCData: node = document.createCDATASection(Value(token)); break;
        case Kind::kComment: node = document.createComment(Value(token)); break;
        case Kind::kInstruction:
            node = document.createProcessingInstruction(fNames[token.name].c_str(), Value(token));
            break;
        }
        if (parent) parent->appendChild(node);
        else top = node;
    }
    return top;
}
