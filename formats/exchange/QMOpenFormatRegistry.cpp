/*
 * Picks a reader by trying the RTF signature, the program's XML and the binary rich text header in
 * that order, and turns to the extension only when none of them matches. ReadHead supplies the
 * bytes, which may stop in the middle of a tag or record, so the tests work on a possibly
 * incomplete beginning. Failures are not reported from here: they become an empty head or a test
 * that does not match.
 */
#include "QMOpenFormatRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <fstream>
#include <optional>
#include <utility>

#include "QMDataStream.h"
#include "QMMemObject.h"
#include "QMRTDocument.h"
#include "QMRTFSignature.h"

namespace {

constexpr std::string_view kXMLRoot = "<Quillmate";

bool IsXMLSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past what may stand before an XML document's first element: a UTF-8 byte
// order mark, white space, the XML declaration and other processing
// instructions, comments and a document type declaration. npos when the
// head ends inside one of them.
size_t FirstElement(std::string_view head) {
    size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Each pass skips white space and one construct. With <?xml version="1.0"?>, a line feed and
    // the root, the close is found at 19, at becomes 21, and the next pass returns 22.
    for (;;) {
        while (at < head.size() && IsXMLSpace(head[at])) ++at;
        // At the end of the head, rest is empty and matches nothing, so head.size() is returned,
        // which is still a valid start for substr.
        const std::string_view rest = head.substr(at);
        std::string_view close;
        // The comment test must stand before the plain "<!" test, or a '>' inside a comment would
        // end it early.
        if (rest.starts_with("<?")) close = "?>";
        else if (rest.starts_with("<!--")) close = "-->";
        else if (rest.starts_with("<!")) close = ">";
        else return at;
        const size_t end = head.find(close, at + 2);
        if (end == std::string_view::npos) return std::string_view::npos;
        at = end + close.size();
    }
}

// For the program's XML, whether its root names the type "Text".
std::optional<bool> ProgramXMLIsText(std::string_view head) {
    const size_t root = FirstElement(head);
    // An empty optional means that this is not the program's XML, which differs from false, the
    // program's XML with another root type.
    if (root == std::string_view::npos || !head.substr(root).starts_with(kXMLRoot)) return std::nullopt;
    const size_t after = root + kXMLRoot.size();
    // The name has to end here, so a longer element name that merely begins with the same letters
    // is refused. A head that stops right after the name is accepted.
    if (after < head.size() && !IsXMLSpace(head[after]) && head[after] != '>' && head[after] != '/')
        return std::nullopt;
    const size_t end = head.find('>', after);
    // Only the root's own attributes are searched; a tag cut off by the end of the head is
    // searched as far as it goes.
    const std::string_view tag = head.substr(after, end == std::string_view::npos ? std::string_view::npos : end - after);
    return tag.find("DocumentType=\"Text\"") != std::string_view::npos ||
           tag.find("DocumentType='Text'") != std::string_view::npos;
}

// A data stream (the binary forms) whose first record is a rich text's
// header.
bool HoldsBinaryRichText(std::string_view head) {
    // Foreign bytes or a record cut short can make the reading throw; that counts as no match, so
    // the extension still gets its turn.
    try {
        QMMemObject block(static_cast<int32_t>(head.size()), 256);
        block.Write(head.data(), static_cast<int32_t>(head.size()));
        block.SetPosition(0);
        QMIDataStream in(block);
        return QMRTDocument::CanOpenAsText(in);
    } catch (const std::exception&) {
        return false;
    }
}

// From the last dot of the file's name on ("" when the name has none).
std::string LowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot in a directory name does not count: "/a.b/notes" has its dot at 2 and its last slash
    // at 4, giving "".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    // The unsigned char parameter keeps bytes above 0x7F from reaching tolower as negative values,
    // which it does not allow.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Entries need the dot and lower case, because they are compared exactly with what LowerExtension
// returns. The array's size must grow with a new entry.
constexpr std::array<std::pair<std::string_view, QMOpenReader>, 7> kExtensions{{
    {".txt", QMOpenReader::kPlainText},
    {".rtf", QMOpenReader::kRTF},
    {".fcf", QMOpenReader::kFileConverter},
    {".qmx", QMOpenReader::kScript},
    {".qmxt", QMOpenReader::kScript},
    {".qmr", QMOpenReader::kScript},
    {".qmt", QMOpenReader::kScript},
}};

}  // namespace

namespace QMOpenFormatRegistry {

std::string ReadHead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(kSignatureBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the zero padding off: a file of 100 bytes gives a head of 100, not 4096.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

QMOpenReader ReaderBySignature(std::string_view head) {
    if (HasRTFSignature(head)) return QMOpenReader::kRTF;
    // Tests whether the optional holds an answer, not the answer itself, so a held false leads to
    // kScript.
    if (const std::optional<bool> text = ProgramXMLIsText(head))
        return *text ? QMOpenReader::kRichText : QMOpenReader::kScript;
    if (HoldsBinaryRichText(head)) return QMOpenReader::kRichText;
    return QMOpenReader::kNone;
}

QMOpenReader ReaderByExtension(const std::string& path) {
    const std::string extension = LowerExtension(path);
    for (const auto& [name, reader] : kExtensions)
        if (extension == name) return reader;
    return QMOpenReader::kNone;
}

QMOpenReader FindReader(const std::string& path, std::string_view head) {
    // The content outranks the name: a file called notes.txt that starts with the RTF signature
    // goes to kRTF.
    const QMOpenReader bySignature = ReaderBySignature(head);
    return bySignature != QMOpenReader::kNone ? bySignature : ReaderByExtension(path);
}

}  // namespace QMOpenFormatRegistry
