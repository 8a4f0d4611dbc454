#include "QMXercesParser.h"

#include <memory>
#include <new>
#include <string>

#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "QMXMLTranscode.h"
#include "QMXercesHeldParagraphs.h"
#include "QMXercesXMLErrorHandlers.h"

namespace {

constexpr char16_t kSystemId[] = u"QMXMLStream";

// No element of a document holds more than a few dozen attributes; the
// tree's attribute lists and name pool take time quadratic in the count.
constexpr XMLSize_t kMostAttributes = 1000;

// Thrown from inside the parser's callbacks, before the parser goes on
// with what it refuses; caught around parse().
struct Refused {
    std::string why;
    int64_t line;
    int64_t column;
};

bool IsBlank(const XMLCh* chars, XMLSize_t length) {
    for (XMLSize_t i = 0; i < length; ++i)
        if (chars[i] != u' ' && chars[i] != u'\n' && chars[i] != u'\r' && chars[i] != u'\t') return false;
    return true;
}

// The DOM parser with a depth count on its element callbacks, refusing a
// document type declaration as soon as it is met: before its internal
// subset (entity declarations) is read. External entities and DTDs would
// not be loaded anyway.
//
// It also leaves out the indentation between elements: character data
// that is only blanks, with an element starting right after it or ending
// right before it, is no text of the document, and as text nodes it was a
// quarter of a parsed script's memory. Blanks that are an element's only
// content, or that sit next to other text, a comment or an instruction,
// stay exactly as they were. Blank data is held back until what follows
// it shows which it is.
//
// Given somewhere to hold them, it keeps the paragraphs of the root's
// "Content" out of the tree (QMXercesHeldParagraphs): what the parser
// meets inside them goes there instead of into nodes.
class DepthLimitedParser : public xercesc::XercesDOMParser {
public:
    DepthLimitedParser(int32_t maxDepth, QMXercesHeldParagraphs* held) : fMaxDepth(maxDepth), fParagraphs(held) {
        setLoadExternalDTD(false);
        setDisableDefaultEntityResolution(true);
        setCreateEntityReferenceNodes(true);
    }

    void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override {
        Refuse("a document type declaration (DOCTYPE) is not allowed in a document file");
    }

    void startElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t count,
                      const bool isEmpty, const bool isRoot) override {
        if (fDepth + 1 > fMaxDepth) Refuse("elements are nested deeper than " + std::to_string(fMaxDepth) + " levels");
        if (count > kMostAttributes)
            Refuse("an element has " + std::to_string(count) + " attributes, more than the " +
                   std::to_string(kMostAttributes) + " a document's element may have");
        ++fDepth;
        fHeldBlanks.clear();
        fInText = false;
        fAfterElementEnd = false;
        if (fParagraphDepth > 0 || BeginsHeldParagraph(decl.getFullName())) {
            ++fParagraphDepth;
            fParagraphs->BeginElement(decl.getFullName(), attributes, count);
            if (isEmpty) endElement(decl, urlId, isRoot, prefix);
            return;
        }
        // An empty element is ended too: the base class calls endElement
        // for it from here.
        XercesDOMParser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
    }

    void endElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override {
        --fDepth;
        if (fAfterElementEnd) fHeldBlanks.clear();
        PassHeldBlanks();
        fInText = false;
        if (fParagraphDepth > 0) {
            --fParagraphDepth;
            fParagraphs->EndElement();
        } else {
            XercesDOMParser::endElement(decl, urlId, isRoot, prefix);
        }
        fAfterElementEnd = true;
    }

    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override {
        // The library may hand one stretch of text over in pieces: blanks
        // after text in the same stretch are text.
        if (!cdataSection && !fInText && IsBlank(chars, length)) {
            fHeldBlanks.append(chars, length);
            return;
        }
        PassHeldBlanks();
        fInText = true;
        fAfterElementEnd = false;
        PassCharacters(chars, length, cdataSection);
    }

    void docComment(const XMLCh* const comment) override {
        PassHeldBlanks();
        fInText = false;
        fAfterElementEnd = false;
        if (fParagraphDepth > 0) fParagraphs->AddComment(comment);
        else XercesDOMParser::docComment(comment);
    }

    void docPI(const XMLCh* const target, const XMLCh* const data) override {
        PassHeldBlanks();
        fInText = false;
        fAfterElementEnd = false;
        if (fParagraphDepth > 0) fParagraphs->AddInstruction(target, data);
        else XercesDOMParser::docPI(target, data);
    }

private:
    [[noreturn]] void Refuse(std::string why) {
        const xercesc::Locator* where = getScanner()->getLocator();
        throw Refused{std::move(why), where ? int64_t(where->getLineNumber()) : 0,
                      where ? int64_t(where->getColumnNumber()) : 0};
    }

    // A "Paragraph" whose parent is the root's "Content" (fDepth counts
    // it already). Consecutive ones, with nothing but indentation between
    // them, share one mark in the tree.
    bool BeginsHeldParagraph(const XMLCh* name) {
        using xercesc::XMLString;
        if (!fParagraphs || fDepth != 3 || !XMLString::equals(name, QMXercesHeldParagraphs::kParagraph)) return false;
        if (!fCurrentParent || !XMLString::equals(fCurrentParent->getNodeName(), QMXercesHeldParagraphs::kContent))
            return false;
        if (fCurrentNode && fCurrentNode == fParagraphs->GetLastMark()) return true;
        xercesc::DOMNode* mark = getDocument()->createComment(u"");
        fCurrentParent->appendChild(mark);
        fCurrentNode = mark;
        fParagraphs->BeginRun(mark);
        return true;
    }

    void PassCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
        if (fParagraphDepth > 0) fParagraphs->AddText(chars, length, cdataSection);
        else XercesDOMParser::docCharacters(chars, length, cdataSection);
    }

    void PassHeldBlanks() {
        if (fHeldBlanks.empty()) return;
        PassCharacters(fHeldBlanks.data(), fHeldBlanks.size(), false);
        fHeldBlanks.clear();
        fAfterElementEnd = false;
    }

    int32_t fMaxDepth;
    int32_t fDepth = 0;
    QMXercesHeldParagraphs* fParagraphs;  // null: every node goes into the tree
    int32_t fParagraphDepth = 0;          // elements open inside a held paragraph
    std::u16string fHeldBlanks;           // blank data not yet known to be text
    bool fInText = false;                 // text already passed since the last markup
    bool fAfterElementEnd = false;        // nothing but held blanks since an element ended
};

QMXMLParseError FatalError(std::string message, int64_t line = 0, int64_t column = 0) {
    return QMXMLParseError{"Fatal Error", std::move(message), line, column};
}

}  // namespace

QMXercesParseResult QMXercesParse(const char* bytes, size_t length, int32_t maxDepth, bool holdParagraphs) {
    QMXercesParseResult result;
    auto held = holdParagraphs ? std::make_unique<QMXercesHeldParagraphs>(length) : nullptr;
    DepthLimitedParser parser(maxDepth, held.get());
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationSchemaFullChecking(false);
    QMXercesXMLErrorHandlers::QMXMLParseErrorHandler handler;
    parser.setErrorHandler(&handler);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), length, kSystemId, false);
    // The scanner reads the caller's bytes where they are (they outlive
    // the parse) instead of a copy of the whole file.
    source.setCopyBufToStream(false);
    try {
        parser.parse(source);
    } catch (const Refused& refused) {
        result.error = QMXMLParseError{QMXMLParseError::kRefused, refused.why, refused.line, refused.column};
        return result;
    } catch (const xercesc::XMLException& exception) {
        result.error = FatalError(QMFromXMLMessage(exception.getMessage()), int64_t(exception.getSrcLine()));
        return result;
    } catch (const xercesc::OutOfMemoryException&) {
        result.error = FatalError("out of memory");
        return result;
    } catch (const std::bad_alloc&) {
        result.error = FatalError("out of memory");
        return result;
    } catch (const xercesc::DOMException& exception) {
        result.error = FatalError(QMFromXMLMessage(exception.getMessage()));
        return result;
    }
    if (parser.getErrorCount() != 0 || handler.GetFirstError().kind == "Fatal Error") {
        result.error = handler.GetFirstError();
        if (!result.error.IsSet()) result.error = FatalError("the document is not well-formed");
        return result;
    }
    result.document = parser.adoptDocument();
    if (!result.document || !result.document->getDocumentElement()) {
        if (result.document) result.document->release();
        result.document = nullptr;
        result.error = FatalError("the document has no root element");
        return result;
    }
    result.held = std::move(held);
    return result;
}

bool QMXercesValidate(const char* bytes, size_t length, const std::string& schemaLocation, int32_t maxDepth) {
    DepthLimitedParser parser(maxDepth, nullptr);
    QMXercesXMLErrorHandlers::QMXMLLoggingErrorHandler handler;
    parser.setErrorHandler(&handler);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    // Only the caller's schema: hints inside the document load nothing.
    parser.setLoadSchema(false);
    parser.useCachedGrammarInParse(true);
    const std::u16string location = QMToXMLString(schemaLocation);
    try {
        const xercesc::LocalFileInputSource schema(location.c_str());
        if (!parser.loadGrammar(schema, xercesc::Grammar::SchemaGrammarType, true)) return false;
        if (handler.HasReported()) return false;
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), length, kSystemId, false);
        source.setCopyBufToStream(false);
        parser.parse(source);
    } catch (const Refused&) {
        return false;
    } catch (const xercesc::XMLException&) {
        return false;
    } catch (const xercesc::OutOfMemoryException&) {
        return false;
    } catch (const xercesc::DOMException&) {
        return false;
    }
    return !handler.HasReported() && parser.getErrorCount() == 0;
}
