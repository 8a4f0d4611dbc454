/*
 * Writes a PDF to a device from front to back: the header, then pages and images as they come, and
 * in Finish the fonts, page tree, information, catalog and cross-reference table. Reserve hands
 * out object numbers ahead of writing, so an object can refer to one that follows later, and Begin
 * notes where each starts. A page's drawing gathers in fStream between BeginPage and EndPage; the
 * ended page then waits in fEnded while its stream is compressed, possibly on a second thread.
 * Writing stays on the calling thread, and a failed write stops further output and makes Finish
 * answer false.
 */
#include "QPPdfDocument.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "QPPdfFontProgram.h"

namespace {

QByteArray Int(long long value) {
    char buffer[24];
    // The longest value takes 20 characters, so to_chars has room. It adds no terminator, hence
    // the explicit length.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QByteArray(buffer, end - buffer);
}

QByteArray Ref(int id) { return Int(id) + " 0 R"; }

// A text string as UTF-16 with its byte order mark, in hex.
QByteArray TextString(const QString& text) {
    QByteArray out = "<FEFF";
    // Goes by UTF-16 unit, so a character outside the basic plane comes out as its two surrogates.
    // "A" gives <FEFF0041>.
    for (QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + ">";
}

// Cut to 16 bits, the two-byte codes that the map's code range declares.
QByteArray Hex4(quint32 value) { return QByteArray::number(value & 0xFFFF, 16).rightJustified(4, '0').toUpper(); }

// The ToUnicode map: each glyph to the characters it shows.
QByteArray ToUnicodeMap(const std::map<quint32, QString>& text) {
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint32, QString>> entries(text.begin(), text.end());
    // A bfchar block may hold at most 100 entries: 250 glyphs make blocks of 100, 100 and 50.
    for (size_t from = 0; from < entries.size(); from += 100) {
        const size_t to = std::min(entries.size(), from + 100);
        out += Int(qint64(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            out += "<" + Hex4(entries[i].first) + "> <";
            // A glyph can stand for several characters: a ligature for "ffi" gets three codes.
            for (QChar c : entries[i].second) out += Hex4(c.unicode());
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

namespace {

// std::llround (halves away from zero) without the library call for the
// values a page holds; the rest go to the library.
long long RoundHalfAway(double value) {
    // Below this bound, just under 2 to the power 52, the cast cannot overflow. The negated test
    // sends NaN to the library too.
    if (!(std::abs(value) < 4.5e15)) return std::llround(value);
    long long whole = static_cast<long long>(value);  // towards zero
    // Exact: both are multiples of the value's last place.
    const double rest = value - static_cast<double>(whole);
    // For -2.5 the cast gives -2 and the rest is -0.5, so the result is -3. Adding 0.5 before the
    // cast would go wrong for the largest double below 0.5, whose sum rounds up to 1.
    if (rest >= 0.5) ++whole;
    else if (rest <= -0.5) --whole;
    return whole;
}

}  // namespace

// Writes no terminator; the caller uses the returned length.
int QPPdfFormatNumber(char* buffer, double value, int decimals) {
    static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    decimals = std::clamp(decimals, 0, 6);
    const long long scale = kScales[decimals];
    long long scaled = RoundHalfAway(value * double(scale));
    char* end = buffer;
    // The sign is taken after rounding, so -0.001 with 2 decimals gives "0" and not "-0".
    if (scaled < 0) {
        *end++ = '-';
        scaled = -scaled;
    }
    // Most numbers on a page are whole: no division for their fraction.
    const long long whole = scaled / scale;
    long long fraction = scaled - whole * scale;
    end = std::to_chars(end, buffer + 25, whole).ptr;
    if (fraction != 0) {
        // The digits from the last, the zeros at the end left out.
        int digits = decimals;
        // Ends because the fraction is not 0. For 12.5 with 2 decimals, scaled is 1250 and the
        // fraction 50; it becomes 5 with one digit left, giving "12.5".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *end = '.';
        // Filling from the back by digit count keeps leading zeros: 1.05 has fraction 5 and two
        // digits, so "05" is written.
        for (int k = digits; k > 0; --k) {
            end[k] = char('0' + fraction % 10);
            fraction /= 10;
        }
        end += digits + 1;
    }
    return int(end - buffer);
}

void QPPdfAppendNumber(QByteArray& out, double value, int decimals) {
    char buffer[kQPPdfNumberChars];
    out.append(buffer, QPPdfFormatNumber(buffer, value, decimals));
}

// Compresses one page's stream at a time on a thread of its own: zlib is
// a sixth of a script's export, and a page's compression needs nothing the
// drawing of the next page touches.
class QPPdfDocument::Compressor {
public:
    Compressor() : fThread([this] { Run(); }) {}
    ~Compressor() {
        {
            // Set under the lock, so the thread cannot miss it between testing its condition and
            // going to sleep.
            const std::lock_guard lock(fMutex);
            fStop = true;
        }
        fChanged.notify_all();
        // A compression under way is finished first, so this can wait as long as one page takes.
        fThread.join();
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Starts on `data`; the one before must have been taken.
    void Start(QByteArray data) {
        {
            const std::lock_guard lock(fMutex);
            // Would overwrite input the thread has not picked up yet, hence the rule that the last
            // result is taken first.
            fInput = std::move(data);
            fHasInput = true;
        }
        fChanged.notify_all();
    }
    // The compressed stream of the last started, once it is done; what the
    // compression threw (out of memory) is thrown here.
    QByteArray Take() {
        std::unique_lock lock(fMutex);
        // Without a Start before it this would wait for ever.
        fChanged.wait(lock, [this] { return fDone; });
        // Cleared before a failure is thrown, so that the compressor can be started again
        // afterwards.
        fDone = false;
        if (fFailure) std::rethrow_exception(std::exchange(fFailure, nullptr));
        return std::move(fOutput);
    }

private:
    void Run() {
        std::unique_lock lock(fMutex);
        for (;;) {
            fChanged.wait(lock, [this] { return fStop || fHasInput; });
            // Input still waiting when the stop comes is compressed first; the thread leaves on
            // the next round.
            if (!fHasInput) return;
            QByteArray input = std::move(fInput);
            fHasInput = false;
            // The lock is not held during the compression, so the drawing thread can go on and is
            // held up only in Take.
            lock.unlock();
            QByteArray output;
            std::exception_ptr failure;
            try {
                output = QPPdfDeflate(input);
            } catch (...) {
                // An exception that left the thread's function would end the program, so it is
                // carried over to Take.
                failure = std::current_exception();
            }
            // Frees the uncompressed page before the result is handed over.
            input = QByteArray();
            lock.lock();
            fOutput = std::move(output);
            fFailure = failure;
            fDone = true;
            fChanged.notify_all();
        }
    }

    std::mutex fMutex;
    std::condition_variable fChanged;
    QByteArray fInput;
    QByteArray fOutput;
    std::exception_ptr fFailure;
    bool fHasInput = false;
    bool fDone = false;
    bool fStop = false;
    std::thread fThread;  // last: started once the rest is made
};

namespace {
// Read when a document ends its first page; a later change does not affect that document.
bool gCompressesBesideDrawing = true;
}  // namespace

void QPPdfDocument::SetCompressesBesideDrawing(bool beside) { gCompressesBesideDrawing = beside; }

QPPdfDocument::QPPdfDocument(QIODevice& out, const QString& title, const QString& creator)
    : fOut(out), fTitle(title), fCreator(creator) {
    // The four bytes above 127 in the comment line mark the file as binary for programs that would
    // otherwise take it for text.
    Write("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
    // Reserved at once because each page names the page tree as its parent, though the tree is
    // written only in Finish.
    fPagesId = Reserve();
    fInfoId = Reserve();
}

// Defined here, where Compressor is a complete type that unique_ptr can delete.
QPPdfDocument::~QPPdfDocument() = default;

int QPPdfDocument::Reserve() {
    // -1 stands for reserved but not yet written; Finish checks for it. Numbers start at 1, since
    // object 0 heads the free list, so object n has its offset at index n - 1.
    fOffsets.push_back(-1);
    return int(fOffsets.size());
}

void QPPdfDocument::Write(const QByteArray& bytes) {
    if (fFailed) return;
    // A short write counts as a failure too, and after the first nothing more goes out.
    if (fOut.write(bytes) != bytes.size()) fFailed = true;
    // Offsets are counted from the document's first byte here; the device is not asked for its
    // position.
    fWritten += bytes.size();
}

void QPPdfDocument::Begin(int id) {
    fOffsets[size_t(id - 1)] = fWritten;
    Write(Int(id) + " 0 obj\n");
}

void QPPdfDocument::WriteObject(int id, const QByteArray& body) {
    Begin(id);
    Write(body);
    Write("\nendobj\n");
}

void QPPdfDocument::WriteStream(int id, const QByteArray& dictionary, const QByteArray& compressed) {
    Begin(id);
    // The length covers the compressed bytes alone, not the line break before endstream.
    Write("<<" + dictionary + " /Filter /FlateDecode /Length " + Int(compressed.size()) + ">>\nstream\n");
    Write(compressed);
    Write("\nendstream\nendobj\n");
}

void QPPdfDocument::BeginPage(QSizeF size) {
    fPageSize = size;
    fInPage = true;
    fStream.clear();
    fPageFaces.clear();
    fPageImages.clear();
    // Qt's y grows downwards, a page's upwards: the page is turned once.
    fStream += "1 0 0 -1 0 ";
    // With a height of 792, y = 100 from the top lands at 692 from the bottom. The q after it
    // saves this turned state, and the Q in EndPage closes it.
    QPPdfAppendNumber(fStream, size.height());
    fStream += " cm\nq\n";
}

// The page's objects are numbered now; with the compressing thread they are
// written when the next page ends (or before an image or the trailer is
// written): the same numbers and the same order of bytes as writing them at
// once, while the stream is compressed beside the next page's drawing.
void QPPdfDocument::EndPage() {
    // Lets Finish call this whether or not a page is open.
    if (!fInPage) return;
    fInPage = false;
    fStream += "Q\n";
    const int contents = Reserve();
    QByteArray page = "<</Type /Page /Parent " + Ref(fPagesId) + " /MediaBox [0 0 ";
    QPPdfAppendNumber(page, fPageSize.width());
    page += ' ';
    QPPdfAppendNumber(page, fPageSize.height());
    page += "] /Contents " + Ref(contents) + " /Resources <<";
    if (!fPageFaces.empty()) {
        page += " /Font <<";
        for (const Face* face : fPageFaces) page += " /" + face->name + " " + Ref(face->objectId);
        page += " >>";
    }
    if (!fPageImages.empty()) {
        page += " /XObject <<";
        for (const auto& [name, id] : fPageImages) page += " /" + name + " " + Ref(id);
        page += " >>";
    }
    page += " >> >>";
    const int id = Reserve();
    fPageIds.push_back(id);
    // There is one waiting place and one compression at a time, so the page before must be taken
    // and written before this one moves in.
    WriteEndedPage();
    // On one processor the hand-over between the threads costs more than it
    // saves: each page is compressed and written here as it ends.
    if (!fCompressorTried) {
        // Tried once for each document. When no thread can be started, pages are compressed here
        // instead.
        fCompressorTried = true;
        if (gCompressesBesideDrawing && QThread::idealThreadCount() > 1) try {
                fCompressor = std::make_unique<Compressor>();
            } catch (const std::system_error&) {
                fCompressor.reset();
            }
    }
    fEnded.waiting = true;
    fEnded.contents = contents;
    fEnded.id = id;
    fEnded.page = std::move(page);
    if (fCompressor) {
        fCompressor->Start(std::move(fStream));
    } else {
        fEnded.compressed = QPPdfDeflate(fStream);
        WriteEndedPage();
    }
    // Gives the stream a definite empty state after the move, and frees its memory when it was
    // compressed here.
    fStream = QByteArray();
}

void QPPdfDocument::WriteEndedPage() {
    if (!fEnded.waiting) return;
    // Cleared before Take, which may throw: a second attempt at the same page would wait for a
    // result that never comes.
    fEnded.waiting = false;
    WriteStream(fEnded.contents, QByteArray(),
                fCompressor ? fCompressor->Take() : std::exchange(fEnded.compressed, QByteArray()));
    WriteObject(fEnded.id, fEnded.page);
    fEnded.page = QByteArray();
}

QPPdfDocument::Face* QPPdfDocument::FaceFor(const QRawFont& font) {
    // Runs come in long stretches of one face.
    if (fLastFace != nullptr && font == fLastFont) {
        // BeginPage empties the set, so a face carried over from the page before must be entered
        // again.
        fPageFaces.insert(fLastFace);
        return fLastFace;
    }
    // The size is not part of the key: one embedded font program serves all sizes of a face.
    const QString key = font.familyName() + QChar('|') + font.styleName() + QChar('|') +
                        QString::number(font.weight()) + QChar('|') + QString::number(int(font.style()));
    auto found = fFaces.find(key);
    if (found == fFaces.end()) {
        auto face = std::make_unique<Face>();
        face->program = QPPdfFontProgram::Of(font);
        if (face->program) face->program->CompressAhead();
        // Only a usable face gets an object number, because a number that is never written makes
        // Finish fail. A face without a program is still stored, so the attempt is not repeated
        // for each run.
        if (face->program) {
            face->name = "F" + Int(qint64(fFaces.size()));
            face->objectId = Reserve();
        }
        found = fFaces.emplace(key, std::move(face)).first;
    }
    Face* face = found->second.get();
    if (!face->program) return nullptr;
    fPageFaces.insert(face);
    fLastFont = font;
    fLastFace = face;
    return face;
}

double QPPdfDocument::UseGlyph(Face& face, const QRawFont& font, quint32 glyph) {
    // A width is stored on first use and -1 marks a glyph not yet met, so the work below is done
    // once for each glyph.
    if (glyph < face.widths.size() && face.widths[glyph] >= 0) return face.widths[glyph];
    if (glyph >= face.widths.size()) face.widths.resize(glyph + 1, -1.0);
    face.glyphs.insert(glyph);
    double width = face.program->GetWidth(glyph);
    if (width < 0) {
        // Used when the program knows no width. The font's advance is turned into thousandths of
        // the em: 6 at pixel size 12 gives 500. The lower bound on the size prevents a division by
        // zero.
        const QList<QPointF> advance = font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
        width = advance.isEmpty() ? 0 : advance[0].x() / std::max(font.pixelSize(), 1e-6) * 1000.0;
    }
    // To a tenth of a unit, as the file holds it.
    width = std::round(width * 10.0) / 10.0;
    // Raised to at least 0, as a negative width would read as the marker for an unmet glyph.
    face.widths[glyph] = std::max(width, 0.0);
    return face.widths[glyph];
}

QByteArray QPPdfDocument::ImageFor(const QImage& image) {
    // An image drawn again under the same cache key, on this page or a later one, reuses the
    // object already written.
    auto found = fImages.find(image.cacheKey());
    if (found == fImages.end()) {
        WriteEndedPage();  // the image's objects follow the page before's
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        // Copied row by row, because QImage pads its rows to 4 bytes and the file wants none: a
        // row 3 pixels wide holds 9 bytes but takes up 12.
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        const QByteArray size = " /Width " + Int(rgb.width()) + " /Height " + Int(rgb.height());
        // 0 means no mask; it is never an object's number.
        int mask = 0;
        if (image.hasAlphaChannel()) {
            const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
            QByteArray levels;
            for (int y = 0; y < alpha.height(); ++y)
                levels.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
            mask = Reserve();
            WriteStream(mask, "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                        QPPdfDeflate(levels));
        }
        const int id = Reserve();
        WriteStream(id,
                    "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8" +
                        (mask != 0 ? " /SMask " + Ref(mask) : QByteArray()),
                    QPPdfDeflate(pixels));
        found = fImages.emplace(image.cacheKey(), std::make_pair("I" + Int(qint64(fImages.size())), id)).first;
    }
    // The name also goes into this page's resources; a repeat on the same page changes nothing.
    fPageImages.emplace(found->second.first, found->second.second);
    return found->second.first;
}

// Called from Finish, when no page can add another glyph, so the subset and the widths are
// complete.
void QPPdfDocument::WriteFace(const Face& face) {
    const QPPdfFontProgram& program = *face.program;
    const bool trueType = program.GetOutlines() == QPPdfOutlines::kTrueType;
    // A subset is named with a tag of six capitals made from its glyphs.
    QByteArray tag;
    if (trueType) {
        size_t hash = 5381;
        for (const quint32 glyph : face.glyphs) hash = hash * 33 + glyph;
        // Each letter is one base-26 digit of the hash, 0 for A up to 25 for Z.
        for (int i = 0; i < 6; ++i, hash /= 26) tag += char('A' + hash % 26);
        tag += '+';
    }
    const QByteArray name = "/" + tag + program.GetPostScriptName();
    const int cid = Reserve(), descriptor = Reserve(), file = Reserve(), toUnicode = Reserve();
    WriteObject(face.objectId, "<</Type /Font /Subtype /Type0 /BaseFont " + name +
                                   " /Encoding /Identity-H /DescendantFonts [" + Ref(cid) + "] /ToUnicode " +
                                   Ref(toUnicode) + ">>");
    QByteArray widths = "[";
    // Each glyph gets an entry of its own, so gaps between glyph numbers do not matter: glyph 36
    // with width 556 gives "36 [556]". UseGlyph has set the width of each glyph in the set.
    for (const quint32 glyph : face.glyphs) {
        widths += Int(glyph) + " [";
        QPPdfAppendNumber(widths, face.widths[glyph]);
        widths += "] ";
    }
    widths += "]";
    WriteObject(cid, "<</Type /Font /Subtype " + QByteArray(trueType ? "/CIDFontType2" : "/CIDFontType0") +
                         " /BaseFont " + name +
                         " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
                         Ref(descriptor) + (trueType ? " /CIDToGIDMap /Identity" : "") + " /W " + widths + ">>");
    const QPPdfFaceMetrics& m = program.GetMetrics();
    QByteArray d = "<</Type /FontDescriptor /FontName " + name + " /FontFamily " + TextString(program.GetFamily()) +
                   " /Flags " + Int((m.fixedPitch ? 1 : 0) | 4) + " /FontBBox [";
    for (double v : m.bbox) {
        QPPdfAppendNumber(d, std::round(v));
        d += ' ';
    }
    d += "] /ItalicAngle ";
    QPPdfAppendNumber(d, m.italicAngle);
    d += " /Ascent ";
    QPPdfAppendNumber(d, std::round(m.ascent));
    d += " /Descent ";
    QPPdfAppendNumber(d, std::round(m.descent));
    d += " /CapHeight ";
    QPPdfAppendNumber(d, std::round(m.capHeight));
    d += " /StemV 80 " + QByteArray(trueType ? "/FontFile2 " : "/FontFile3 ") + Ref(file) + ">>";
    WriteObject(descriptor, d);
    qsizetype length = 0;
    // A statement of its own, as `length` must be filled in before it is written as Length1 below.
    const QByteArray program64 = program.Compressed(face.glyphs, &length);
    WriteStream(file, trueType ? " /Length1 " + Int(length) : QByteArray(" /Subtype /OpenType"), program64);
    WriteStream(toUnicode, QByteArray(), QPPdfDeflate(ToUnicodeMap(face.text)));
}

bool QPPdfDocument::Finish() {
    EndPage();
    // The last page is still waiting here, and its bytes go out before the fonts.
    WriteEndedPage();
    // Faces without a program have no object number and no page refers to them.
    for (const auto& [key, face] : fFaces)
        if (face->program) WriteFace(*face);
    QByteArray kids;
    for (int id : fPageIds) kids += Ref(id) + " ";
    WriteObject(fPagesId, "<</Type /Pages /Kids [" + kids + "] /Count " + Int(qint64(fPageIds.size())) + ">>");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    WriteObject(fInfoId, "<</Title " + TextString(fTitle) + " /Creator " + TextString(fCreator) +
                             " /Producer " + TextString(fCreator) + " /CreationDate (D:" +
                             now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>");
    const int catalog = Reserve();
    WriteObject(catalog, "<</Type /Catalog /Pages " + Ref(fPagesId) + ">>");
    // Taken after the last object, since startxref must give the exact position where the table
    // begins.
    const qint64 xref = fWritten;
    // Each entry must be exactly 20 bytes, the space before the line break included, because
    // readers find entries by position. The count includes the free entry 0.
    QByteArray table = "xref\n0 " + Int(qint64(fOffsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : fOffsets) {
        // A number given out but never written would leave references to nothing, so the document
        // counts as failed. The table is still completed, with 0 for that offset.
        if (offset < 0) fFailed = true;  // every object reserved is written
        table += Int(std::max<qint64>(offset, 0)).rightJustified(10, '0') + " 00000 n \n";
    }
    Write(table);
    Write("trailer\n<</Size " + Int(qint64(fOffsets.size()) + 1) + " /Root " + Ref(catalog) + " /Info " +
          Ref(fInfoId) + ">>\nstartxref\n" + Int(xref) + "\n%%EOF\n");
    return !fFailed;
}
