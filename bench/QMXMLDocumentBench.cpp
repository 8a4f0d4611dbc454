// Saving and opening a generated 120-page screenplay in the program's XML
// format (the standard elements, a script of about 170,000 characters, on
// the engine's deterministic test device). Saving is the whole write:
// the document into bytes and the bytes through a temporary file into
// place. Serialising is the bytes alone from the document's tree, by the
// program's own writer (argument 0) and by the library's serialiser (1),
// which the writer's bytes equal. Opening is the parse and the build of the script from the bytes
// held in memory, without laying it out.
//
// The open's peak memory is counted through the program's allocations
// (operator new): the counters say how far the open's peak lies above the
// script it leaves behind, in multiples of the file's size.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "GeneratedScreenplay.h"
#include "QMElementDefaults.h"
#include "QMExitHandlers.h"
#include "QMFileSpec.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMXMLCursor.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXML.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"
#include "ScriptStyles.h"
#include "TxTestGraphics.h"

// Every allocation of the program counted: the bytes held now and the
// most held since the last reset.
namespace {

std::atomic<int64_t> gHeld{0};
std::atomic<int64_t> gPeak{0};
constexpr size_t kHeader = 16;  // keeps the block's size, and the alignment of new

void* Allocate(size_t size) {
    void* block = std::malloc(size + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    const int64_t held = gHeld += int64_t(size);
    for (int64_t peak = gPeak; held > peak && !gPeak.compare_exchange_weak(peak, held);) {
    }
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
    if (!pointer) return;
    char* block = static_cast<char*>(pointer) - kHeader;
    gHeld -= int64_t(*reinterpret_cast<size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }

namespace {

// The engine on the test device, the native file system and the format's
// factories, for the whole run.
struct Environment {
    Environment() {
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        QMBuildDefaultElement();
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

std::unique_ptr<QMSPDocument> NewScript() {
    auto document = std::make_unique<QMSPDocument>();
    DefineStandardElements(document->GetScript().GetElementList(), *document->GetText());
    return document;
}

std::unique_ptr<QMSPDocument> GeneratedScript() {
    auto document = NewScript();
    // Nothing is drawn while the paragraphs go in.
    document->GetText()->SuspendDrawing();
    InsertParagraphs(*document->GetText(), document->GetScript().GetElementList(), GenerateScreenplay(120));
    document->GetText()->ResumeDrawing(QMRedraw::kNo);
    return document;
}

void BM_SaveScript(benchmark::State& state) {
    Env();
    const auto script = GeneratedScript();
    const auto file = std::filesystem::temp_directory_path() / "qm_xml_bench.qmx";
    for (auto _ : state) QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(QMFileSpec::QMFileSpecFromPath(file.string()));
    state.counters["file_kB"] = double(std::filesystem::file_size(file)) / 1024;
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveScript)->Unit(benchmark::kMillisecond);

void BM_SerialiseScript(benchmark::State& state) {
    Env();
    const auto script = GeneratedScript();
    const std::unique_ptr<QMXMLDocument> xml = QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script);
    xml->WriteRootElement();
    xml->WriteDocument();
    auto& cursor = dynamic_cast<QMXercesXML&>(xml->GetRootNode());
    const bool library = state.range(0) != 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        QMMemObject block(1024 * 1024, 1024 * 1024);
        QMOStream out(block);
        library ? cursor.WriteWithLibrary(out) : cursor.Write(out);
        bytes = block.GetLength();
    }
    state.counters["file_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_SerialiseScript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenScript(benchmark::State& state) {
    Env();
    const std::string bytes = QMXMLDocumentFactory::Instance()->CreateDocumentFor(*GeneratedScript())->WriteAll();
    int64_t overhead = 0;
    int64_t script = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = NewScript();
        const int64_t before = gHeld;
        gPeak = before;
        state.ResumeTiming();
        QMXMLDocumentFactory::Instance()->OpenDocumentString(bytes)->ReadIntoDocument(*document, "Generated.qmx");
        state.PauseTiming();
        script = gHeld - before;
        overhead = gPeak - gHeld;
        document.reset();
        state.ResumeTiming();
    }
    state.counters["file_kB"] = double(bytes.size()) / 1024;
    state.counters["script_kB"] = double(script) / 1024;
    state.counters["peak_above_script_x_file"] = double(overhead) / double(bytes.size());
}
BENCHMARK(BM_OpenScript)->Unit(benchmark::kMillisecond);

}  // namespace
