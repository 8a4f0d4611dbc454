// Exporting a long text to PDF: a generated text of 120 Letter pages,
// laid out once, printed page by page through a print object on the PDF
// context (QPdfWriter into a file beside its final name, renamed when
// finished). Measures the printing path, not the layout.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QMMultiPageText.h"
#include "QMPrintObject.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPGraphicsPlatform.h"
#include "QPPrintToPDFContext.h"
#include "QPTxPrinter.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

#include "ScriptWords.h"

namespace {

class TextPagesObject : public QMPrintObject {
public:
    TextPagesObject(QMPrintContext context, QMMultiPageText& text, const std::vector<int32_t>& starts)
        : QMPrintObject(std::move(context), "bench"), fText(text), fStarts(starts) {}
    bool PrintPage(int32_t index) override {
        fPrinter.PrintPage(fText, GetPrintContext(), fStarts[index]);
        return index + 1 >= int32_t(fStarts.size());
    }
    std::string GetJobTitle() const override { return "bench"; }
    int32_t GetPageCount() const override { return int32_t(fStarts.size()); }

private:
    QMMultiPageText& fText;
    const std::vector<int32_t>& fStarts;
    QMTxPrinter fPrinter;
};

void BM_ExportLongTextToPDF(benchmark::State& state) {
    QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    QPGraphicsPlatform platform(72);
    TxSetGraphicsPlatform(&platform);
    QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
    {
        QMTxEngineScope engine;
        QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
        // Paragraphs of words, more than 120 pages of them.
        ScriptWords words;
        std::string body;
        std::vector<int32_t> paragraphs;
        for (int paragraph = 0; paragraph < 8000; ++paragraph) {
            paragraphs.push_back(int32_t(body.size()));
            body += words(12) + "\r";
        }
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(body.data()), int32_t(body.size()),
                     0, kTxInsertBulk, 0, 0);
        std::vector<int32_t> starts;
        // Each page printed from its first paragraph start.
        for (int32_t offset : paragraphs) {
            if (starts.size() == 120) break;
            if (text.GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate) == int32_t(starts.size()))
                starts.push_back(offset);
        }
        qmtest::TempDir folder;
        const std::string path = (folder.Path() / "export.pdf").string();
        for (auto _ : state) {
            QMPrintContext pdf(std::make_shared<QPPrintToPDFContext>(path));
            pdf.SetPageRect(text.GetPageRect());
            TextPagesObject job(pdf, text, starts);
            if (!job.Run()) state.SkipWithError("the export failed");
        }
        state.counters["pages"] = double(starts.size());
    }
    QMTxPrinterFactory::DestroyInstance();
    TxSetGraphicsPlatform(nullptr);
}
BENCHMARK(BM_ExportLongTextToPDF)->Unit(benchmark::kMillisecond);

}  // namespace
