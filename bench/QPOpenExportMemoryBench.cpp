// Peak memory of opening the generated 200-page script from its file and
// exporting it to PDF (the standard elements in Courier Prime on US
// Letter, through the program's Qt services, off-screen). Each
// measurement runs in a process of its own, this program started again
// with a step to take, and reads that process's peak resident memory from
// the kernel (ru_maxrss): the whole process as a writer's machine sees it,
// the shared libraries' pages included. The "services only" case starts
// the same services and opens nothing, which is what the open and the
// export add to.
//
// With QM_MEMORY_STEPS set, a child also writes to its error stream what
// it holds after each step (/proc/self/smaps_rollup and the peak so far),
// to show which step adds what.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExportObjectFactory.h"
#include "QMFileSpec.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMSPDocument.h"
#include "QMSaveAsFormat.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMXMLDocument.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "QMBenchSupport.h"
#include "QPBenchPDFServices.h"
#include "ScriptStyles.h"

namespace {

constexpr int kPages = 200;

// The program's Qt services for one step, released at its end.
class MemoryBenchServices : public QPBenchPDFServices {
public:
    MemoryBenchServices() {
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
        QMCoreExportObjectFactory::SetInstance(new QMExportObjectFactory);
        fEngine = std::make_unique<QMTxEngineScope>();
        QMBuildDefaultElement();
        PageBreakRules::Register();
    }
    ~MemoryBenchServices() {
        fEngine.reset();
        QMCoreExportObjectFactory::DestroyInstance();
        QMXMLDocumentFactory::DestroyInstance();
        QMXMLFactory::DestroyInstance();
    }

private:
    std::unique_ptr<QMTxEngineScope> fEngine;
};


// A new script on US Letter with the standard elements, as File > New.
std::unique_ptr<QMSPDocument> NewLetterScript() {
    auto document = std::make_unique<QMSPDocument>();
    document->GetScript().GetMoreContinued().SetDocumentDefaults();
    dynamic_cast<QMMultiPageText&>(*document->GetText()).SetPageSizeByName("US Letter");
    document->GetScript().ResetElements();
    return document;
}

// The steps a child process takes; each returns its exit code.
int WriteScript(const std::string& file) {
    MemoryBenchServices services;
    auto document = NewLetterScript();
    document->GetText()->SuspendDrawing();
    InsertParagraphs(*document->GetText(), document->GetScript().GetElementList(), GenerateScreenplay(kPages));
    document->GetText()->ResumeDrawing(QMRedraw::kNo);
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(QMFileSpec::QMFileSpecFromPath(file));
    return std::filesystem::exists(file) ? 0 : 1;
}

int OpenAndExport(const std::string& file, const std::string& pdf) {
    qmbench::ReportMemoryStep("Qt application");
    MemoryBenchServices services;
    qmbench::ReportMemoryStep("services");
    if (file.empty()) return 0;  // the services alone
    auto document = NewLetterScript();
    qmbench::ReportMemoryStep("new script");
    std::string why;
    auto opened = QMXMLDocumentFactory::Instance()->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(file), &why);
    if (!opened) return 2;
    qmbench::ReportMemoryStep("file parsed");
    opened->ReadIntoDocument(*document, "Generated.qmx");
    qmbench::ReportMemoryStep("script read");
    opened.reset();
    qmbench::ReportMemoryStep("parse released");
    QMSaveAsFormat(new QMSPToPDFExportObject(false))
        .SaveDocument(*document, QMFileSpec::QMFileSpecFromPath(pdf), QMSaveCopy::kCopy);
    qmbench::ReportMemoryStep("exported");
    document.reset();
    qmbench::ReportMemoryStep("script released");
    return std::filesystem::file_size(pdf) > 0 ? 0 : 3;
}

struct ChildRun {
    bool ok = false;
    double wallSeconds = 0;
    double peakMiB = 0;
};

ChildRun RunChild(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "/proc/self/exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ChildRun run;
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The script's file, written once for the whole run by a child of its own
// (empty until then, and when it could not be written).
std::filesystem::path gWorkFolder;  // private to this run
std::filesystem::path gScriptFile;
bool gScriptTried = false;

const std::filesystem::path& ScriptFile() {
    if (!gScriptTried) {
        gScriptTried = true;
        const auto path = gWorkFolder / "script.qmx";
        if (RunChild({"--write-script", path.string()}).ok) gScriptFile = path;
    }
    return gScriptFile;
}

void MeasureChild(benchmark::State& state, bool openAndExport) {
    if (ScriptFile().empty()) {
        state.SkipWithError("the script could not be written");
        return;
    }
    const auto pdf = gWorkFolder / "script.pdf";
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = openAndExport ? RunChild({"--open-export", ScriptFile().string(), pdf.string()})
                                           : RunChild({"--open-export", "", pdf.string()});
        if (!run.ok) {
            state.SkipWithError("the child did not finish cleanly");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_ServicesOnlyPeakMemory(benchmark::State& state) { MeasureChild(state, false); }
void BM_OpenAndExport200PagesPeakMemory(benchmark::State& state) { MeasureChild(state, true); }

BENCHMARK(BM_ServicesOnlyPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenAndExport200PagesPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--write-script") == 0 || std::strcmp(argv[1], "--open-export") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (std::strcmp(argv[1], "--write-script") == 0) return argc == 3 ? WriteScript(argv[2]) : 1;
        if (argc != 4) return 1;
        const int code = OpenAndExport(argv[2], argv[3]);
        qmbench::ReportMemoryStep("services released");
        return code;
    }
    // The children keep their settings in a private home, never the writer's.
    const qmbench::PrivateHome home("qm-memory-bench");
    if (home.Path().empty()) return 1;
    gWorkFolder = home.Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
