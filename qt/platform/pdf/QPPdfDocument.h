#pragma once

// A PDF file written as it is drawn: each page's content stream, compressed
// at a fast level, goes out once the page ends (compressed on a thread of
// the document's own while the next page is drawn, and written in the
// order a page at a time would write it); the fonts (one Type0 font a
// face, its glyphs addressed by glyph id through Identity-H, with their
// widths and a ToUnicode map so the text can be found and copied) and the
// page tree follow at the end. Images are written once a job each.
//
// Only the bytes are this class's: where they go (a file saved beside its
// final name) is the caller's.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QPPdfFontProgram;

class QPPdfDocument {
public:
    // Writes the file's header at once.
    QPPdfDocument(QIODevice& out, const QString& title, const QString& creator);
    ~QPPdfDocument();
    QPPdfDocument(const QPPdfDocument&) = delete;
    QPPdfDocument& operator=(const QPPdfDocument&) = delete;

    // A page of `size` points; its stream starts in points from the
    // page's top left corner (y downwards), inside one saved state.
    void BeginPage(QSizeF size);
    void EndPage();
    bool InPage() const { return fInPage; }
    QByteArray& Stream() { return fStream; }

    // A face's resource name on this page ("F0"), or empty when its
    // program cannot be embedded. Glyph widths are in thousandths of an em.
    struct Face {
        QByteArray name;
        std::shared_ptr<const QPPdfFontProgram> program;
        std::set<quint32> glyphs;
        std::map<quint32, QString> text;  // what each glyph shows
        std::vector<double> widths;       // by glyph id; negative while unused
        std::vector<bool> hasText;
        int objectId = 0;
        // Keeps the first character seen for `glyph`.
        void Shows(quint32 glyph, QChar c) {
            if (glyph >= hasText.size()) hasText.resize(glyph + 1, false);
            if (hasText[glyph]) return;
            hasText[glyph] = true;
            text.emplace(glyph, QString(c));
        }
    };
    Face* FaceFor(const QRawFont& font);
    // The glyph's width as written into the font (thousandths of an em).
    double UseGlyph(Face& face, const QRawFont& font, quint32 glyph);

    // An image's resource name on this page.
    QByteArray ImageFor(const QImage& image);

    // The trailer: fonts, page tree, information, cross references. False
    // when anything could not be written.
    bool Finish();
    bool Failed() const { return fFailed; }

    // Off, documents made from now on compress each page's stream when the
    // page ends, before the next is drawn (kept to compare the two ways);
    // on by default where the process may use more than one processor.
    static void SetCompressesBesideDrawing(bool beside);

private:
    int Reserve();
    void Begin(int id);
    void Write(const QByteArray& bytes);
    void WriteObject(int id, const QByteArray& body);
    void WriteStream(int id, const QByteArray& dictionary, const QByteArray& compressed);
    void WriteFace(const Face& face);
    // Writes the last ended page's stream and page objects, once its stream
    // is compressed; nothing when none waits.
    void WriteEndedPage();

    class Compressor;
    std::unique_ptr<Compressor> fCompressor;  // null where no thread could be started
    bool fCompressorTried = false;
    // The page that ended last, waiting for its compressed stream.
    struct EndedPage {
        bool waiting = false;
        int contents = 0;
        int id = 0;
        QByteArray page;
        QByteArray compressed;  // when compressed here
    };
    EndedPage fEnded;

    QIODevice& fOut;
    qint64 fWritten = 0;
    bool fFailed = false;
    std::vector<qint64> fOffsets;  // by object id, from 1
    int fPagesId = 0;
    int fInfoId = 0;
    QString fTitle;
    QString fCreator;
    std::vector<int> fPageIds;
    bool fInPage = false;
    QSizeF fPageSize;
    QByteArray fStream;
    // The page's fonts in the order they were made, so that the same
    // drawing writes the same bytes whatever addresses its faces got.
    struct ByObjectId {
        bool operator()(const Face* a, const Face* b) const { return a->objectId < b->objectId; }
    };
    std::set<Face*, ByObjectId> fPageFaces;
    std::map<QByteArray, int> fPageImages;
    std::map<QString, std::unique_ptr<Face>> fFaces;
    QRawFont fLastFont;
    Face* fLastFace = nullptr;
    std::map<qint64, std::pair<QByteArray, int>> fImages;  // by cache key: name, object
};

// A number as a PDF writes it: at most `decimals` decimals (up to 6), no
// exponent.
void QPPdfAppendNumber(QByteArray& out, double value, int decimals = 3);
// The same into `buffer` (at least kQPPdfNumberChars long); its length.
constexpr int kQPPdfNumberChars = 40;
int QPPdfFormatNumber(char* buffer, double value, int decimals = 3);
