// Building a script's paragraphs and opening a script file, on the real Qt
// device with Courier Prime on US Letter (the standard elements, the
// generated screenplay of 30, 120 and 200 pages).
//
// - BM_BuildScript: the paragraphs put into a new script's text, each with
//   its element's style, as a reader does; with drawing suspended (qt
//   arg "suspended" = 1) and with drawing on and no window showing the text
//   (0), which must cost no more.
// - BM_ParseScriptFile: the file read from disk and parsed into XML nodes.
// - BM_ReadScriptFile: that and the script built from the nodes.
// - BM_OpenScriptFile: the whole open, the script paginated at the end
//   (every block laid out and every page end decided).
// - BM_OpenLongParagraph: the same three steps for a script of one Action
//   paragraph of 1 to 16 MB, whose time must grow with its length alone.
// - BM_OpenDraftFile: the three steps for a production draft as the
//   program saves it: revised passages, numbered scenes, script notes and
//   the page-number header. The file is QM_BENCH_SCRIPT when set, else
//   bench/data/script-200.qmx when there is one, else a generated 200-page
//   draft saved once. Its first row (cold:1) is the first open in the
//   process when run alone (--benchmark_filter=BM_OpenDraftFile).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchDraftScript.h"
#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExitHandlers.h"
#include "QMFileSpec.h"
#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "ScriptStyles.h"
#include "TxGraphicsPlatform.h"

namespace {

// The Qt device with the program's fonts, the native file system and the
// document format's factories, for one benchmark.
class OpenBenchScene {
public:
    OpenBenchScene() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMFileSystemFactory::SetInstance(&fFiles);
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
        fEngine = std::make_unique<QMTxEngineScope>();
        QMBuildDefaultElement();
        PageBreakRules::Register();
    }
    ~OpenBenchScene() {
        fEngine.reset();
        QMXMLDocumentFactory::DestroyInstance();
        QMXMLFactory::DestroyInstance();
        QMFileSystemFactory::SetInstance(nullptr);
        QMExitHandlers::RunAll();
        TxSetGraphicsPlatform(nullptr);
    }
    OpenBenchScene(const OpenBenchScene&) = delete;
    OpenBenchScene& operator=(const OpenBenchScene&) = delete;

    // A new script as the program makes one before anything goes in.
    static std::unique_ptr<QMSPDocument> NewScript() { return NewBenchScript(); }
    static QMMultiPageText& TextOf(QMSPDocument& document) { return BenchTextOf(document); }

private:
    QPGraphicsPlatform fPlatform{72};
    QPFileSystemFactory fFiles;
    std::unique_ptr<QMTxEngineScope> fEngine;
};

void BuildInto(QMSPDocument& document, const Paragraphs& paragraphs, bool suspended) {
    QMMultiPageText& text = OpenBenchScene::TextOf(document);
    if (suspended) text.SuspendDrawing();
    InsertParagraphs(text, document.GetScript().GetElementList(), paragraphs);
    if (suspended) text.ResumeDrawing(QMRedraw::kNo);
}

void BM_BuildScript(benchmark::State& state) {
    OpenBenchScene scene;
    const Paragraphs paragraphs = GenerateScreenplay(int32_t(state.range(0)));
    int64_t characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = OpenBenchScene::NewScript();
        state.ResumeTiming();
        BuildInto(*document, paragraphs, state.range(1) != 0);
        state.PauseTiming();
        characters = OpenBenchScene::TextOf(*document).GetTextLength();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["chars"] = double(characters);
    state.counters["paragraphs"] = double(paragraphs.size());
}

// The generated script saved once into a private file.
class SavedScript {
public:
    explicit SavedScript(int32_t pages)
        : fPath(std::filesystem::temp_directory_path() /
                ("qp_open_bench_" + std::to_string(::getpid()) + "_" + std::to_string(pages) + ".qmx")) {
        auto document = OpenBenchScene::NewScript();
        BuildInto(*document, GenerateScreenplay(pages), true);
        QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(File());
    }
    ~SavedScript() { std::filesystem::remove(fPath); }
    SavedScript(const SavedScript&) = delete;
    SavedScript& operator=(const SavedScript&) = delete;
    QMFileSpec File() const { return QMFileSpec::QMFileSpecFromPath(fPath.string()); }
    double KiloBytes() const { return double(std::filesystem::file_size(fPath)) / 1024; }

private:
    std::filesystem::path fPath;
};

enum class OpenStep { kParse, kRead, kPaginate };

// Times the open of `spec` up to `last` on a new script each round; the
// page count of the last round when it paginates.
int32_t TimeOpen(benchmark::State& state, const QMFileSpec& spec, const std::string& name, OpenStep last) {
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = OpenBenchScene::NewScript();
        state.ResumeTiming();
        auto file = QMXMLDocumentFactory::Instance()->OpenDocumentFile(spec);
        if (last != OpenStep::kParse) file->ReadIntoDocument(*document, name);
        if (last == OpenStep::kPaginate) {
            OpenBenchScene::TextOf(*document).LayOutAll();
            pages = OpenBenchScene::TextOf(*document).GetPageCount(QMLayout::kAsIs);
        }
        state.PauseTiming();
        file.reset();
        document.reset();
        state.ResumeTiming();
    }
    return pages;
}

void OpenFile(benchmark::State& state, OpenStep last) {
    OpenBenchScene scene;
    const SavedScript saved(int32_t(state.range(0)));
    const int32_t pages = TimeOpen(state, saved.File(), "Generated.qmx", last);
    state.counters["file_kB"] = saved.KiloBytes();
    if (last == OpenStep::kPaginate) state.counters["pages"] = pages;
}

void BM_ParseScriptFile(benchmark::State& state) { OpenFile(state, OpenStep::kParse); }
void BM_ReadScriptFile(benchmark::State& state) { OpenFile(state, OpenStep::kRead); }
void BM_OpenScriptFile(benchmark::State& state) { OpenFile(state, OpenStep::kPaginate); }

// One Action paragraph of words and sentences, `bytes` long, in a file of
// its own: the open must take time in proportion to it.
class LongParagraphFile {
public:
    explicit LongParagraphFile(int64_t bytes)
        : fPath(std::filesystem::temp_directory_path() /
                ("qp_open_bench_" + std::to_string(::getpid()) + "_long_" + std::to_string(bytes) + ".qmx")) {
        std::string words;
        while (int64_t(words.size()) < bytes) words += "Rain drums on the roof of the car. ";
        words.resize(size_t(bytes));
        std::ofstream(fPath, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillmate DocumentType=\"Script\" Template=\"No\" "
               "Version=\"2\"><Content><Paragraph Type=\"Action\"><Text>"
            << words << "</Text></Paragraph></Content></Quillmate>\n";
    }
    ~LongParagraphFile() { std::filesystem::remove(fPath); }
    LongParagraphFile(const LongParagraphFile&) = delete;
    LongParagraphFile& operator=(const LongParagraphFile&) = delete;
    QMFileSpec File() const { return QMFileSpec::QMFileSpecFromPath(fPath.string()); }

private:
    std::filesystem::path fPath;
};

// The open of one long paragraph, step by step (range(1): 0 parse, 1
// read, 2 paginate), at 1 to 16 MB: each doubling should double the time,
// no more.
void BM_OpenLongParagraph(benchmark::State& state) {
    OpenBenchScene scene;
    const LongParagraphFile saved(state.range(0) * 1024 * 1024);
    const auto last = OpenStep(state.range(1));
    const int32_t pages = TimeOpen(state, saved.File(), "Long.qmx", last);
    if (last == OpenStep::kPaginate) state.counters["pages"] = pages;
}

void BM_OpenDraftFile(benchmark::State& state) {
    OpenBenchScene scene;
    const DraftFile draft;
    const auto last = OpenStep(state.range(0));
    const int32_t pages = TimeOpen(state, draft.File(), "Draft.qmx", last);
    state.counters["file_kB"] = draft.KiloBytes();
    if (last == OpenStep::kPaginate) state.counters["pages"] = pages;
}

}  // namespace

// First, so that its cold row is the process's first open.
BENCHMARK(BM_OpenDraftFile)
    ->ArgsProduct({{2}, {1}})
    ->ArgNames({"step", "cold"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OpenDraftFile)
    ->ArgsProduct({{0, 1, 2}, {0}})
    ->ArgNames({"step", "cold"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLongParagraph)
    ->ArgsProduct({{1, 2, 4, 8, 16}, {0, 1, 2}})
    ->ArgNames({"MB", "step"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BuildScript)
    ->ArgsProduct({{30, 120, 200}, {1, 0}})
    ->ArgNames({"pages", "suspended"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseScriptFile)->Arg(120)->ArgName("pages")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScriptFile)->Arg(120)->ArgName("pages")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScriptFile)->Args({120})->Args({200})->ArgName("pages")->Unit(benchmark::kMillisecond);
