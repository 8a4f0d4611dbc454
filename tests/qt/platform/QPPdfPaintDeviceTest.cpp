// The program's own PDF writer: the bytes it writes for a glyph run in
// Courier Prime (checked by hand against the face's file: 'A' is glyph 1,
// 'B' glyph 12, both 1228 of 2048 units wide), the paper sizes, a writer
// that cannot write, and a script's pages against Qt's writer: the same
// words in the same places, the same picture.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "ClippedRun.h"
#include "CommandOutput.h"
#include "DarkBounds.h"
#include "QMFileSpec.h"
#include "QMPDFFactory.h"
#include "QMSPTextPrintPages.h"
#include "QMScriptPDFExport.h"
#include "QPGlyphRunDrawing.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"
#include "QPPdfDocument.h"
#include "QPPdfPaintEngine.h"
#include "QPPrintToPDFContext.h"
#include "QPRealScript.h"
#include "QPScriptExportFixture.h"

namespace {

// Every stream of a PDF written by the writer, inflated, in file order.
std::vector<std::string> InflatedStreams(const QByteArray& pdf) {
    std::vector<std::string> streams;
    const std::regex length("/Length ([0-9]+)>>\nstream\n$");
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        const std::string before = pdf.mid(std::max<qsizetype>(0, at - 40), std::min<qsizetype>(at, 40) + 7).toStdString();
        std::smatch m;
        if (!std::regex_search(before, m, length)) continue;
        QByteArray data = pdf.mid(at + 7, std::stoll(m[1]));
        data.prepend(QByteArray("\x00\x10\x00\x00", 4));  // qUncompress's size hint
        streams.push_back(qUncompress(data).toStdString());
    }
    return streams;
}

// "AB" in 12-point Courier Prime at 72, 100, a character every 7.2 points,
// once under each of `clips` (none: no clip).
QByteArray WriteAB(QSizeF paper, const char* family = "Courier Prime",
                   const std::vector<std::optional<QRectF>>& clips = {std::nullopt}) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPPdfPaintDevice device(out, "fixture", "Quillmate", paper);
    QPainter painter(&device);
    QFont font(family);
    font.setPixelSize(12);
    QGlyphRun run;
    run.setRawFont(QRawFont::fromFont(font));
    run.setGlyphIndexes(run.rawFont().glyphIndexesForString("AB"));
    run.setPositions({QPointF(72, 100), QPointF(79.2, 100)});
    for (const std::optional<QRectF>& clip : clips) {
        if (clip) painter.setClipRect(*clip);
        QPDrawGlyphRunWithLines(painter, run, font, 72, 86.4, 100, "AB");
    }
    painter.end();
    EXPECT_TRUE(device.Finish());
    return out.data();
}

class QPPdfPaintDeviceTest : public QPScriptExportFixture {};

TEST_F(QPPdfPaintDeviceTest, AGlyphRunIsWrittenAsTheseBytes) {
    ASSERT_EQ(QRawFont::fromFont(QFont("Courier Prime")).familyName(), "Courier Prime");
    const QByteArray pdf = WriteAB(QSizeF(612, 792));
    EXPECT_TRUE(pdf.startsWith("%PDF-1.6\n"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612 792]"));
    EXPECT_TRUE(pdf.contains("<</Type /Font /Subtype /Type0 /BaseFont /CourierPrime-Regular /Encoding /Identity-H "
                             "/DescendantFonts ["));
    EXPECT_TRUE(pdf.contains("<</Type /Font /Subtype /CIDFontType0 /BaseFont /CourierPrime-Regular /CIDSystemInfo "
                             "<</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"));
    EXPECT_TRUE(pdf.contains("/W [1 [599.6] 12 [599.6] ]>>"));
    // Not fixed pitch: the face's own tables do not say it is.
    EXPECT_TRUE(pdf.contains("/FontName /CourierPrime-Regular /FontFamily <FEFF0043006F007500720069006500720020005000"
                             "720069006D0065> /Flags 4 /FontBBox [-234 -409 1568 892 ] /ItalicAngle 0 /Ascent 892 "
                             "/Descent -409 /CapHeight 580 /StemV 80 /FontFile3 "));
    EXPECT_TRUE(pdf.contains("/Subtype /OpenType"));
    const std::vector<std::string> streams = InflatedStreams(pdf);
    ASSERT_EQ(streams.size(), 3u);  // the page, the face's program, its ToUnicode map
    // The page turned to Qt's y downwards; the glyphs by id, each 0.0048
    // points further than its width (599.6 thousandths of 12 points):
    // 7.2 points apart.
    EXPECT_EQ(streams[0],
              "1 0 0 -1 0 792 cm\nq\n0 0 0 rg\nBT /F0 12 Tf\n0.0048 Tc\n1 0 0 -1 72 100 Tm [<0001000C>] TJ\nET\nQ\n");
    EXPECT_EQ(streams[1].substr(0, 4), "OTTO");
    EXPECT_NE(streams[2].find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                              "2 beginbfchar\n<0001> <0041>\n<000C> <0042>\nendbfchar\n"),
              std::string::npos)
        << streams[2];
}

TEST_F(QPPdfPaintDeviceTest, AClipIsWrittenOnlyWhereItCutsTheGlyphs) {
    // The letters' ink stands from about 93 to 100 points down: a clip
    // from 90 to 102 cuts nothing, one from 95 to 107 cuts their tops.
    const QByteArray pdf = WriteAB(QSizeF(612, 792), "Courier Prime", {QRectF(70, 90, 20, 12), QRectF(70, 95, 20, 12)});
    const std::vector<std::string> streams = InflatedStreams(pdf);
    ASSERT_FALSE(streams.empty());
    const std::string run = "BT /F0 12 Tf\n0.0048 Tc\n1 0 0 -1 72 100 Tm [<0001000C>] TJ\nET\n";
    EXPECT_EQ(streams[0], "1 0 0 -1 0 792 cm\nq\n0 0 0 rg\n" + run +
                              "Q q\n70 95 m\n90 95 l\n90 107 l\n70 107 l\n70 95 l\nh\nW* n\n0 0 0 rg\n" + run + "Q\n");
}

// The first page at 72 dots an inch, in grey.
QImage FirstPage(const std::string& pdf, const std::filesystem::path& folder, const std::string& name) {
    const std::string prefix = (folder / name).string();
    CommandOutput("pdftoppm -r 72 -gray -f 1 -l 1 -png '" + pdf + "' '" + prefix + "'");
    return QImage(QString::fromStdString(prefix + "-1.png"));
}

// A run the engine draws through the graphics context with a clip of its
// own, into the writer: the page shows the run inside its clip only, and
// what is drawn after it is clipped by the context's clip again, not by
// the run's. The runs' clips go to the writer beside the painter's clip;
// this is what the painter's clip gave.
TEST_F(QPPdfPaintDeviceTest, ARunsClipFromTheGraphicsContextHoldsForTheRunAlone) {
    const std::string path = (fFolder.Path() / "clipped.pdf").string();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QPPdfPaintDevice device(file, "clipped", "Quillmate", QSizeF(300, 200));
        QPGraphicsPlatform platform{72};
        const TxFontHandle font = CourierPrime24(platform);
        {
            QPGraphicsContext qt(platform, &device, 72);
            DrawClippedRun(qt, font);
            qt.FillRect({100, 100, 280, 180}, 0);
            qt.Flush();
        }
        platform.DeleteFont(font);
        EXPECT_TRUE(device.Finish());
    }
    const QImage page = FirstPage(path, fFolder.Path(), "clipped");
    ASSERT_EQ(page.size(), QSize(300, 200));
    const QRect run = DarkBounds(page.copy(0, 0, 100, 100));
    ASSERT_FALSE(run.isEmpty());
    EXPECT_TRUE(QRect(20, 10, 40, 50).contains(run)) << run.x() << "," << run.y() << " " << run.width();
    EXPECT_EQ(run.right(), 59) << "the run reaches past its clip";
    EXPECT_EQ(DarkBounds(page.copy(90, 90, 210, 110)), QRect(10, 10, 150, 50));
}

// A run's clip given to the writer under a painter turned a quarter: the
// writer keeps a clip it cannot hold as a rectangle on the page as the
// path it is. Logical (x, y) stands at (200 - y, 10 + x) on the page, so
// the run's clip (20, 0)-(60, 60) is (140, 30)-(200, 70) there, and the
// run from x = 10 on is cut at 30 and 70 down the page.
TEST_F(QPPdfPaintDeviceTest, ARunsClipUnderATurnedPainterCutsTheRunWhereItStands) {
    const std::string path = (fFolder.Path() / "turned.pdf").string();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QPPdfPaintDevice device(file, "turned", "Quillmate", QSizeF(300, 200));
        QPainter painter(&device);
        painter.translate(200, 10);
        painter.rotate(90);
        QFont font("Courier Prime");
        font.setPixelSize(24);
        QGlyphRun run;
        run.setRawFont(QRawFont::fromFont(font));
        run.setGlyphIndexes(run.rawFont().glyphIndexesForString("MMMMMMMM"));
        QList<QPointF> places;
        for (int i = 0; i < 8; ++i) places.push_back(QPointF(10 + 14.4 * i, 30));
        run.setPositions(places);
        QPPdfPaintEngine* writer = QPPdfPaintEngine::Of(painter);
        ASSERT_NE(writer, nullptr);
        writer->BeginRunClip(QRect(20, 0, 40, 60), painter.combinedTransform(), Qt::ReplaceClip);
        QPDrawGlyphRunWithLines(painter, run, font, 10, 10 + 14.4 * 8, 30, "MMMMMMMM");
        writer->EndRunClip();
        // After the run its clip is gone: (40, 10)-(50, 20) on the page.
        painter.fillRect(QRectF(0, 150, 10, 10), Qt::black);
        painter.end();
        EXPECT_TRUE(device.Finish());
    }
    const QImage page = FirstPage(path, fFolder.Path(), "turned");
    ASSERT_EQ(page.size(), QSize(300, 200));
    const QRect run = DarkBounds(page.copy(100, 0, 200, 200)).translated(100, 0);
    ASSERT_FALSE(run.isEmpty());
    EXPECT_TRUE(QRect(140, 30, 60, 40).contains(run)) << run.x() << "," << run.y() << " " << run.width() << "x"
                                                      << run.height();
    EXPECT_EQ(run.top(), 30);
    EXPECT_EQ(run.bottom(), 69);
    EXPECT_EQ(DarkBounds(page.copy(0, 0, 100, 200)), QRect(40, 10, 10, 10));
}

// Runs drawn through the graphics context in the ways the engine draws
// them: plain, justified (uneven steps), under a clip of its own, in
// another colour, clipped away whole (its glyphs must not go into the
// face), cut by the context's clip set just before it, underlined, after a new window origin, beside filled rectangles,
// on a second page.
QByteArray WriteContextRuns() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPPdfPaintDevice device(out, "runs", "Quillmate", QSizeF(400, 300));
    QPGraphicsPlatform platform{72};
    const TxFontHandle plain = CourierPrime24(platform);
    TxLogFont logFont{};
    logFont.height = -12;
    logFont.weight = 700;
    logFont.underline = 1;
    std::strcpy(logFont.faceName, "Courier Prime");
    const TxFontHandle underlined = platform.CreateFont(logFont);
    {
        QPGraphicsContext qt(platform, &device, 72);
        const auto bytes = [](const char* text) { return reinterpret_cast<const uint8_t*>(text); };
        qt.SelectFont(plain);
        qt.SetTextColor(0);
        qt.TextOut(10, 20, bytes("Hello"), 5);
        qt.SetTextJustification(7, 2);
        qt.TextOut(10, 50, bytes("A B C"), 5);
        qt.SetTextJustification(0, 0);
        const TxRegion clip{{0, 0, 200, 150}};
        qt.SelectClip(&clip);
        const TxPlatformRect runClip{20, 60, 80, 100};
        qt.ExtTextOut(10, 70, kTxTextClipped, &runClip, bytes("MMMMMMMM"), 8, nullptr);
        qt.SetTextColor(0x0000FF);
        qt.TextOut(10, 100, bytes("red"), 3);
        const TxPlatformRect away{300, 250, 310, 260};
        qt.ExtTextOut(10, 120, kTxTextClipped, &away, bytes("Zq"), 2, nullptr);
        // A clip that cuts the next run, set just before it.
        const TxRegion narrow{{0, 0, 30, 300}};
        qt.SelectClip(&narrow);
        qt.TextOut(10, 130, bytes("Cut"), 3);
        qt.SelectClip(nullptr);
        qt.SelectFont(underlined);
        qt.TextOut(10, 140, bytes("Under"), 5);
        qt.SetWindowOrigin({-30, -10});
        qt.TextOut(10, 160, bytes("moved"), 5);
        qt.FillRect({100, 200, 150, 210}, 0x00FF00);
        qt.TextOut(10, 180, bytes("after"), 5);
        qt.Flush();
        device.NewPage();
        qt.SelectFont(plain);
        qt.TextOut(10, 20, bytes("Page two"), 8);
        qt.Flush();
    }
    platform.DeleteFont(plain);
    platform.DeleteFont(underlined);
    EXPECT_TRUE(device.Finish());
    return out.data();
}

// The file less its dates.
std::string WithoutDates(const QByteArray& pdf) {
    return std::regex_replace(pdf.toStdString(), std::regex("/(CreationDate|ModDate) \\([^)]*\\)"), "");
}

TEST_F(QPPdfPaintDeviceTest, RunsHandedStraightToTheWriterWriteWhatTheGlyphRunPathWrote) {
    const QByteArray straight = WriteContextRuns();
    QPPdfPaintEngine::SetTakesByteRuns(false);
    const QByteArray throughPainter = WriteContextRuns();
    QPPdfPaintEngine::SetTakesByteRuns(true);
    const std::vector<std::string> a = InflatedStreams(straight), b = InflatedStreams(throughPainter);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "stream " << i;
    EXPECT_EQ(WithoutDates(straight), WithoutDates(throughPainter));
    // What the scene holds: an uneven step, the colours, the underline.
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a[0].find("> -"), std::string::npos) << a[0];
    EXPECT_NE(a[0].find("1 0 0 rg"), std::string::npos) << a[0];
    EXPECT_NE(a[0].find(" re\nf\n"), std::string::npos) << a[0];
}

// Four pages of glyph runs, filled rectangles and images, the images drawn
// after a page has ended and before the next ends (their objects come
// between the pages'), one image drawn twice (written once), a blank page.
QByteArray WritePagesWithImages() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPPdfPaintDevice device(out, "pages", "Quillmate", QSizeF(300, 200));
    QImage opaque(8, 6, QImage::Format_RGB32);
    opaque.fill(QColor(200, 40, 10));
    QImage clear(5, 5, QImage::Format_ARGB32);
    clear.fill(QColor(0, 0, 255, 128));
    QFont font("Courier Prime");
    font.setPixelSize(12);
    {
        QPainter painter(&device);
        painter.setFont(font);
        for (int page = 0; page < 4; ++page) {
            if (page > 0) device.NewPage();
            if (page == 2) continue;
            painter.drawText(QPointF(20, 30), QStringLiteral("Page %1").arg(page + 1));
            painter.fillRect(QRectF(20, 40, 50 + page * 10, 8), Qt::darkGray);
            if (page >= 1) painter.drawImage(QRectF(100, 50, 40, 30), opaque);
            if (page == 3) painter.drawImage(QRectF(150, 50, 25, 25), clear);
        }
    }
    EXPECT_TRUE(device.Finish());
    return out.data();
}

TEST_F(QPPdfPaintDeviceTest, PagesCompressedBesideTheDrawingWriteWhatPagesWrittenOneByOneWrote) {
    const QByteArray beside = WritePagesWithImages();
    QPPdfDocument::SetCompressesBesideDrawing(false);
    const QByteArray oneByOne = WritePagesWithImages();
    QPPdfDocument::SetCompressesBesideDrawing(true);
    EXPECT_EQ(WithoutDates(beside), WithoutDates(oneByOne));
    const std::string path = (fFolder.Path() / "pages.pdf").string();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(beside);
    file.close();
    int status = -1;
    const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +4\n"))) << info;
    std::string text = CommandOutput("pdftotext '" + path + "' -");
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    EXPECT_EQ(text, "Page1Page2Page4");
}

// A number as the writer is to write it: rounded half away from zero to
// `decimals`, the zeros at the end of the fraction left out.
std::string ReferenceNumber(double value, int decimals) {
    const long long scale = static_cast<long long>(std::pow(10, decimals));
    long long scaled = std::llround(value * double(scale));
    std::string out = scaled < 0 ? "-" : "";
    scaled = std::abs(scaled);
    out += std::to_string(scaled / scale);
    if (const long long fraction = scaled % scale; fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, size_t(decimals) - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

TEST(QPPdfNumberTest, NumbersAreWrittenRoundedHalfAwayFromZero) {
    std::vector<double> values = {0,      -0.0,    0.5,      -0.5,    0.0005,   -0.0005, 0.0004999, 1.0005,
                                  2.5,    -2.5,    792,      -792,    0.1,      0.125,   0.0048,    599.6,
                                  1e-7,   -1e-7,   123456.789, 4.5e15, -4.6e15, 1e18,    0.49999999999999994,
                                  7.2,    79.2,    -12.0001};
    std::srand(110);
    for (int i = 0; i < 20000; ++i)
        values.push_back((std::rand() - RAND_MAX / 2) / double(1 << (std::rand() % 20)));
    for (const double value : values)
        for (const int decimals : {0, 3, 6}) {
            if (std::abs(value) * std::pow(10, decimals) >= 9e18) continue;  // past 64 bits either way
            char buffer[kQPPdfNumberChars];
            const std::string written(buffer, size_t(QPPdfFormatNumber(buffer, value, decimals)));
            ASSERT_EQ(written, ReferenceNumber(value, decimals)) << value << " to " << decimals;
        }
}

TEST_F(QPPdfPaintDeviceTest, PapersAndFacesAreWrittenSoThatTheTextIsFound) {
    const struct {
        QSizeF paper;
        const char* family;
        const char* mediaBox;
        const char* pdfinfo;
        const char* pdffonts;
    } cases[] = {
        {{612, 792}, "Courier Prime", "/MediaBox [0 0 612 792]", "612 x 792 pts",
         "\nCourierPrime-Regular +CID Type 0C \\(OT\\) +Identity-H +yes +no +yes"},
        {{595, 842}, "Courier Prime", "/MediaBox [0 0 595 842]", "595 x 842 pts", "\nCourierPrime-Regular +CID"},
        // TrueType outlines: only the glyphs used are kept.
        {{612, 792}, "Liberation Mono", "/MediaBox [0 0 612 792]", "612 x 792 pts",
         "\n[A-Z]{6}\\+LiberationMono +CID TrueType +Identity-H +yes +yes +yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.mediaBox);
        const QByteArray pdf = WriteAB(c.paper, c.family);
        EXPECT_TRUE(pdf.contains(c.mediaBox));
        const std::string path = (fFolder.Path() / "ab.pdf").string();
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        file.close();
        int status = -1;
        const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_NE(CommandOutput("pdfinfo '" + path + "'").find(c.pdfinfo), std::string::npos);
        const std::string fonts = CommandOutput("pdffonts '" + path + "'");
        EXPECT_TRUE(std::regex_search(fonts, std::regex(c.pdffonts))) << fonts;
        std::string text = CommandOutput("pdftotext '" + path + "' -");
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
        EXPECT_EQ(text, "AB");
        // The glyphs drawn, as poppler draws them from the embedded face.
        CommandOutput("pdftoppm -r 144 -gray -png '" + path + "' '" + (fFolder.Path() / "ab").string() + "'");
        const QImage page(QString::fromStdString((fFolder.Path() / "ab-1.png").string()));
        int inked = 0;
        for (int y = 170; y < 210; ++y)
            for (int x = 140; x < 180; ++x) inked += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(inked, 40);
    }
}

// A device that takes nothing after its first bytes.
class FullDisk : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return (fTaken += length) > 64 ? -1 : length; }

private:
    qint64 fTaken = 0;
};

TEST_F(QPPdfPaintDeviceTest, AFileThatCannotBeWrittenIsReportedNotFinished) {
    FullDisk disk;
    disk.open(QIODevice::WriteOnly);
    QPPdfPaintDevice device(disk, "full", "Quillmate", QSizeF(612, 792));
    QPainter painter(&device);
    painter.fillRect(QRectF(10, 10, 100, 100), Qt::black);
    painter.end();
    EXPECT_FALSE(device.Finish());
}

// Qt's writer behind the same export, to compare with.
class QtWriterFactory : public QMPDFFactory {
public:
    QMPrintContext CreatePDFContext(const QMFileSpec& file) override {
        return QMPrintContext(std::make_shared<QPPrintToPDFContext>(file.GetPath(), QPPdfWriterKind::kQt));
    }
};

std::vector<std::pair<std::string, const char*>> ScriptPages() {
    std::vector<std::pair<std::string, const char*>> paragraphs;
    for (int scene = 0; scene < 6; ++scene) {
        paragraphs.push_back({"INT. KITCHEN " + std::to_string(scene) + " - NIGHT", "Scene Heading"});
        paragraphs.push_back({"Rain drums on the window. Anna stirs the soup, listening.", "Action"});
        paragraphs.push_back({"ANNA", "Character"});
        paragraphs.push_back({"(quietly)", "Parenthetical"});
        paragraphs.push_back({"Someone is at the door. Don't answer it, not tonight, not ever again.", "Dialogue"});
    }
    return paragraphs;
}

TEST_F(QPPdfPaintDeviceTest, AScriptsPagesReadAndLookAsQtsWriterMadeThem) {
    RealScript s("US Letter");
    s.Put(ScriptPages());
    const auto exportTo = [&](const std::string& name) {
        QMSPTextPrintPages pages(s.script->GetText(), nullptr, nullptr);
        const std::string path = (fFolder.Path() / name).string();
        EXPECT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, s.Tx().GetPageRect(), "script",
                                      QMTitlePage::kOmit, QMPrintOptions()),
                  QMExportOutcome::kSaved);
        return path;
    };
    const std::string own = exportTo("own.pdf");
    QMPDFFactory::DestroyInstance();
    QMPDFFactory::SetInstance(new QtWriterFactory);
    const std::string qt = exportTo("qt.pdf");

    // Every paragraph of the script, in order, its lines joined; and where
    // Qt's writer puts it.
    const auto joined = [](std::string text) {
        std::string out;
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c))) out += c;
            else if (!out.empty() && out.back() != ' ') out += ' ';
        return out;
    };
    const std::string read = joined(CommandOutput("pdftotext '" + own + "' -"));
    size_t at = 0;
    for (const auto& [text, element] : ScriptPages()) {
        at = read.find(joined(text), at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << read;
    }
    // The same words on the same pages at the same places (Qt's writer
    // places glyphs at 1/64 of a point).
    const auto words = [](const std::string& pdf) {
        const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' -");
        const std::regex word(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
        std::vector<std::tuple<std::string, double, double>> out;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
            out.emplace_back((*it)[3].matched ? (*it)[3].str() : "<page>", (*it)[1].matched ? std::stod((*it)[1]) : 0,
                             (*it)[2].matched ? std::stod((*it)[2]) : 0);
        return out;
    };
    const auto ownWords = words(own), qtWords = words(qt);
    ASSERT_EQ(ownWords.size(), qtWords.size());
    for (size_t i = 0; i < ownWords.size(); ++i) {
        const auto& [text, x, y] = ownWords[i];
        const auto& [qtText, qtX, qtY] = qtWords[i];
        EXPECT_EQ(text, qtText);
        EXPECT_NEAR(x, qtX, 0.02) << text;
        EXPECT_NEAR(y, qtY, 0.02) << text;
    }

    const QImage mine = FirstPage(own, fFolder.Path(), "own"), theirs = FirstPage(qt, fFolder.Path(), "qt");
    ASSERT_FALSE(mine.isNull());
    ASSERT_EQ(mine.size(), theirs.size());
    int inked = 0, differ = 0;
    for (int y = 0; y < mine.height(); ++y)
        for (int x = 0; x < mine.width(); ++x) {
            const int a = qGray(mine.pixel(x, y)), b = qGray(theirs.pixel(x, y));
            inked += b < 128;
            differ += std::abs(a - b) > 96;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_LT(differ, inked / 50) << "of " << inked << " inked pixels";
}

}  // namespace
