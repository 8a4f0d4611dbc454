#pragma once

// Pages as a reader sees them, to hold the screen to the paper: a PDF's
// pages rendered at a resolution (poppler's pdftoppm), the ink of an image
// (its dark pixels: black and grey text and rules, not the red of a
// spelling mark or the colour of a note flag), and where two inks differ,
// line by line.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qmtest {

// The pages of a PDF at `dpi`, in page order; empty when it cannot be read.
inline std::vector<QImage> PdfPageImages(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path folder = pdf.parent_path() / (pdf.stem().string() + "-pages");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                              QString::fromStdString(pdf.string()),
                                              QString::fromStdString((folder / "page").string())});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
    // page-1.png ... or page-01.png ...: the same width of number for all.
    QStringList names = QDir(QString::fromStdString(folder.string()))
                            .entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    std::vector<QImage> pages;
    for (const QString& name : names)
        pages.push_back(QImage(QString::fromStdString(folder.string()) + QLatin1Char('/') + name));
    return pages;
}

// The dark pixels of an image: one byte a pixel, 1 for ink.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> on;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y * width + x)]; }
};

inline Ink InkOf(const QImage& image) {
    Ink ink{image.width(), image.height(), std::vector<uint8_t>(size_t(image.width()) * size_t(image.height()))};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ink.on[size_t(y * ink.width + x)] =
                std::max({qRed(row[x]), qGreen(row[x]), qBlue(row[x])}) < 110 ? 1 : 0;
    }
    return ink;
}

// Whether `ink` has a dark pixel within `radius` of (x, y).
inline bool InkNear(const Ink& ink, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (ink.At(x + dx, y + dy)) return true;
    return false;
}

// Where two pages' inks differ: every band of rows (a line of 12-point
// text is 12 rows at 72 dpi) in which more than `allowed` dark pixels of
// one have no dark pixel of the other within `radius`. Empty when they
// show the same lines at the same places.
struct InkBand {
    int top = 0;
    int missing = 0;  // pixels of the paper the screen lacks
    int extra = 0;    // pixels of the screen the paper lacks
};

inline std::vector<InkBand> InkDifferences(const Ink& screen, const Ink& paper, int radius = 2, int allowed = 12,
                                           int band = 12) {
    std::vector<InkBand> bands;
    const int height = std::max(screen.height, paper.height);
    const int width = std::max(screen.width, paper.width);
    for (int top = 0; top < height; top += band) {
        InkBand found{top, 0, 0};
        for (int y = top; y < std::min(height, top + band); ++y)
            for (int x = 0; x < width; ++x) {
                if (paper.At(x, y) && !InkNear(screen, x, y, radius)) ++found.missing;
                if (screen.At(x, y) && !InkNear(paper, x, y, radius)) ++found.extra;
            }
        if (found.missing > allowed || found.extra > allowed) bands.push_back(found);
    }
    return bands;
}

inline std::string Describe(const std::vector<InkBand>& bands) {
    std::string out;
    for (const InkBand& b : bands)
        out += "rows " + std::to_string(b.top) + "-" + std::to_string(b.top + 11) + ": " + std::to_string(b.missing) +
               " dark pixels of the paper missing, " + std::to_string(b.extra) + " on screen only\n";
    return out;
}

// The two pages side by side and their difference (red: the paper's ink
// the screen lacks; blue: the screen's ink the paper lacks), to look at.
inline QImage DifferenceImage(const QImage& screen, const QImage& paper, int radius = 2) {
    const Ink a = InkOf(screen), b = InkOf(paper);
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    QImage out(3 * w, h, QImage::Format_RGB32);
    out.fill(Qt::white);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y < screen.height() && x < screen.width()) out.setPixel(x, y, screen.pixel(x, y));
            if (y < paper.height() && x < paper.width()) out.setPixel(w + x, y, paper.pixel(x, y));
            QRgb diff = qRgb(255, 255, 255);
            if (b.At(x, y)) diff = InkNear(a, x, y, radius) ? qRgb(190, 190, 190) : qRgb(230, 0, 0);
            else if (a.At(x, y) && !InkNear(b, x, y, radius)) diff = qRgb(0, 0, 230);
            out.setPixel(2 * w + x, y, diff);
        }
    return out;
}

}  // namespace qmtest
