#include "QMXercesHeldParagraphs.h"

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

using xercesc::DOMNode;

// Mapped, not touched: pages the text never reaches are never used. A
// token stands for markup of a few bytes at least, a paragraph for a
// few tokens.
QMXercesHeldParagraphs::QMXercesHeldParagraphs(size_t sourceLength)
    : fChars(sourceLength + 1), fTokens(sourceLength / 16 + 1), fParagraphStarts(sourceLength / 64 + 1) {}

void QMXercesHeldParagraphs::BeginRun(const DOMNode* mark) {
    fRunOfMark.emplace(mark, fRuns.size());
    fRuns.push_back({mark, fParagraphStarts.size(), fParagraphStarts.size()});
}

uint32_t QMXercesHeldParagraphs::NameOf(const XMLCh* name) {
    const std::u16string_view key(name);
    if (const auto known = fNameNumbers.find(key); known != fNameNumbers.end()) return known->second;
    const auto number = uint32_t(fNames.size());
    fNames.emplace_back(key);
    fNameNumbers.emplace(fNames.back(), number);
    return number;
}

uint32_t QMXercesHeldParagraphs::AddValue(const XMLCh* chars, size_t length) {
    const auto at = uint32_t(fChars.size());
    fChars.append(chars, length);
    fChars.push_back(u'\0');
    return at;
}

void QMXercesHeldParagraphs::BeginElement(const XMLCh* name, const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                                          XMLSize_t count) {
    if (fDepth++ == 0) {
        fParagraphStarts.push_back(fTokens.size());
        fRuns.back().end = fParagraphStarts.size();
    }
    ++fElements;
    fTokens.push_back({Kind::kStart, NameOf(name), 0});
    for (XMLSize_t i = 0; i < count; ++i) {
        const xercesc::XMLAttr* attribute = attributes.elementAt(i);
        const XMLCh* value = attribute->getValue();
        fTokens.push_back({Kind::kAttribute, NameOf(attribute->getQName()),
                           AddValue(value, xercesc::XMLString::stringLen(value))});
    }
}

void QMXercesHeldParagraphs::EndElement() {
    --fDepth;
    fTokens.push_back({Kind::kEnd, 0, 0});
}

void QMXercesHeldParagraphs::AddText(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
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

std::pair<size_t, size_t> QMXercesHeldParagraphs::GetRun(const DOMNode* mark) const {
    const auto found = fRunOfMark.find(mark);
    if (found == fRunOfMark.end()) return {0, 0};
    const Run& run = fRuns[found->second];
    return {run.first, run.end};
}

const XMLCh* QMXercesHeldParagraphs::FindTopAttribute(size_t paragraph, const XMLCh* name) const {
    const std::u16string_view wanted(name);
    for (size_t at = fParagraphStarts[paragraph] + 1; at < fTokens.size() && fTokens[at].kind == Kind::kAttribute; ++at)
        if (fNames[fTokens[at].name] == wanted) return Value(fTokens[at]);
    return nullptr;
}

void QMXercesHeldParagraphs::PutTopAttributes(size_t paragraph, xercesc::DOMElement& element) const {
    for (size_t at = fParagraphStarts[paragraph] + 1; at < fTokens.size() && fTokens[at].kind == Kind::kAttribute; ++at)
        element.setAttribute(fNames[fTokens[at].name].c_str(), Value(fTokens[at]));
}

xercesc::DOMElement* QMXercesHeldParagraphs::Build(xercesc::DOMDocument& document, size_t paragraph,
                                                   TopAttributes topAttributes) const {
    const size_t end = paragraph + 1 < fParagraphStarts.size() ? fParagraphStarts[paragraph + 1] : fTokens.size();
    xercesc::DOMElement* top = nullptr;
    xercesc::DOMElement* started = nullptr;  // attributes follow their element's start
    xercesc::DOMElement* topElementAside = nullptr;
    // The open elements: the library's own way up (getParentNode) costs a
    // checked cast a node.
    std::vector<DOMNode*> open;
    DOMNode* parent = nullptr;
    for (size_t at = fParagraphStarts[paragraph]; at < end; ++at) {
        const Token& token = fTokens[at];
        DOMNode* node = nullptr;
        switch (token.kind) {
        case Kind::kStart: {
            xercesc::DOMElement* element = document.createElement(fNames[token.name].c_str());
            if (parent) parent->appendChild(element);
            else {
                top = element;
                if (topAttributes == TopAttributes::kAside) topElementAside = element;
            }
            open.push_back(element);
            parent = started = element;
            continue;
        }
        case Kind::kAttribute:
            if (started != topElementAside) started->setAttribute(fNames[token.name].c_str(), Value(token));
            continue;
        case Kind::kEnd:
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
        parent->appendChild(node);
    }
    return top;
}
