// The two PDF writers the program could print through, given the same
// pages: 122 Letter pages of 55 lines of 12-point Courier Prime placed
// glyph by glyph (what a script's printed pages hand the writer), written
// to a file by Qt's PDF writer through a painter's glyph runs (with and
// without the allocator kept from giving memory back between pages), and
// by Cairo's PDF surface through its glyph drawing. Measures the writer
// alone: no layout, no engine.

#include <benchmark/benchmark.h>

#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "QMTestSupport.h"
#include "QPGraphicsPlatform.h"

namespace {

constexpr int kPages = 122;
constexpr int kLines = 55;
constexpr double kAdvance = 7.2;  // 0.6 em at 12 points

std::string LineText(int page, int line) {
    std::string text = "Line " + std::to_string(line) + " of page " + std::to_string(page) + ": ";
    while (text.size() < 60) text += "the rain falls on the town ";
    return text.substr(0, 60);
}

QFont ScriptFont() {
    QFont font(QStringLiteral("Courier Prime"));
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void WriteWithQt(const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    const QRawFont raw = QRawFont::fromFont(ScriptFont());
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) writer.newPage();
        for (int line = 0; line < kLines; ++line) {
            const QString text = QString::fromStdString(LineText(page, line));
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(raw.glyphIndexesForString(text));
            QList<QPointF> positions(text.size());
            for (qsizetype i = 0; i < text.size(); ++i) positions[i] = QPointF(108 + i * kAdvance, 72 + line * 12);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
}

cairo_font_face_t* CairoScriptFace() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Courier Prime"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

void WriteWithCairo(const std::string& path, cairo_font_face_t* face) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 12);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    std::vector<cairo_glyph_t> glyphs;
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < kLines; ++line) {
            const std::string text = LineText(page, line);
            cairo_glyph_t* converted = nullptr;
            int count = 0;
            cairo_scaled_font_text_to_glyphs(font, 108, 72 + line * 12, text.data(), int(text.size()), &converted,
                                             &count, nullptr, nullptr, nullptr);
            glyphs.assign(converted, converted + count);
            cairo_glyph_free(converted);
            for (int i = 0; i < count; ++i) glyphs[size_t(i)].x = 108 + i * kAdvance;
            cairo_show_glyphs(cr, glyphs.data(), count);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_QtWriter(benchmark::State& state) {
    QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    if (state.range(0) != 0) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "qt.pdf").string();
    for (auto _ : state) WriteWithQt(path);
}
// The untuned run first: the tuning lasts for the process.
BENCHMARK(BM_QtWriter)->Arg(0)->Arg(1)->ArgName("tuned")->Unit(benchmark::kMillisecond);

void BM_CairoWriter(benchmark::State& state) {
    QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    cairo_font_face_t* face = CairoScriptFace();
    qmtest::TempDir folder;
    const std::string path = (folder.Path() / "cairo.pdf").string();
    for (auto _ : state) WriteWithCairo(path, face);
    cairo_font_face_destroy(face);
}
BENCHMARK(BM_CairoWriter)->Unit(benchmark::kMillisecond);

}  // namespace
