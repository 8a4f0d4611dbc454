#include "QMXercesDocumentWriter.h"

#include <string_view>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

using xercesc::DOMNode;

// Deeper documents go to the library, which handles them as before (a
// parsed document is never this deep).
constexpr unsigned kMaxLevel = 512;

enum class Escapes { kNone, kText, kAttribute };

bool IsEmpty(const XMLCh* text) { return !text || !*text; }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The library's test of a text node that pretty printing treats as
// indentation: blanks, tabs and line ends only (an empty text is one).
bool IsAllSpaces(const XMLCh* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (text[i] != u' ' && text[i] != u'\t' && text[i] != u'\n' && text[i] != u'\r') return false;
    return true;
}

// The characters after the last line end of a text, the line end
// included; 0 when it has none.
unsigned TrailAfterLastLineEnd(const XMLCh* text, size_t length) {
    for (const char16_t end : {u'\n', u'\r'})
        for (size_t i = length; i-- > 0;)
            if (text[i] == end) return unsigned(length - i);
    return 0;
}

// The serialiser's state, kept as the library keeps it: the lines begun,
// and whether the last text written was indentation with a line end in
// it (the next element then starts on that line, indented less by the
// blanks after it).
class DocumentWriter {
public:
    explicit DocumentWriter(std::string& out) : fOut(out) {}

    bool WriteDocument(const xercesc::DOMDocument& document) {
        const XMLCh* version = document.getXmlVersion();
        if (!IsEmpty(version) && !xercesc::XMLString::equals(version, u"1.0")) return false;
        fOut += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"";
        fOut += document.getXmlStandalone() ? "yes" : "no";
        fOut += "\" ?>";
        for (const DOMNode* child = document.getFirstChild(); child; child = child->getNextSibling())
            if (child->getNodeType() != DOMNode::ELEMENT_NODE || !WriteElement(child, 0)) return false;
        NewLine();
        return true;
    }

private:
    bool WriteNode(const DOMNode* node, unsigned level) {
        switch (node->getNodeType()) {
            case DOMNode::ELEMENT_NODE: return WriteElement(node, level);
            case DOMNode::TEXT_NODE: return WriteText(node);
            default: return false;
        }
    }

    bool WriteElement(const DOMNode* element, unsigned level) {
        if (level > kMaxLevel || !IsEmpty(element->getNamespaceURI())) return false;
        if (!fLineFeedInText) {
            // The root's children are set apart by a blank line.
            if (level == 1) NewLine();
            NewLine();
        } else {
            fLineFeedInText = false;
        }
        Indent(level);
        const unsigned startLine = fLine;
        const XMLCh* name = element->getNodeName();
        fOut.push_back('<');
        WriteChars(name, xercesc::XMLString::stringLen(name), Escapes::kNone);
        if (!WriteAttributes(*element->getAttributes())) return false;
        const DOMNode* child = element->getFirstChild();
        if (!child) {
            fOut += "/>";
            return true;
        }
        fOut.push_back('>');
        for (; child; child = child->getNextSibling())
            if (!WriteNode(child, level + 1)) return false;
        // An element that holds only text closes on its own line.
        if (startLine != fLine) {
            if (!fLineFeedInText)
                NewLine();
            else
                fLineFeedInText = false;
            if (level == 0) NewLine();
            Indent(level);
        }
        fOut += "</";
        WriteChars(name, xercesc::XMLString::stringLen(name), Escapes::kNone);
        fOut.push_back('>');
        return true;
    }

    bool WriteAttributes(const xercesc::DOMNamedNodeMap& attributes) {
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes.item(i));
            if (!attribute->getSpecified() || !IsEmpty(attribute->getNamespaceURI())) return false;
            const XMLCh* name = attribute->getNodeName();
            const XMLCh* value = attribute->getNodeValue();
            fOut.push_back(' ');
            WriteChars(name, xercesc::XMLString::stringLen(name), Escapes::kNone);
            fOut += "=\"";
            if (value && !WriteChars(value, xercesc::XMLString::stringLen(value), Escapes::kAttribute)) return false;
            fOut.push_back('"');
        }
        return true;
    }

    bool WriteText(const DOMNode* text) {
        const XMLCh* value = text->getNodeValue();
        const size_t length = xercesc::XMLString::stringLen(value);
        fLineFeedInText = false;
        fLastWhiteSpaceInText = 0;
        if (IsAllSpaces(value, length)) {
            fLastWhiteSpaceInText = TrailAfterLastLineEnd(value, length);
            fLineFeedInText = fLastWhiteSpaceInText > 0;
        }
        return WriteChars(value, length, Escapes::kText);
    }

    void NewLine() {
        ++fLine;
        fOut.push_back('\n');
    }

    // Two blanks a level, less the levels the indentation text already
    // wrote.
    void Indent(unsigned level) {
        if (fLastWhiteSpaceInText) {
            const unsigned written = fLastWhiteSpaceInText / 2;
            fLastWhiteSpaceInText = 0;
            level = written < level ? level - written : 0;
        }
        fOut.append(2 * size_t(level), ' ');
    }

    // UTF-16 into UTF-8 with the escapes of text or of attribute values;
    // false at a character XML 1.0 does not allow or a lone surrogate.
    // Runs of ASCII that need no escape (most of any document) are copied
    // across at once.
    bool WriteChars(const XMLCh* chars, size_t length, Escapes escapes) {
        for (size_t i = 0; i < length;) {
            size_t plain = i;
            while (plain < length && IsPlain(chars[plain], escapes)) ++plain;
            if (plain > i) {
                const size_t at = fOut.size();
                fOut.resize(at + (plain - i));
                for (char* to = fOut.data() + at; i < plain; ++i) *to++ = char(chars[i]);
                continue;
            }
            if (!WriteOther(chars, length, i, escapes)) return false;
            ++i;
        }
        return true;
    }

    // An ASCII character written as it is.
    static bool IsPlain(char16_t unit, Escapes escapes) {
        if (unit >= 0x80) return false;
        if (escapes == Escapes::kNone) return true;
        if (unit < 0x20 || unit == u'&' || unit == u'<') return false;
        return escapes == Escapes::kText ? unit != u'>' : unit != u'"';
    }

    // One character that is not plain (a pair counts as one: `i` then
    // stands on its second unit).
    bool WriteOther(const XMLCh* chars, size_t length, size_t& i, Escapes escapes) {
        const char16_t unit = chars[i];
        if (unit >= 0x80) return WriteNonASCII(chars, length, i);
        const bool inAttribute = escapes == Escapes::kAttribute;
        switch (unit) {
            case u'&': fOut += "&amp;"; return true;
            case u'<': fOut += "&lt;"; return true;
            case u'>': fOut += "&gt;"; return true;
            case u'"': fOut += "&quot;"; return true;
            case u'\r': fOut += "&#xD;"; return true;
            case u'\n': fOut += inAttribute ? "&#xA;" : "\n"; return true;
            case u'\t': fOut += inAttribute ? "&#x9;" : "\t"; return true;
            default: return false;
        }
    }

    // The character at `i` (a pair takes the next unit too).
    bool WriteNonASCII(const XMLCh* chars, size_t length, size_t& i) {
        const char16_t unit = chars[i];
        if (IsHighSurrogate(unit)) {
            if (i + 1 >= length || !IsLowSurrogate(chars[i + 1])) return false;
            const char32_t point = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(chars[++i]) - 0xDC00);
            fOut.push_back(char(0xF0 | (point >> 18)));
            fOut.push_back(char(0x80 | ((point >> 12) & 0x3F)));
            fOut.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            fOut.push_back(char(0x80 | (point & 0x3F)));
            return true;
        }
        if (IsLowSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF) return false;
        if (unit < 0x800) {
            fOut.push_back(char(0xC0 | (unit >> 6)));
        } else {
            fOut.push_back(char(0xE0 | (unit >> 12)));
            fOut.push_back(char(0x80 | ((unit >> 6) & 0x3F)));
        }
        fOut.push_back(char(0x80 | (unit & 0x3F)));
        return true;
    }

    std::string& fOut;
    unsigned fLine = 0;
    bool fLineFeedInText = false;
    unsigned fLastWhiteSpaceInText = 0;
};

}  // namespace

bool QMWriteXercesDocument(const xercesc::DOMDocument& document, std::string& out) {
    return DocumentWriter(out).WriteDocument(document);
}
