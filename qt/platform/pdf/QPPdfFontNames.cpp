#include "QPPdfFontNames.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr char kEmptyBaseFont[] = "/BaseFont /\n";
constexpr char kFontName[] = "/FontName /";
// The subset tag Qt puts before the name: six capitals and "+".
constexpr int kTagLength = 7;
constexpr quint16 kFamilyID = 1;
constexpr quint16 kPostScriptID = 6;

// ---- the font program's name table ----

quint16 U16(const QByteArray& data, qsizetype at) {
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 U32(const QByteArray& data, qsizetype at) {
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

// A name of the table (an sfnt "name" table), in ASCII: Windows records
// (UTF-16) first, then Macintosh Roman ones; empty when there is none.
std::string NameFromTable(const QByteArray& table, quint16 nameID) {
    const quint16 count = U16(table, 2);
    const quint16 strings = U16(table, 4);
    std::string mac;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (record + 12 > table.size()) break;
        const quint16 platform = U16(table, record);
        const quint16 id = U16(table, record + 6);
        const quint16 length = U16(table, record + 8);
        const qsizetype at = qsizetype(strings) + U16(table, record + 10);
        if (id != nameID || at + length > table.size()) continue;
        if (platform == 3) {
            std::string out;
            for (qsizetype c = 0; c + 1 < length; c += 2) {
                const quint16 unit = U16(table, at + c);
                if (unit < 0x80) out += char(unit);
            }
            if (!out.empty()) return out;
        } else if (platform == 1 && mac.empty()) {
            mac.assign(table.constData() + at, size_t(length));
        }
    }
    return mac;
}

// The "name" table of an sfnt font program.
QByteArray NameTableOf(const QByteArray& font) {
    const quint16 tables = U16(font, 4);
    for (quint16 i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + qsizetype(i) * 16;
        if (entry + 16 > font.size()) break;
        if (font.mid(entry, 4) != "name") continue;
        const quint32 offset = U32(font, entry + 8);
        const quint32 length = U32(font, entry + 12);
        if (qsizetype(offset) + qsizetype(length) > font.size()) return {};
        return font.mid(offset, length);
    }
    return {};
}

// The PostScript name of the face the program draws for a family, as the
// face itself gives it; the family's name where the face gives none.
std::string PostScriptNameOfFamily(const std::string& family) {
    std::string name;
    const QRawFont raw = QRawFont::fromFont(QFont(QString::fromStdString(family)));
    if (raw.isValid()) name = NameFromTable(raw.fontTable("name"), kPostScriptID);
    std::string cleaned = QPPostScriptName(name);
    return cleaned.empty() ? QPPostScriptName(family) : cleaned;
}

// ---- the objects of the tail ----

// The start of every object header ("N 0 obj" and a line end) in the text
// that begins a line, and its number: found by looking for the fixed part
// and reading the number back from it (a regular expression over a whole
// file took longer than writing it).
template <class Visit>
void ForEachObjectHeader(const QByteArray& text, Visit visit) {
    static constexpr char kTail[] = " 0 obj\n";
    const char* data = text.constData();
    for (qsizetype at = text.indexOf(kTail); at >= 0; at = text.indexOf(kTail, at + 1)) {
        qsizetype digits = at;
        while (digits > 0 && data[digits - 1] >= '0' && data[digits - 1] <= '9') --digits;
        if (digits == at || at - digits > 9) continue;
        if (digits != 0 && data[digits - 1] != '\n') continue;
        if (!visit(digits, text.mid(digits, at - digits).toInt())) return;
    }
}

struct PdfObject {
    int number = 0;
    qsizetype start = 0;  // where "N 0 obj" begins, in the tail
    qsizetype end = 0;    // where the next object begins
};

std::vector<PdfObject> ObjectsOf(const QByteArray& tail) {
    std::vector<PdfObject> objects;
    ForEachObjectHeader(tail, [&objects](qsizetype at, int number) {
        objects.push_back({number, at, 0});
        return true;
    });
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i].end = i + 1 < objects.size() ? objects[i + 1].start : tail.size();
    return objects;
}

// The object's dictionary: its text up to its stream or its end.
QByteArray DictionaryOf(const QByteArray& tail, const PdfObject& object) {
    QByteArray body = tail.mid(object.start, object.end - object.start);
    const qsizetype stream = body.indexOf("\nstream\n");
    return stream < 0 ? body : body.left(stream);
}

// The digits at `at` of the text as a number, and where they end; none
// where no digit stands there.
std::optional<std::pair<qint64, qsizetype>> NumberAt(const QByteArray& text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && end - at < 18 && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at) return std::nullopt;
    return std::make_pair(text.mid(at, end - at).toLongLong(), end);
}

// The number of the object a key refers to ("/Key N 0 R" or "/Key [N 0 R]").
std::optional<int> ReferenceOf(const QByteArray& dictionary, const char* key) {
    const QByteArray prefix = QByteArray(key) + ' ';
    for (qsizetype at = dictionary.indexOf(prefix); at >= 0; at = dictionary.indexOf(prefix, at + 1)) {
        qsizetype number = at + prefix.size();
        if (number < dictionary.size() && dictionary[number] == '[') ++number;
        const auto found = NumberAt(dictionary, number);
        if (found && dictionary.mid(found->second, 4) == " 0 R") return int(found->first);
    }
    return std::nullopt;
}

// The decoded font program of a FontFile2 stream object.
QByteArray FontProgramOf(const QByteArray& tail, const PdfObject& object) {
    const QByteArray body = tail.mid(object.start, object.end - object.start);
    const qsizetype open = body.indexOf("\nstream\n");
    const qsizetype close = body.lastIndexOf("\nendstream");
    if (open < 0 || close < open) return {};
    QByteArray data = body.mid(open + 8, close - open - 8);
    if (!body.left(open).contains("/FlateDecode")) return data;
    // Qt's inflater takes the size it expects first; the program's own
    // length is that size, and a wrong one only makes it grow its buffer.
    static constexpr char kLength1[] = "/Length1 ";
    const QByteArray dictionary = body.left(open);
    quint32 expected = 0;
    for (qsizetype at = dictionary.indexOf(kLength1); at >= 0; at = dictionary.indexOf(kLength1, at + 1))
        if (const auto found = NumberAt(dictionary, at + qsizetype(sizeof kLength1 - 1))) {
            expected = quint32(found->first);
            break;
        }
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(expected, framed.data());
    return qUncompress(framed + data);
}

struct Insertion {
    qsizetype at;
    QByteArray text;
};

// The font's name for every font descriptor of the tail without one.
std::map<int, std::string> NamesOfDescriptors(const QByteArray& tail, const std::vector<PdfObject>& objects,
                                              const std::map<int, const PdfObject*>& byNumber,
                                              std::vector<Insertion>& insertions) {
    std::map<int, std::string> names;
    for (const PdfObject& object : objects) {
        const QByteArray dictionary = DictionaryOf(tail, object);
        const qsizetype key = dictionary.indexOf(kFontName);
        if (key < 0) continue;
        const qsizetype tagEnd = key + qsizetype(sizeof kFontName - 1) + kTagLength;
        if (tagEnd >= dictionary.size() || dictionary[tagEnd - 1] != '+' || dictionary[tagEnd] != '\n') continue;
        const std::optional<int> program = ReferenceOf(dictionary, "/FontFile2");
        if (!program || !byNumber.count(*program)) continue;
        const std::string family = NameFromTable(NameTableOf(FontProgramOf(tail, *byNumber.at(*program))), kFamilyID);
        if (family.empty()) continue;
        const std::string name = PostScriptNameOfFamily(family);
        if (name.empty()) continue;
        names[object.number] = name;
        insertions.push_back({object.start + tagEnd, QByteArray::fromStdString(name)});
    }
    return names;
}

// Names the fonts and descendant fonts that have none after their
// descriptors'.
void NameFonts(const QByteArray& tail, const std::vector<PdfObject>& objects, std::map<int, std::string>& names,
               std::vector<Insertion>& insertions) {
    std::map<int, std::string> descendants;
    const auto empty = [&tail](const PdfObject& object) {
        return DictionaryOf(tail, object).indexOf(kEmptyBaseFont);
    };
    // Descendants (with descriptors) first, then the fonts that hold them.
    for (const char* key : {"/FontDescriptor", "/DescendantFonts"}) {
        const std::map<int, std::string>& from = key[1] == 'F' ? names : descendants;
        for (const PdfObject& object : objects) {
            const qsizetype at = empty(object);
            if (at < 0) continue;
            const std::optional<int> reference = ReferenceOf(DictionaryOf(tail, object), key);
            if (!reference || !from.count(*reference)) continue;
            const std::string& name = from.at(*reference);
            if (key[1] == 'F') descendants[object.number] = name;
            insertions.push_back({object.start + at + qsizetype(sizeof kEmptyBaseFont) - 2, QByteArray::fromStdString(name)});
        }
    }
}

// How far the insertions before `at` move it.
qint64 ShiftAt(const std::vector<Insertion>& insertions, qsizetype at) {
    qint64 shift = 0;
    for (const Insertion& insertion : insertions)
        if (insertion.at < at) shift += insertion.text.size();
    return shift;
}

// The cross reference table and "startxref" of the patched tail: every
// offset in the tail moved past what was inserted before it.
bool PlaceAnew(QByteArray& patched, const std::vector<Insertion>& insertions, qint64 tailOffset) {
    const qsizetype xref = patched.lastIndexOf("\nxref\n");
    if (xref < 0) return false;
    qsizetype line = xref + 6;
    const qsizetype sectionEnd = patched.indexOf('\n', line);
    if (sectionEnd < 0) return false;
    const QList<QByteArray> section = patched.mid(line, sectionEnd - line).split(' ');
    if (section.size() != 2) return false;
    bool ok = false;
    const int count = section[1].toInt(&ok);
    if (!ok || count < 0) return false;
    line = sectionEnd + 1;
    const auto shifted = [&](qint64 offset) {
        return offset < tailOffset ? offset : offset + ShiftAt(insertions, qsizetype(offset - tailOffset));
    };
    for (int i = 0; i < count; ++i, line += 20) {
        if (line + 20 > patched.size() || patched[line + 17] != 'n') continue;
        const qint64 offset = patched.mid(line, 10).toLongLong(&ok);
        if (!ok) return false;
        patched.replace(line, 10, QByteArray::number(shifted(offset)).rightJustified(10, '0'));
    }
    const qsizetype start = patched.lastIndexOf("startxref\n");
    if (start < 0) return false;
    const qsizetype numberAt = start + 10;
    const qsizetype numberEnd = patched.indexOf('\n', numberAt);
    if (numberEnd < 0) return false;
    const qint64 old = patched.mid(numberAt, numberEnd - numberAt).trimmed().toLongLong(&ok);
    if (!ok) return false;
    patched.replace(numberAt, numberEnd - numberAt, QByteArray::number(shifted(old)) + ' ');
    return true;
}

// Where the first object that may change begins: the start of the object
// holding the first empty name, found by reading the file a chunk at a
// time (the whole file is never held). -1 when no font lacks a name.
qint64 FirstUnnamedObject(QFile& file) {
    qint64 objectStart = -1, found = -1;
    QByteArray carried;
    qint64 carriedAt = 0;
    file.seek(0);
    while (!file.atEnd() && found < 0) {
        const qint64 at = file.pos();
        const QByteArray chunk = carried + file.read(kChunk);
        const qint64 base = carried.isEmpty() ? at : carriedAt;
        qsizetype marker = chunk.indexOf(kEmptyBaseFont);
        for (qsizetype name = chunk.indexOf(kFontName); name >= 0; name = chunk.indexOf(kFontName, name + 1)) {
            const qsizetype tagEnd = name + qsizetype(sizeof kFontName - 1) + kTagLength;
            if (tagEnd < chunk.size() && chunk[tagEnd - 1] == '+' && chunk[tagEnd] == '\n') {
                marker = marker < 0 ? name : std::min(marker, name);
                break;
            }
        }
        // A file begins with "%PDF", never with an object: a header at the
        // chunk's start is one cut by the chunk before, found then.
        ForEachObjectHeader(chunk, [&](qsizetype start, int) {
            if (start == 0) return true;
            if (marker >= 0 && start > marker) return false;
            objectStart = base + start;
            return true;
        });
        if (marker >= 0) found = objectStart;
        // A marker or a header cut by the chunk's end is found whole next time.
        carried = chunk.right(64);
        carriedAt = base + chunk.size() - carried.size();
    }
    return found;
}

}  // namespace

std::string QPPostScriptName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos) continue;
        out += c;
    }
    return out;
}

QByteArray QPNamedFontsTail(const QByteArray& tail, qint64 tailOffset) {
    const std::vector<PdfObject> objects = ObjectsOf(tail);
    std::map<int, const PdfObject*> byNumber;
    for (const PdfObject& object : objects) byNumber[object.number] = &object;
    std::vector<Insertion> insertions;
    std::map<int, std::string> names = NamesOfDescriptors(tail, objects, byNumber, insertions);
    if (names.empty()) return {};
    NameFonts(tail, objects, names, insertions);
    std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
    QByteArray patched = tail;
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it) patched.insert(it->at, it->text);
    if (!PlaceAnew(patched, insertions, tailOffset)) return {};
    return patched;
}

bool QPNameEmbeddedFonts(const std::string& path, std::string* error) {
    const QString name = QString::fromStdString(path);
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = in.errorString().toStdString();
        return false;
    }
    const qint64 first = FirstUnnamedObject(in);
    if (first < 0) return true;
    in.seek(first);
    const QByteArray patched = QPNamedFontsTail(in.read(in.size() - first), first);
    if (patched.isEmpty()) return true;
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString().toStdString();
        return false;
    }
    in.seek(0);
    for (qint64 left = first; left > 0;) {
        const QByteArray chunk = in.read(std::min(left, kChunk));
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) break;
        left -= chunk.size();
    }
    const bool written = out.write(patched) == patched.size() && out.pos() == first + patched.size() && out.commit();
    if (!written && error) *error = out.errorString().toStdString();
    return written;
}
