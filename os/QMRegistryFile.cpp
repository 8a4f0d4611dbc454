/*
 * Turns a tree of registry keys into UTF-8 text and back. Format walks the tree depth first,
 * giving a key a bracketed path and then one line per value. Parse reads line by line, keeps the
 * key of the last accepted header as the current one and has value lines read into it through a
 * LineReader. Text is converted between the program's code page and UTF-8 on the way. A damaged
 * line is counted and passed over, so it does not cost the rest of the file.
 */
#include "QMRegistryFile.h"

#include "QMCodePage.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

constexpr const char* kHeaderComment =
    "; Quillmate settings. The program rewrites this file whenever a setting\n"
    "; changes; edit it only while the program is not running.\n";

const char kHexDigits[] = "0123456789abcdef";

// Converts before escaping: the bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// none is mistaken for a quote, a backslash or a control character. Line feeds must be escaped
// because Parse cuts the text at them before it looks at quotes.
std::string Quote(std::string_view windows1252) {
    const std::string utf8 = QMCodePage::ToUTF8(windows1252);
    std::string out = "\"";
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20 || b == 0x7F) {
                // Byte 0x1B comes out as \x1b: the shift gives 1, the mask gives 11, which is the
                // digit b.
                out += "\\x";
                out += kHexDigits[b >> 4];
                out += kHexDigits[b & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// A key that holds nothing but subkeys gets no header, as their paths bring it back when read. One
// with neither values nor subkeys does get a header, or it would vanish from the file.
void FormatKey(const QMRegistryKey& key, const std::string& path, std::string& out) {
    if (!path.empty() && (!key.Values().empty() || key.Subkeys().empty())) {
        out += "\n[" + QMCodePage::ToUTF8(path) + "]\n";
        for (const auto& [name, value] : key.Values()) {
            out += Quote(name);
            switch (value.type) {
            case QMRegistryType::Integer:
                out += "=integer:" + std::to_string(value.integer);
                break;
            case QMRegistryType::String:
                out += "=string:" + Quote(value.bytes);
                break;
            case QMRegistryType::Binary:
                out += "=binary:";
                for (size_t i = 0; i < value.bytes.size(); ++i) {
                    const auto b = static_cast<unsigned char>(value.bytes[i]);
                    if (i) out += ' ';
                    out += kHexDigits[b >> 4];
                    out += kHexDigits[b & 15];
                }
                break;
            }
            out += '\n';
        }
    }
    for (const auto& sub : key.Subkeys())
        FormatKey(*sub, path.empty() ? sub->GetName() : path + '\\' + sub->GetName(), out);
}

// A cursor over one line of the file.
class LineReader {
public:
    explicit LineReader(std::string_view line) : fLine(line) {}

    void SkipBlanks() {
        while (fPos < fLine.size() && (fLine[fPos] == ' ' || fLine[fPos] == '\t')) ++fPos;
    }
    bool AtEnd() {
        SkipBlanks();
        return fPos == fLine.size();
    }
    bool Take(char c) {
        SkipBlanks();
        if (fPos < fLine.size() && fLine[fPos] == c) {
            ++fPos;
            return true;
        }
        return false;
    }
    // A word of letters, such as a type name.
    std::string_view Word() {
        SkipBlanks();
        const size_t start = fPos;
        while (fPos < fLine.size() && fLine[fPos] >= 'a' && fLine[fPos] <= 'z') ++fPos;
        return fLine.substr(start, fPos - start);
    }
    // A quoted text with escapes, given back in the program's code page.
    std::optional<std::string> Quoted();
    std::optional<int32_t> Integer();
    std::optional<std::string> HexBytes();

private:
    std::string_view fLine;
    size_t fPos = 0;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Collects UTF-8 and converts it only at the closing quote, when its characters are complete.
// After a failure the cursor stands somewhere inside the text, so the caller has to give up the
// line.
std::optional<std::string> LineReader::Quoted() {
    if (!Take('"')) return std::nullopt;
    std::string utf8;
    while (fPos < fLine.size()) {
        const char c = fLine[fPos++];
        if (c == '"') return QMCodePage::FromUTF8(utf8);
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (fPos >= fLine.size()) return std::nullopt;
        const char e = fLine[fPos++];
        switch (e) {
        case '\\': utf8 += '\\'; break;
        case '"': utf8 += '"'; break;
        case 'n': utf8 += '\n'; break;
        case 'r': utf8 += '\r'; break;
        case 't': utf8 += '\t'; break;
        case 'x': {
            // Only ASCII may be written this way; anything above is a
            // character and is written as itself in UTF-8.
            if (fPos + 2 > fLine.size()) return std::nullopt;
            const int high = HexValue(fLine[fPos]), low = HexValue(fLine[fPos + 1]);
            // The highest accepted form is \x7f; \x80 has a high digit of 8 and would put a stray
            // byte into the UTF-8 text.
            if (high < 0 || low < 0 || high > 7) return std::nullopt;
            utf8 += static_cast<char>(high * 16 + low);
            fPos += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote
}

// A number outside int32_t, such as 2147483648, is refused. Reading stops at the first character
// that is not part of the number: 12x answers 12, and the AtEnd check in ParseValueLine then
// rejects the line.
std::optional<int32_t> LineReader::Integer() {
    SkipBlanks();
    const char* first = fLine.data() + fPos;
    const char* last = fLine.data() + fLine.size();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) return std::nullopt;
    fPos += static_cast<size_t>(end - first);
    return value;
}

// Runs to the end of the line. Separators may stand between pairs but are not required, so "0aff"
// and "0a, ff" both give two bytes; nothing at all gives an empty value, and a lone digit refuses
// the whole list.
std::optional<std::string> LineReader::HexBytes() {
    std::string out;
    while (true) {
        SkipBlanks();
        if (fPos < fLine.size() && fLine[fPos] == ',') {
            ++fPos;
            continue;
        }
        if (fPos == fLine.size()) return out;
        if (fPos + 2 > fLine.size()) return std::nullopt;
        const int high = HexValue(fLine[fPos]), low = HexValue(fLine[fPos + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        fPos += 2;
    }
}

// Splits a header's path into names; nullopt when a name is not valid.
std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('\\', start);
        const std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        // A leading, trailing or doubled backslash yields an empty name, which is refused here.
        if (!QMRegistryFile::IsValidKeyName(name)) return std::nullopt;
        names.emplace_back(name);
        // Limits how deep a file can make the tree, and so how deep FormatKey recurses over a tree
        // that was read.
        if (names.size() > QMRegistryFile::kMaxKeyDepth) return std::nullopt;
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

// Parses one value line into the current key. False when malformed.
bool ParseValueLine(std::string_view line, QMRegistryKey& key) {
    LineReader reader(line);
    const auto name = reader.Quoted();
    if (!name || !reader.Take('=')) return false;
    const std::string_view type = reader.Word();
    if (!reader.Take(':')) return false;
    QMRegistryValue value;
    if (type == "integer") {
        const auto number = reader.Integer();
        if (!number) return false;
        value = QMRegistryValue::Integer(*number);
    } else if (type == "string") {
        auto text = reader.Quoted();
        if (!text) return false;
        value = QMRegistryValue::String(std::move(*text));
    } else if (type == "binary") {
        auto bytes = reader.HexBytes();
        if (!bytes) return false;
        value = QMRegistryValue::Binary(std::move(*bytes));
    } else {
        return false;
    }
    // The key is touched only once the whole line has been accepted, so a malformed line leaves it
    // as it was.
    if (!reader.AtEnd()) return false;
    key.SetValue(*name, std::move(value));
    return true;
}

}  // namespace

namespace QMRegistryFile {

// Headers carry names without escapes, so a backslash would split the path and a line feed would
// break the header. A closing bracket may stay: Parse looks for it only at the end of the line,
// and [a]b] gives the name a]b.
bool IsValidKeyName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

std::string Format(const QMRegistryKey& root) {
    std::string out = kHeaderComment;
    FormatKey(root, {}, out);
    return out;
}

ParseResult Parse(std::string_view text) {
    ParseResult result;
    QMRegistryKey* current = nullptr;
    bool skipSection = false;
    int lineNumber = 0;
    auto bad = [&] {
        // Counts every bad line, but only the first, met while the count is still 0, sets the line
        // number.
        if (result.badLines++ == 0) result.firstBadLine = lineNumber;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) ++lead;
        line.remove_prefix(lead);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            // The section counts as refused until its path has been accepted; otherwise values
            // below a damaged header would land in the section before it.
            current = nullptr;
            skipSection = true;
            if (line.size() < 3 || line.back() != ']') {
                bad();
                continue;
            }
            const auto names = SplitPath(QMCodePage::FromUTF8(line.substr(1, line.size() - 2)));
            if (!names) {
                bad();
                continue;
            }
            current = &result.root;
            for (const auto& name : *names) current = &current->MakeSubkey(name);
            skipSection = false;
            continue;
        }
        if (skipSection) {
            // The values of a section whose header was refused cannot be
            // placed; the header already counted as the damage.
            continue;
        }
        // Ahead of the first header there is no current key and no section being skipped, so a
        // value line there counts as bad.
        if (!current || !ParseValueLine(line, *current)) bad();
    }
    return result;
}

}  // namespace QMRegistryFile
