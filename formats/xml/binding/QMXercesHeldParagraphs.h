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
// Reading walks a run's paragraphs one at a time straight from that list
// (QMXercesXML::ReadHeldBack): a node of a held paragraph is the number of
// its token. Only what needs library nodes (a copy, a change) has a node
// built from the tokens (BuildNode).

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
    // Nodes of the held paragraphs, by token: the node a paragraph
    // begins with, and its end (one past its last token).
    static constexpr size_t kNone = size_t(-1);
    size_t ParagraphToken(size_t paragraph) const { return fParagraphStarts[paragraph]; }
    size_t ParagraphEnd(size_t paragraph) const;
    // The token a node handle of the cursor stands for; kNone when the
    // handle is no token's. And the other way.
    size_t TokenOfHandle(const void* handle) const;
    const void* HandleOf(size_t token) const { return fTokens.data() + token; }
    // The node's DOM type and name (as the library names text, sections
    // and comments), its value (empty for an element) and, for an
    // element, the value of its attribute of that name (null when it has
    // none).
    int32_t NodeType(size_t token) const;
    std::u16string_view NodeName(size_t token) const;
    const XMLCh* NodeValue(size_t token) const;
    const XMLCh* FindAttribute(size_t token, const XMLCh* name) const;
    // The same for a name in the program's code page: compared unit by
    // unit, without making the name's UTF-16 first (a read asks each
    // paragraph and run for a dozen names, most of them absent).
    const XMLCh* FindAttribute(size_t token, std::string_view name) const;
    // Moving within one paragraph (`first` its first token, `end` its
    // end); kNone where there is no such node. A paragraph's own element
    // has neither parent nor siblings here.
    size_t FirstChild(size_t token) const;
    size_t NextSibling(size_t token, size_t end) const;
    size_t Parent(size_t token, size_t first) const;
    // Whether `match` holds for a preceding sibling: the walk ends at the
    // first that matches (the first child, in a list of paragraphs).
    template <class Match>
    bool AnyPrecedingSibling(size_t token, size_t first, size_t end, Match match) const {
        const size_t parent = Parent(token, first);
        if (parent == kNone) return false;
        for (size_t at = FirstChild(parent); at != kNone && at != token; at = NextSibling(at, end))
            if (match(at)) return true;
        return false;
    }
    // The last preceding sibling for which `match` holds; kNone when none.
    template <class Match>
    size_t LastPrecedingSibling(size_t token, size_t first, size_t end, Match match) const {
        const size_t parent = Parent(token, first);
        if (parent == kNone) return kNone;
        size_t found = kNone;
        for (size_t at = FirstChild(parent); at != kNone && at != token; at = NextSibling(at, end))
            if (match(at)) found = at;
        return found;
    }
    // A new node of the document holding the node at the token with all
    // it holds, outside the document's tree.
    xercesc::DOMNode* BuildNode(xercesc::DOMDocument& document, size_t token) const;
    // The paragraphs of the mark's run before `end` are read and never
    // read again: the memory of their tokens and text goes back to the
    // system (whole pages: what shares a page with the paragraphs after
    // them stays). Nothing for a node that is no mark.
    void DiscardRead(const xercesc::DOMNode* mark, size_t end);
    // Whether memory of the mark's run went back (its paragraphs cannot be
    // read again).
    bool IsDiscarded(const xercesc::DOMNode* mark) const;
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
        // Discarded so far: whether any, and the bytes of fTokens and of
        // fChars given back (offsets into each).
        bool discarded = false;
        size_t tokensGone = 0;
        size_t charsGone = 0;
        // Where in fChars the run's values begin, found before any of its
        // tokens went (a discarded token reads as zero).
        size_t firstValue = kNone;
    };

    // The name's number, numbering a new name. The names come in the same
    // order paragraph after paragraph (an element's name, its attributes'
    // names, the next element's), so the name that followed the last one
    // the time before is tried first, compared in place.
    uint32_t NameOf(const XMLCh* name);
    uint32_t LookUpName(const XMLCh* name);
    // The token after the node's last one.
    size_t AfterNode(size_t token) const;
    uint32_t AddValue(const XMLCh* chars, size_t length);
    // Where in fChars the values from the token on begin.
    size_t FirstValueFrom(size_t token) const;
    const XMLCh* Value(const Token& token) const { return fChars.data() + token.value; }

    // Mapped for the store alone: all of it goes back when the read ends.
    QMXercesMappedArray<char16_t> fChars;
    QMXercesMappedArray<Token> fTokens;
    std::deque<std::u16string> fNames;
    std::unordered_map<std::u16string_view, uint32_t> fNameNumbers;
    // By name number: the name met right after it the last time.
    std::vector<uint32_t> fNextName;
    static constexpr uint32_t kNoName = uint32_t(-1);
    uint32_t fLastName = kNoName;
    QMXercesMappedArray<size_t> fParagraphStarts;  // their first tokens
    std::vector<Run> fRuns;
    std::unordered_map<const xercesc::DOMNode*, size_t> fRunOfMark;
    int32_t fDepth = 0;
    int32_t fElements = 0;
};
