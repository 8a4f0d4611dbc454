/*
 * Reads a face's raw font tables once, keeps them with the name and metrics taken from them, and
 * later builds the compressed font file that goes into a PDF. QPPdfFontProgram::Of fills and
 * caches the program; GetWidth and the getters then answer from it. Compressed either rebuilds a
 * TrueType file through SubsetGlyphs and Sfnt, or hands out the one CFF file whose making
 * CompressAhead starts. Numbers in the tables are big-endian, and the small readers and writers at
 * the top do all that byte work.
 */
#include "QPPdfFontProgram.h"

#include <QThread>
#include <algorithm>
#include <map>
#include <system_error>

#include "QPPdfFontNames.h"

namespace {

// A read past the end gives 0 instead of failing, so the parsers below can ask a missing or
// cut-off table for a field and get a harmless count or offset.
quint16 U16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) return 0;
    return quint16((quint8(d[at]) << 8) | quint8(d[at + 1]));
}

qint16 S16(const QByteArray& d, qsizetype at) { return qint16(U16(d, at)); }

quint32 U32(const QByteArray& d, qsizetype at) { return (quint32(U16(d, at)) << 16) | U16(d, at + 2); }

void Put16(QByteArray& d, quint16 v) {
    d.append(char(v >> 8));
    d.append(char(v & 0xFF));
}

void Put32(QByteArray& d, quint32 v) {
    Put16(d, quint16(v >> 16));
    Put16(d, quint16(v & 0xFFFF));
}

void Set16(QByteArray& d, qsizetype at, quint16 v) {
    if (at + 2 > d.size()) return;
    d[at] = char(v >> 8);
    d[at + 1] = char(v & 0xFF);
}

// Sums the table as big-endian 32-bit words, wrapping on overflow, and takes bytes past the end as
// zero. The five bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001, the same as with the
// padding Sfnt writes after them.
quint32 Checksum(const QByteArray& d) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < d.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i) word = (word << 8) | (at + i < d.size() ? quint8(d[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// The PostScript name (name id 6) the face gives, Windows or Macintosh.
QByteArray PostScriptNameOf(const QByteArray& name) {
    // An empty table gives a count of 0 here and so an empty name, which sends Of to its fallback.
    const int count = U16(name, 2);
    const int strings = U16(name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = U16(name, record), id = U16(name, record + 6);
        const int length = U16(name, record + 8), offset = U16(name, record + 10);
        if (id != 6 || strings + offset + length > name.size()) continue;
        const QByteArray bytes = name.mid(strings + offset, length);
        if (platform == 1) return bytes;
        if (platform == 3 || platform == 0) {
            QByteArray ascii;
            // These platforms store two bytes a character, high byte first. Only characters with a
            // zero high byte are kept, so 00 41 becomes "A" and the rest are dropped.
            for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
                if (bytes[at] == 0) ascii.append(bytes[at + 1]);
            return ascii;
        }
    }
    return QByteArray();
}

// Tables a PDF reader may use: outlines, metrics, hinting.
const char* const kTables[] = {"CFF ", "OS/2", "cmap", "cvt ", "fpgm", "glyf", "head",
                               "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

}  // namespace

QByteArray QPPdfDeflate(const QByteArray& data, int level) {
    // qCompress puts the length before zlib's own stream.
    return qCompress(data, level).mid(4);
}

std::shared_ptr<const QPPdfFontProgram> QPPdfFontProgram::Of(const QRawFont& font) {
    // One program a face for the process: the tables, and a CFF face's
    // compressed file, are made once.
    static std::map<QString, std::shared_ptr<const QPPdfFontProgram>> programs;
    // The pixel size is not part of the key: all that is kept is in thousandths of an em or raw
    // tables, so one program serves every size of a face.
    const QString key = font.familyName() + QChar('|') + font.styleName() + QChar('|') +
                        QString::number(font.weight()) + QChar('|') + QString::number(int(font.style()));
    // A null entry counts as found too, so a face turned down once is not read again.
    if (const auto found = programs.find(key); found != programs.end()) return found->second;
    auto program = std::make_shared<QPPdfFontProgram>();
    for (const char* tag : kTables) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty()) program->fTables.emplace_back(QByteArray(tag), table);
    }
    const auto table = [&](const char* tag) {
        for (const auto& [t, data] : program->fTables)
            if (t == tag) return data;
        return QByteArray();
    };
    const QByteArray head = table("head"), hhea = table("hhea"), maxp = table("maxp");
    const bool trueType = !table("glyf").isEmpty() && !table("loca").isEmpty();
    // The least sizes cover the fixed fields read below, such as the long/short 'loca' flag at 50
    // in 'head' and the count of advances at 34 in 'hhea'.
    if ((!trueType && table("CFF ").isEmpty()) || head.size() < 54 || hhea.size() < 36 || maxp.size() < 6) {
        programs[key] = nullptr;
        return nullptr;
    }
    program->fOutlines = trueType ? QPPdfOutlines::kTrueType : QPPdfOutlines::kCFF;
    program->fGlyphCount = U16(maxp, 4);
    program->fFamily = font.familyName();
    QByteArray name = PostScriptNameOf(table("name"));
    // The name falls back twice: to family and style when the face gives none, then to a fixed
    // word when nothing is left after filtering, so the name is not empty.
    if (name.isEmpty()) name = (font.familyName() + "-" + font.styleName()).toLatin1();
    program->fPostScriptName = QByteArray::fromStdString(QPPostScriptName(name.toStdString()));
    if (program->fPostScriptName.isEmpty()) program->fPostScriptName = "Face";
    // At least 1, so that a zero in the table cannot divide by zero. With 2048 units to the em, an
    // ascent of 1024 becomes 500.
    const double em = std::max<int>(1, U16(head, 18));
    const double k = 1000.0 / em;
    QPPdfFaceMetrics& m = program->fMetrics;
    m.bbox[0] = S16(head, 36) * k;
    m.bbox[1] = S16(head, 38) * k;
    m.bbox[2] = S16(head, 40) * k;
    m.bbox[3] = S16(head, 42) * k;
    m.ascent = S16(hhea, 4) * k;
    m.descent = S16(hhea, 6) * k;
    const QByteArray os2 = table("OS/2");
    // The cap height is read only from version 2 of the table on, and only if the table is long
    // enough; otherwise the ascent stands in for it.
    m.capHeight = os2.size() >= 90 && U16(os2, 0) >= 2 ? S16(os2, 88) * k : m.ascent;
    const QByteArray post = table("post");
    if (post.size() >= 16) {
        // A signed 16.16 fixed-point number: 0xFFF40000 is -12 degrees. Without the signed cast a
        // slant to the right would come out as a huge positive angle.
        m.italicAngle = double(qint32(U32(post, 4))) / 65536.0;
        m.fixedPitch = U32(post, 12) != 0;
    }
    // 'hmtx': an advance and a side bearing for the first glyphs, the last
    // advance standing for the rest.
    const QByteArray hmtx = table("hmtx");
    const int metrics = U16(hhea, 34);
    // With a single advance, as a fixed-pitch face may have, each glyph reads entry 0. No
    // advances, or a cut-off table, leave the list short, and GetWidth answers -1 for what is
    // missing.
    for (int g = 0; g < program->fGlyphCount && metrics > 0; ++g) {
        const qsizetype at = qsizetype(std::min(g, metrics - 1)) * 4;
        if (at + 2 > hmtx.size()) break;
        program->fWidths.push_back(U16(hmtx, at) * k);
    }
    programs[key] = program;
    return program;
}

double QPPdfFontProgram::GetWidth(quint32 glyph) const {
    return glyph < fWidths.size() ? fWidths[glyph] : -1.0;
}

QByteArray QPPdfFontProgram::Sfnt(quint32 version, const std::vector<std::pair<QByteArray, QByteArray>>& tables) {
    auto sorted = tables;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int count = int(sorted.size());
    int power = 1, log = 0;
    // Finds the largest power of two not above the count, for the directory's search fields.
    // Eleven tables give power 8 and log 3, so 128, 3 and 176 - 128 = 48 are written.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    Put32(out, version);
    Put16(out, quint16(count));
    Put16(out, quint16(power * 16));
    Put16(out, quint16(log));
    Put16(out, quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(count);
    for (const auto& [tag, data] : sorted) {
        out.append(tag.left(4));
        Put32(out, Checksum(data));
        Put32(out, offset);
        Put32(out, quint32(data.size()));
        // Must round as the padding loop below does, or the later offsets point wrong. A table of
        // 5 bytes takes 8, while its entry still records 5.
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : sorted) {
        out.append(data);
        while (out.size() % 4 != 0) out.append('\0');
    }
    return out;
}

std::pair<QByteArray, QByteArray> QPPdfFontProgram::SubsetGlyphs(const QByteArray& glyf, const QByteArray& loca,
                                                                 bool longLoca, int glyphCount,
                                                                 std::set<quint32> keep) {
    // A short 'loca' holds half the offset, hence the doubling.
    const auto start = [&](quint32 g) -> qsizetype {
        return longLoca ? qsizetype(U32(loca, qsizetype(g) * 4)) : qsizetype(U16(loca, qsizetype(g) * 2)) * 2;
    };
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    const qsizetype need = (qsizetype(glyphCount) + 1) * (longLoca ? 4 : 2);
    if (loca.size() < need) return {};
    keep.insert(0);
    // A composite glyph draws others: they are kept with it.
    std::vector<quint32> todo(keep.begin(), keep.end());
    while (!todo.empty()) {
        const quint32 g = todo.back();
        todo.pop_back();
        if (g >= quint32(glyphCount)) continue;
        const qsizetype from = start(g), to = start(g + 1);
        // A negative contour count marks a composite glyph; simple glyphs, and ones too short for
        // the 10-byte header, have no parts to follow.
        if (to - from < 10 || to > glyf.size() || S16(glyf, from) >= 0) continue;
        qsizetype at = from + 10;
        for (;;) {
            if (at + 4 > to) break;
            const quint16 flags = U16(glyf, at);
            const quint32 part = U16(glyf, at + 2);
            // Only a part not yet kept is queued, so shared parts are walked once and glyphs that
            // refer to each other cannot loop for ever.
            if (keep.insert(part).second) todo.push_back(part);
            // Steps over one part's record, whose length depends on its flags: wide or narrow
            // arguments, then one, two or four scale values. Flags 0x29 mean 4 + 4 + 2 = 10 bytes,
            // with another part following.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8) at += 2;
            else if (flags & 0x40) at += 4;
            else if (flags & 0x80) at += 8;
            if (!(flags & 0x20)) break;
        }
    }
    QByteArray newGlyf, newLoca;
    for (int g = 0; g < glyphCount; ++g) {
        // Written for dropped glyphs too: their start equals the next one's, which makes them
        // empty without moving any glyph id.
        Put32(newLoca, quint32(newGlyf.size()));
        if (!keep.count(quint32(g))) continue;
        const qsizetype from = start(quint32(g)), to = start(quint32(g) + 1);
        if (from < 0 || to < from || to > glyf.size()) return {};
        newGlyf.append(glyf.mid(from, to - from));
        while (newGlyf.size() % 4 != 0) newGlyf.append('\0');
    }
    Put32(newLoca, quint32(newGlyf.size()));
    return {newGlyf, newLoca};
}

void QPPdfFontProgram::CompressAhead() const {
    if (fOutlines != QPPdfOutlines::kCFF) return;
    std::call_once(fWholeStarted, [this] {
        // The tables are never changed once read: the thread takes its own
        // reference to each.
        const auto make = [tables = fTables] {
            const QByteArray whole = Sfnt(0x4F54544F, tables);  // 'OTTO'
            return std::make_pair(QPPdfDeflate(whole, 6), whole.size());
        };
        // Starting a thread can throw; the job is then deferred like on a single processor, and
        // runs inside the first get() in Compressed.
        if (QThread::idealThreadCount() > 1) try {
                fWhole = std::async(std::launch::async, make).share();
                return;
            } catch (const std::system_error&) {
            }
        fWhole = std::async(std::launch::deferred, make).share();
    });
}

QByteArray QPPdfFontProgram::Compressed(const std::set<quint32>& glyphs, qsizetype* length) const {
    if (fOutlines == QPPdfOutlines::kCFF) {
        // Needed even if nobody called it ahead, since it is what gives fWhole a state to wait on.
        // The glyph set plays no part for these faces.
        CompressAhead();
        const auto& [compressed, wholeLength] = fWhole.get();
        *length = wholeLength;
        return compressed;
    }
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    QByteArray head, glyf, loca;
    for (const auto& [tag, data] : fTables) {
        if (tag == "head") head = data;
        else if (tag == "glyf") glyf = data;
        else if (tag == "loca") loca = data;
        else if (tag != "name" && tag != "post") tables.emplace_back(tag, data);  // the PDF names the face
    }
    auto [newGlyf, newLoca] = SubsetGlyphs(glyf, loca, S16(head, 50) != 0, fGlyphCount, glyphs);
    // 'loca' is the one to test: a good subset has at least its closing entry, while 'glyf' may be
    // empty if no kept glyph has an outline. On damage the original pair goes in, and 'head' keeps
    // its flag to match.
    if (newLoca.isEmpty()) {
        newGlyf = glyf;
        newLoca = loca;
    } else {
        Set16(head, 50, 1);  // the new 'loca' is long
    }
    // Done before Sfnt runs, so that the directory's checksum for 'head' is taken over the bytes
    // really written.
    head.replace(8, 4, QByteArray(4, '\0'));  // no whole-file checksum to keep right
    tables.emplace_back("head", head);
    tables.emplace_back("glyf", newGlyf);
    tables.emplace_back("loca", newLoca);
    const QByteArray file = Sfnt(0x00010000, tables);
    *length = file.size();
    return QPPdfDeflate(file, 6);
}
