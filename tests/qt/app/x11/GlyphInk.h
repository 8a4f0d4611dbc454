#pragma once

// Every letter with its ink: the words a PDF's text layer holds, with
// their boxes (poppler's pdftotext -bbox), and for each letter of each word
// whether a page image (the PDF rasterised, or the window's grab of the
// same page) carries the ink that letter leaves when it is set whole in
// the screenplay face. A letter cut by a clip, drawn over or pushed off its
// place shows too little of its own ink there; a test that reads only the
// text layer finds every letter all the same.
//
// A letter's ink is compared with the letter drawn alone in Courier Prime
// at the page's size, regular, bold, italic and bold italic (the text
// layer does not say which), moved by at most a pixel or two: the best fit
// must find nearly all of the letter's own dark pixels on the page.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PageImages.h"

namespace qmtest {

// One word of a PDF page, its box in points from the page's top left.
struct PdfWord {
    int page = 0;  // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // as pdftotext gives it (UTF-8, XML entities read)
};

inline std::string UnescapeXml(std::string text) {
    static const std::array<std::pair<const char*, const char*>, 5> kEntities{
        {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};
    for (const auto& [from, to] : kEntities)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::strlen(from), to);
    return text;
}

// The words of every page of `pdf`; empty when pdftotext cannot read it.
inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()),
                                            QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = -1;
    static const QRegularExpression kTag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = kTag.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({std::max(page, 0), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), UnescapeXml(m.captured(5).toStdString())});
    }
    return words;
}

// The dark pixels of a letter drawn alone, relative to its pen on the
// baseline.
struct LetterInk {
    std::vector<std::pair<int, int>> pixels;  // (dx, dy) from the pen, dy < 0 above the baseline
};

// The letter set whole in each of the four faces at `pixelSize`, cached.
class LetterShapes {
public:
    explicit LetterShapes(int pixelSize) : fSize(pixelSize) {}

    // Each face at four places between two pixels: a letter's edges shade
    // otherwise as its pen moves by a fraction of a pixel.
    const std::vector<LetterInk>& Of(char32_t letter) {
        auto found = fShapes.find(letter);
        if (found != fShapes.end()) return found->second;
        std::vector<LetterInk> faces;
        for (int face = 0; face < 4; ++face)
            for (int quarter = 0; quarter < 4; ++quarter) faces.push_back(Draw(letter, face & 1, face & 2, quarter / 4.0));
        return fShapes.emplace(letter, std::move(faces)).first->second;
    }

private:
    LetterInk Draw(char32_t letter, bool bold, bool italic, double fraction) const {
        QFont font(QStringLiteral("Courier Prime"));
        font.setPixelSize(fSize);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        const int side = fSize * 3;
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QPoint pen(fSize, fSize * 2);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(pen.x() + fraction, pen.y()), QString::fromUcs4(&letter, 1));
        }
        const Ink ink = InkOf(image);
        LetterInk out;
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                if (ink.At(x, y)) out.pixels.emplace_back(x - pen.x(), y - pen.y());
        return out;
    }

    int fSize;
    std::map<char32_t, std::vector<LetterInk>> fShapes;
};

// A letter of the text layer whose ink the page lacks.
struct MissingInk {
    int page = 0;
    std::string word;
    double x = 0, y = 0;  // the word's top left, in points
    int letter = 0;      // its place in the word, from 0
    double found = 0;    // the share of its own ink the page shows, 0 to 1
};

inline std::string Describe(const std::vector<MissingInk>& missing) {
    std::string out;
    for (const MissingInk& m : missing) {
        out += "page " + std::to_string(m.page + 1) + ", \"" + m.word + "\" at (" + std::to_string(int(m.x)) + ", " +
               std::to_string(int(m.y)) + ") letter " + std::to_string(m.letter + 1) + ": " +
               std::to_string(int(std::lround(m.found * 100))) + "% of its ink\n";
    }
    return out;
}

// Checks the letters of `words` on `pages` (page images at `pixelsPerPoint`
// pixels a point, the page's top left at (0, 0)); `rows[i]` limits page i
// to its top rows (what a window showed of it), 0 for the whole page. A
// letter passes when some fit of it, moved by up to two points (at least
// two pixels) across and a pixel up or down, finds at least `needed` of
// its own dark pixels on the page (within a pixel of where they belong): a
// window at a zoom rounds its letters' places to its pixels, a style run
// at a time, the paper does not (where they stand is held to the paper by
// the ink comparison of whole lines).
inline std::vector<MissingInk> LettersWithoutTheirInk(const std::vector<PdfWord>& words,
                                                     const std::vector<QImage>& pages, double pixelsPerPoint,
                                                     const std::vector<int>& rows = {}, double needed = 0.9) {
    const int size = int(std::lround(12 * pixelsPerPoint));
    const int across = std::max(2, int(std::lround(2 * pixelsPerPoint)));
    LetterShapes shapes(size);
    std::vector<Ink> inks;
    for (const QImage& page : pages) {
        // Ink within a pixel: a letter drawn a hair off still counts. The
        // red wavy line under a misspelt word crosses the descenders, as in
        // any word processor: where it stands it counts as the letter's.
        Ink ink = InkOf(page);
        const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb c = rgb.pixel(x, y);
                if (qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90) ink.on[size_t(y * ink.width + x)] = 1;
            }
        Ink near{ink.width, ink.height, std::vector<uint8_t>(ink.on.size())};
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x) near.on[size_t(y * ink.width + x)] = InkNear(ink, x, y, 1) ? 1 : 0;
        inks.push_back(std::move(near));
    }
    std::vector<MissingInk> missing;
    for (const PdfWord& word : words) {
        if (word.page >= int(inks.size())) continue;
        const Ink& ink = inks[size_t(word.page)];
        const std::u32string letters = QString::fromStdString(word.text).toStdU32String();
        if (letters.empty()) continue;
        const double advance = (word.xMax - word.xMin) / double(letters.size());
        const int limit = size_t(word.page) < rows.size() && rows[size_t(word.page)] > 0 ? rows[size_t(word.page)]
                                                                                          : ink.height;
        if (word.yMax * pixelsPerPoint > limit) continue;
        // Share of a letter's pixels found with its pen at (x, y).
        const auto share = [&](const LetterInk& shape, int x, int y) {
            if (shape.pixels.empty()) return 1.0;
            int found = 0;
            for (const auto& [dx, dy] : shape.pixels) found += ink.At(x + dx, y + dy) ? 1 : 0;
            return double(found) / double(shape.pixels.size());
        };
        const auto penOf = [&](size_t i) { return int(std::lround((word.xMin + advance * double(i)) * pixelsPerPoint)); };
        // The word's baseline: where its letters, taken together, fit best
        // between the box's top and bottom (each letter in the regular face
        // where it fits best across).
        int baseline = int(std::lround(word.yMax * pixelsPerPoint));
        double best = -1;
        for (int y = int(word.yMin * pixelsPerPoint); y <= int(std::ceil(word.yMax * pixelsPerPoint)); ++y) {
            double sum = 0;
            for (size_t i = 0; i < letters.size(); ++i) {
                double most = 0;
                const std::vector<LetterInk>& faces = shapes.Of(letters[i]);
                for (size_t regular = 0; regular < 4 && regular < faces.size(); ++regular)
                    for (int dx = -across; dx <= across; ++dx)
                        most = std::max(most, share(faces[regular], penOf(i) + dx, y));
                sum += most;
            }
            if (sum > best) {
                best = sum;
                baseline = y;
            }
        }
        for (size_t i = 0; i < letters.size(); ++i) {
            double most = 0;
            for (const LetterInk& shape : shapes.Of(letters[i]))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -across; dx <= across; ++dx)
                        most = std::max(most, share(shape, penOf(i) + dx, baseline + dy));
            if (most < needed) missing.push_back({word.page, word.text, word.xMin, word.yMin, int(i), most});
        }
    }
    return missing;
}

}  // namespace qmtest
