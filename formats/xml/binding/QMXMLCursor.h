#pragma once

// The one way the program reads and writes XML: a cursor over one XML
// document. It stands on one node, the current node; every operation works
// there, and only the navigation operations, NewDocument, AppendElement
// and Parse move it. A navigation that finds nothing answers false and
// leaves the cursor where it was.
//
// Strings cross it as the program's narrow text (Windows-1252); values
// written are first filtered of characters XML 1.0 does not allow
// (QMFilterXMLText), element names are not. An attribute that is absent,
// or asked of a node that is no element, reads as empty text.
//
// It is also the text model's QMXML, the cursor that paragraph user data
// keeps its own XML in; that face's GetAttributeInt answers 0 for a value
// that is no number, this one's GetIntAttribute -1.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "QMXML.h"
#include "QMXMLParseError.h"

class QMMemObject;
class QMOStream;

// The DOM's node types, as GetNodeType answers them.
enum QMXMLNodeType : int32_t {
    kQMXMLElementNode = 1,
    kQMXMLAttributeNode = 2,
    kQMXMLTextNode = 3,
    kQMXMLCDataNode = 4,
    kQMXMLEntityReferenceNode = 5,
    kQMXMLCommentNode = 8,
    kQMXMLDocumentNode = 9,
};

class QMXMLCursor : public QMXML {
public:
    ~QMXMLCursor() override = default;

    // Discards any document held and starts a new one with just a root
    // element of that name, which becomes current.
    virtual void NewDocument(std::string_view rootName) = 0;
    // The whole document, pretty printed UTF-8 with an XML declaration,
    // written from position 0 of the stream: straight into it (Write) or
    // through a memory buffer first (WriteBuffered). A document the
    // library cannot serialise throws QMException naming the cause.
    virtual void Write(QMOStream& out) = 0;
    virtual void WriteBuffered(QMOStream& out) = 0;

    // Appends an element as the current node's last child and enters it.
    virtual void AppendElement(std::string_view name) = 0;
    // Appends a text node; the cursor stays.
    virtual void AppendText(std::string_view text) = 0;
    // On an element only; replaces an existing value.
    virtual void SetAttribute(std::string_view name, std::string_view value) = 0;
    void SetIntAttribute(std::string_view name, int32_t value) { SetAttributeInt(name, value); }
    virtual bool HasParent() const = 0;

    // Parses a whole document held in memory. False when it is not
    // well-formed, holds a document type declaration (never written by the
    // program, and the door to external and expanding entities) or nests
    // elements deeper than kMaxDepth; GetParseError says why. A failed
    // parse leaves the cursor with the document it had.
    virtual bool Parse(const QMMemObject& bytes) = 0;
    // The same over bytes the caller holds (they are not copied).
    virtual bool Parse(const char* bytes, size_t length) = 0;
    // The same, for a document to be read once through the reader walk:
    // the paragraphs of the root's "Content" are kept out of the tree in a
    // compact form, so that a long document is never held whole as nodes.
    // In the tree, each run of them is one empty comment node, its mark;
    // HasPrecedingSibling counts a mark as the paragraphs it stands for.
    virtual bool ParseToRead(const char* bytes, size_t length) = 0;
    // On a mark: builds each paragraph of its run again in turn and runs
    // `read` standing on it (which leaves the cursor there), then lets it
    // go; ends on the mark, and the tree stays as it was. The paragraph
    // stands in its mark's place: its parent is the mark's, and what
    // precedes the mark and the paragraphs before it in the run precede
    // it (HasPrecedingSibling), but there is no sibling to move to. False,
    // and nothing done, on any other node. The memory of the paragraphs
    // read may go back to the system as the read goes on: a run whose
    // memory went cannot be read again (an exception says so).
    virtual bool ReadHeldBack(const std::function<void()>& read) = 0;
    virtual const QMXMLParseError& GetParseError() const = 0;
    // Whether the bytes are valid against the XML schema at the location
    // (a file the caller names; schema hints inside the bytes are not
    // followed). The cursor does not change.
    virtual bool Validate(const QMMemObject& bytes, const std::string& schemaLocation) = 0;

    // The first child of that name (of any node type).
    virtual bool EnterChild(std::string_view name) = 0;
    // The current node when it has the name, else the first following
    // sibling of that name, else the nearest preceding one.
    virtual bool GoToSelfOrSibling(std::string_view name) = 0;
    virtual bool GoToNextSiblingNamed(std::string_view name) = 0;
    // One step of a walk: the first child, else the next sibling, else the
    // parent's next sibling (one level up only).
    virtual bool Advance() = 0;

    virtual bool HasAttribute(std::string_view name) const = 0;
    virtual bool HasPrecedingSiblingOfType(int32_t nodeType) const = 0;
    virtual bool HasPrecedingSibling(std::string_view name) const = 0;
    // The value of the current node's first text child; empty when none.
    virtual std::string GetText() const = 0;
    // Empty for an element.
    virtual std::string GetNodeValue() const = 0;
    // The leading decimal integer of the attribute; -1 when it does not
    // begin with one (an absent attribute included).
    virtual int32_t GetIntAttribute(std::string_view name) const = 0;
    // The elements of the whole document, held paragraphs included.
    virtual int32_t CountElements() const = 0;
    virtual Node GetRootElement() const = 0;
    virtual int32_t GetNodeType() const = 0;
    virtual std::string GetNodeName() const = 0;

    // A new cursor over a new document with the root element "root" that
    // holds a copy of the current node; it stands on that root.
    virtual std::unique_ptr<QMXMLCursor> CopyCurrent() const = 0;
    // Appends to the current node an empty text node, a deep copy of the
    // other cursor's current node and another empty text node; nothing
    // when the other cursor is of another kind.
    virtual void AppendCopyOf(const QMXMLCursor& other) = 0;

    // Deeper elements are refused by Parse: every walk over a document
    // stays within this depth.
    static constexpr int32_t kMaxDepth = 256;
};
