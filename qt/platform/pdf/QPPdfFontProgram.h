#pragma once

// A face's program as a PDF embeds it, made from the tables Qt reads of
// the face (QRawFont::fontTable): the face's own outlines, under its
// PostScript name. A TrueType face keeps only the glyphs the file uses
// (the others are left empty, so glyph ids stay as they are); a face with
// PostScript outlines (CFF, as Courier Prime ships) is embedded whole, and
// its compressed program is made once a process.

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

enum class QPPdfOutlines { kTrueType, kCFF };

// What the font's dictionaries say of the face, in thousandths of an em.
struct QPPdfFaceMetrics {
    double ascent = 0;
    double descent = 0;
    double capHeight = 0;
    double bbox[4] = {0, 0, 0, 0};
    double italicAngle = 0;
    bool fixedPitch = false;
};

class QPPdfFontProgram {
public:
    // Null when the face has no outline tables a PDF can embed.
    static std::shared_ptr<const QPPdfFontProgram> Of(const QRawFont& font);

    QPPdfOutlines GetOutlines() const { return fOutlines; }
    const QByteArray& GetPostScriptName() const { return fPostScriptName; }
    const QString& GetFamily() const { return fFamily; }
    const QPPdfFaceMetrics& GetMetrics() const { return fMetrics; }
    int GetGlyphCount() const { return fGlyphCount; }
    // A glyph's advance from the face's metrics table, in thousandths of
    // an em (Qt's advances come rounded to 1/64 of a pixel); negative when
    // the table does not have it.
    double GetWidth(quint32 glyph) const;

    // The program to embed for these glyphs, compressed (Flate), and its
    // length before compression.
    QByteArray Compressed(const std::set<quint32>& glyphs, qsizetype* length) const;
    // A face embedded whole starts its compressed program on a thread of its
    // own (where the process may use more than one processor), to be ready
    // when the file's fonts are written; once a process.
    void CompressAhead() const;

    // The face's file made of `tables` (tag, data), sorted by tag as the
    // format wants (exposed for tests).
    static QByteArray Sfnt(quint32 version, const std::vector<std::pair<QByteArray, QByteArray>>& tables);
    // A TrueType 'glyf' and long 'loca' keeping only `keep` (glyph 0 and
    // composite glyphs' parts are added); empty when the tables are damaged.
    static std::pair<QByteArray, QByteArray> SubsetGlyphs(const QByteArray& glyf, const QByteArray& loca,
                                                          bool longLoca, int glyphCount, std::set<quint32> keep);

private:
    QPPdfOutlines fOutlines = QPPdfOutlines::kTrueType;
    QByteArray fPostScriptName;
    QString fFamily;
    QPPdfFaceMetrics fMetrics;
    int fGlyphCount = 0;
    std::vector<double> fWidths;  // by glyph id, thousandths of an em
    std::vector<std::pair<QByteArray, QByteArray>> fTables;
    // A CFF face's compressed program and its length before, made once.
    mutable std::once_flag fWholeStarted;
    mutable std::shared_future<std::pair<QByteArray, qsizetype>> fWhole;
};

// Flate at the fast level the page streams use. Level 2 costs what level 1
// does (both take zlib's fast path; 200 pages of a script: 1.38 MB of page
// streams to 241 kB against 259 kB at level 1, in the same instructions),
// level 6 a fifth more time for a file a fifth smaller again.
QByteArray QPPdfDeflate(const QByteArray& data, int level = 2);
