#pragma once

// The cursor over a DOM document of the XML library (Xerces-C 3.2). It
// owns its document and keeps the library initialised while it lives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

#include "QMXMLCursor.h"
#include "QMXercesHeldParagraphs.h"
#include "QMXercesLibrary.h"

class QMXercesXML : public QMXMLCursor {
public:
    // Empty: no document and no current node.
    QMXercesXML();
    ~QMXercesXML() override;
    QMXercesXML(const QMXercesXML&) = delete;
    QMXercesXML& operator=(const QMXercesXML&) = delete;

    // QMXML, the text model's face.
    std::string GetAttribute(std::string_view name) const override;
    int32_t GetAttributeInt(std::string_view name) const override;
    void SetAttributeInt(std::string_view name, int32_t value) override;
    void RemoveAttribute(std::string_view name) override;
    bool GoToFirstChild() override;
    bool GoToNextSibling() override;
    bool GoToParent() override;
    bool GoToNext() override;
    Node GetCursor() const override;
    void SetCursor(Node node) override;
    std::shared_ptr<QMXML> Clone() const override;

    // QMXMLCursor.
    void NewDocument(std::string_view rootName) override;
    void Write(QMOStream& out) override;
    void WriteBuffered(QMOStream& out) override;
    // The same bytes as Write, always made by the library's serialiser
    // (slower; Write leaves it the documents its own writer does not take).
    void WriteWithLibrary(QMOStream& out);
    void AppendElement(std::string_view name) override;
    void AppendText(std::string_view text) override;
    void SetAttribute(std::string_view name, std::string_view value) override;
    bool HasParent() const override;
    bool Parse(const QMMemObject& bytes) override;
    bool Parse(const char* bytes, size_t length) override;
    bool ParseToRead(const char* bytes, size_t length) override;
    bool ReadHeldBack(const std::function<void()>& read) override;
    const QMXMLParseError& GetParseError() const override { return fParseError; }
    bool Validate(const QMMemObject& bytes, const std::string& schemaLocation) override;
    bool EnterChild(std::string_view name) override;
    bool GoToSelfOrSibling(std::string_view name) override;
    bool GoToNextSiblingNamed(std::string_view name) override;
    bool Advance() override;
    bool HasAttribute(std::string_view name) const override;
    bool HasPrecedingSiblingOfType(int32_t nodeType) const override;
    bool HasPrecedingSibling(std::string_view name) const override;
    std::string GetText() const override;
    std::string GetNodeValue() const override;
    int32_t GetIntAttribute(std::string_view name) const override;
    int32_t CountElements() const override;
    Node GetRootElement() const override;
    int32_t GetNodeType() const override;
    std::string GetNodeName() const override;
    std::unique_ptr<QMXMLCursor> CopyCurrent() const override;
    void AppendCopyOf(const QMXMLCursor& other) override;

private:
    // Takes the document; the cursor goes to its root element.
    void Adopt(xercesc::DOMDocument* document);
    void ReleaseDocument();
    xercesc::DOMElement* CurrentElement() const;
    // Serialises the document into the target; throws when the library
    // reports an error.
    void Serialize(xercesc::XMLFormatTarget& target);
    // The program's own writer (QMWriteXercesDocument) into the stream;
    // false, with nothing written, for a document it leaves to the library.
    bool WriteDirect(QMOStream& out);

    // Whether the cursor stands on a node of the held paragraph being
    // read, as a token of fHeld (fToken); fCurrent is then null.
    bool InTokens() const { return fToken != QMXercesHeldParagraphs::kNone; }
    // Goes to the token, or to the node built for it when the paragraph
    // was built as nodes (Materialize).
    void GoToToken(size_t token);
    // Goes to the first node of that name from the token on, among its
    // following siblings; false, staying, when there is none.
    bool GoToTokenNamed(size_t from, std::u16string_view wanted);
    // Builds the held paragraph being read as nodes of a scratch document
    // and stands on the node of the current token: for what changes the
    // paragraph while it is read. Nothing on a node of the tree.
    void Materialize();
    // A new node of the document: a copy of the current node with all it
    // holds, whether it is a token or a node of a tree.
    xercesc::DOMNode* CopyOfCurrentInto(xercesc::DOMDocument& document) const;
    // The node's parent; a held paragraph being read has its mark's.
    xercesc::DOMNode* ParentOf(const xercesc::DOMNode* node) const;
    // The preceding siblings of the held paragraph being read, as a mark
    // counts them: whether one has the name (empty: any element).
    bool StandInHasPrecedingSibling(std::u16string_view name, bool anyElement) const;

    // First, so that the library is initialised before the members below
    // and terminated after them.
    QMXercesLibrary fLibrary;
    xercesc::DOMImplementation* fImplementation = nullptr;  // the library's
    xercesc::DOMDocument* fDocument = nullptr;              // owned
    xercesc::DOMNode* fCurrent = nullptr;                   // inside fDocument
    std::unique_ptr<QMXercesHeldParagraphs> fHeld;          // its marks are in fDocument
    // The held paragraph being read and its mark.
    struct StandIn {
        xercesc::DOMNode* mark = nullptr;
        bool afterAnother = false;  // not the first of its run
        size_t index = 0;           // among the held paragraphs
        size_t first = 0;           // its tokens, [first, end)
        size_t end = 0;
        // Once built as nodes (Materialize): its element, outside the
        // tree, and the node of each token.
        xercesc::DOMNode* paragraph = nullptr;
        std::vector<xercesc::DOMNode*> nodes;
    };
    StandIn fStandIn;
    size_t fToken = QMXercesHeldParagraphs::kNone;
    // Where paragraphs built as nodes are made; released with the read.
    xercesc::DOMDocument* fScratch = nullptr;
    QMXMLParseError fParseError;
};
