#pragma once

// The paragraphs of a document's content, kept out of the parsed tree.
//
// The library's DOM costs about 200 bytes an element, 300 an attribute
// and 180 a text node on top of their text: a long script's paragraphs,
// as nodes, take several times the file's size. A parse made to be read
// (QMXercesParse with holding on) records each paragraph that stands
// directly in the root's "Content" here instead, as a flat list of what
// the parser met (elements, attributes, text, comments, instructions),
// names kept once. In the tree, a run of such paragraphs is stood for by
// one empty comment node, its mark.
//
// Reading builds the paragraphs of a run again one at a time, as nodes of
// a scratch document, and reads each as if it stood in the mark's place
// (QMXercesXML::ReadHeldBack).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include "QMXercesMappedArray.h"

class QMXercesHeldParagraphs {
public:
    // The text of the held paragraphs is never longer than the source;
    // what it needs beyond the room made for it at first is added.
    explicit QMXercesHeldParagraphs(size_t sourceLength);
    QMXercesHeldParagraphs(const QMXercesHeldParagraphs&) = delete;
    QMXercesHeldParagraphs& operator=(const QMXercesHeldParagraphs&) = delete;

    // The name of the held elements, and of the element they stand in.
    static constexpr char16_t kParagraph[] = u"Paragraph";
    static constexpr char16_t kContent[] = u"Content";

    // Recording, in document order. A run begins with its mark; each
    // element begun at the outermost level begins a paragraph of the last
    // run.
    void BeginRun(const xercesc::DOMNode* mark);
    const xercesc::DOMNode* GetLastMark() const { return fRuns.empty() ? nullptr : fRuns.back().mark; }
    void BeginElement(const XMLCh* name, const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count);
    void EndElement();
    // Text that follows text is the same node, as the parser makes it.
    void AddText(const XMLCh* chars, XMLSize_t length, bool cdataSection);
    void AddComment(const XMLCh* comment);
    void AddInstruction(const XMLCh* target, const XMLCh* data);

    // Whether the node is a mark.
    bool IsMark(const xercesc::DOMNode* node) const { return fRunOfMark.count(node) != 0; }
    // The paragraphs of the mark's run, [first, end); none for a node that
    // is no mark.
    std::pair<size_t, size_t> GetRun(const xercesc::DOMNode* mark) const;
    // A new element of the document holding the paragraph, outside its
    // tree. Its own attributes (not its children's) may be left aside:
    // made as nodes they cost more than the rest of a paragraph, and a
    // reader asks for them by name (FindTopAttribute), or has them put on
    // the element when it needs them there (PutTopAttributes).
    enum class TopAttributes { kOnElement, kAside };
    xercesc::DOMElement* Build(xercesc::DOMDocument& document, size_t paragraph, TopAttributes top) const;
    // The value of the paragraph's own attribute of that name; null when it
    // has none.
    const XMLCh* FindTopAttribute(size_t paragraph, const XMLCh* name) const;
    void PutTopAttributes(size_t paragraph, xercesc::DOMElement& element) const;
    // The elements held, nested ones included.
    int32_t CountElements() const { return fElements; }

private:
    enum class Kind : uint8_t { kStart, kAttribute, kEnd, kText, kCData, kComment, kInstruction };
    // A name (element, attribute, target) by its number, and a value as
    // the null-terminated characters at an offset of fChars.
    struct Token {
        Kind kind;
        uint32_t name;
        uint32_t value;
    };
    struct Run {
        const xercesc::DOMNode* mark;
        size_t first;
        size_t end;
    };

    uint32_t NameOf(const XMLCh* name);
    uint32_t AddValue(const XMLCh* chars, size_t length);
    const XMLCh* Value(const Token& token) const { return fChars.data() + token.value; }

    // Mapped for the store alone: all of it goes back when the read ends.
    QMXercesMappedArray<char16_t> fChars;
    QMXercesMappedArray<Token> fTokens;
    std::deque<std::u16string> fNames;
    std::unordered_map<std::u16string_view, uint32_t> fNameNumbers;
    QMXercesMappedArray<size_t> fParagraphStarts;  // their first tokens
    std::vector<Run> fRuns;
    std::unordered_map<const xercesc::DOMNode*, size_t> fRunOfMark;
    int32_t fDepth = 0;
    int32_t fElements = 0;
};
