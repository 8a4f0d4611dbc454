// A saved script file opened and exported by a fresh process, as a writer
// meets it: each measurement runs in a child process of its own (this
// program started again with one step to take), so nothing is warm but
// the file in the kernel's page cache.
//
// - BM_ColdOpen: File > Open's work on the script, timed inside the child
//   step by step: the new script document the file is read into, made as
//   the script window makes one (new_ms: the first document of a process
//   also asks for the default printer's page), the file parsed into XML
//   nodes (parse_ms), the script read from them (read_ms), and every page
//   laid out (paginate_ms). The time is the four together; open_cpu_ms is
//   the child's CPU time over them.
// - BM_ColdPDF: the same open, then Save As PDF of the script (the format
//   the Save As dialog's PDF entry finds for a script), timed alone
//   (pdf_ms; its CPU time pdf_cpu_ms).
// - BM_ServicesOnly: the child runs the program's start-up and opens
//   nothing: what the open and the export add their memory to.
//
// The peak_MiB counter is the child's whole peak; the *_peak_MiB counters
// are its peak so far after the start-up, the new document, the parse,
// the read and the whole open (VmHWM), to show which step raises it.
//
// The argument is the script's pages: 200 is the committed benchmark
// script (bench/data/script-200.qmx); 100, 400, 1,000 and 6,000 are made
// for the run by qp_bench_script_maker the same way (QM_BENCH_SCRIPT_DIR
// names a folder to keep the made ones in and take them from next time). Each case reports the median of its
// runs (the manual time is their mean), the child's peak resident memory
// (ru_maxrss: the whole process, shared libraries included) and the time
// a page. Each child runs the program's own start-up (its Qt application
// object and every service, without the main window) off-screen, on the
// real Qt device with Courier Prime, in a private home folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMBenchSupport.h"
#include "QMFileSpec.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMSPDocument.h"
#include "QMSaveAsFormatRegistry.h"
#include "QMTxText.h"
#include "QMXMLDocument.h"
#include "QPBenchServices.h"
#include "TxLineBreak.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The process's CPU time so far (all its threads), in milliseconds: under
// a loaded machine the wall times move with the load, the CPU times less.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The process's peak resident memory so far (VmHWM), in MiB.
double PeakMiBSoFar() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}


// ---- The child's steps. Each writes "name value" lines to its result
// file and answers its exit code.

struct OpenedScript {
    std::unique_ptr<QMSPDocument> document;
    double newMs = 0, parseMs = 0, readMs = 0, paginateMs = 0, cpuMs = 0;
    double newPeakMiB = 0, parsePeakMiB = 0, readPeakMiB = 0;
    int32_t pages = 0;
};

// What the script window's File > Open does with a script file: a new
// script document as the window makes one, the file parsed, the script
// read from it, its pages shown and laid out to the last.
OpenedScript OpenScript(const std::string& path) {
    OpenedScript opened;
    const double cpuBegin = CpuMs();
    auto begin = Clock::now();
    opened.document = std::make_unique<QMSPDocument>();
    opened.document->SetNewDocumentDefaults();
    opened.newMs = MillisecondsSince(begin);
    opened.newPeakMiB = PeakMiBSoFar();
    qmbench::ReportMemoryStep("new-script");
    begin = Clock::now();
    std::string why;
    auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(path), &why);
    if (!xml) throw std::runtime_error("the script did not open: " + why);
    opened.parseMs = MillisecondsSince(begin);
    opened.parsePeakMiB = PeakMiBSoFar();
    qmbench::ReportMemoryStep("file-parsed");
    begin = Clock::now();
    opened.document->LoadFromXML(*xml, std::filesystem::path(path).filename().string());
    qmbench::ReportMemoryStep("script-read");
    xml.reset();
    opened.readMs = MillisecondsSince(begin);
    opened.readPeakMiB = PeakMiBSoFar();
    qmbench::ReportMemoryStep("parse-released");
    begin = Clock::now();
    opened.document->RegisterObservers();
    if (auto* pages = dynamic_cast<QMMultiPageText*>(opened.document->GetText())) pages->ShowPages();
    opened.document->GetText()->LayOutAll();
    opened.pages = opened.document->GetText()->GetPageCount(QMLayout::kAsIs);
    opened.paginateMs = MillisecondsSince(begin);
    qmbench::ReportMemoryStep("paginated");
    opened.cpuMs = CpuMs() - cpuBegin;
    return opened;
}

int ChildStep(const std::string& step, const std::string& results, const std::string& script, const std::string& pdf,
              Clock::time_point processBegin) {
    std::ofstream out(results);
    qmbench::ReportMemoryStep("qt-application");
    QPBenchServices services;
    qmbench::ReportMemoryStep("services");
    out << "services_ms " << MillisecondsSince(processBegin) << "\nservices_peak_MiB " << PeakMiBSoFar() << "\n";
    if (step == "--services") return 0;
    OpenedScript opened = OpenScript(script);
    const std::pair<const char*, double> figures[] = {
        {"new_ms", opened.newMs},           {"parse_ms", opened.parseMs},
        {"read_ms", opened.readMs},         {"paginate_ms", opened.paginateMs},
        {"pages", opened.pages},            {"new_peak_MiB", opened.newPeakMiB},
        {"parse_peak_MiB", opened.parsePeakMiB}, {"read_peak_MiB", opened.readPeakMiB},
        {"open_peak_MiB", PeakMiBSoFar()},  {"open_cpu_ms", opened.cpuMs}};
    for (const auto& [name, value] : figures) out << name << " " << value << "\n";
    if (step == "--open") return opened.pages > 0 ? 0 : 2;
    const double cpuBegin = CpuMs();
    const auto begin = Clock::now();
    QMFindSaveFormat(QMDocumentKind::kScript, QMPDFExportObject().GetDescription())
        .SaveDocument(*opened.document, QMFileSpec::QMFileSpecFromPath(pdf), QMSaveCopy::kCopy);
    out << "pdf_ms " << MillisecondsSince(begin) << "\npdf_cpu_ms " << CpuMs() - cpuBegin << "\n";
    qmbench::ReportMemoryStep("pdf-written");
    std::error_code error;
    return std::filesystem::file_size(pdf, error) > 0 && !error ? 0 : 3;
}

// ---- The parent: runs the children and gathers their figures.

std::filesystem::path gWorkFolder;  // private to this run

struct ChildRun {
    bool ok = false;
    double wallMs = 0;
    double peakMiB = 0;
    std::map<std::string, double> figures;
};

// The children's error stream goes to a file of the work folder (the
// start-up's warnings would drown the table); shown when a child fails.
std::filesystem::path ChildErrors() { return gWorkFolder / "child-errors.txt"; }

void ShowChildErrors() {
    std::ifstream in(ChildErrors());
    std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
}

ChildRun RunChild(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ChildRun run;
    const auto begin = Clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, ChildErrors().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.wallMs = MillisecondsSince(begin);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) ShowChildErrors();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

ChildRun RunStep(const std::string& step, const std::filesystem::path& script) {
    const auto results = gWorkFolder / "results.txt";
    std::filesystem::remove(results);
    ChildRun run = RunChild("/proc/self/exe",
                            {step, results.string(), script.string(), (gWorkFolder / "script.pdf").string()});
    std::ifstream in(results);
    std::string name;
    double value = 0;
    while (in >> name >> value) run.figures[name] = value;
    return run;
}

// The script of the given pages: the committed one, or one made for this
// run (empty when it could not be made).
std::filesystem::path ScriptOf(int64_t pages) {
    if (pages == 200) return QM_BENCH_SCRIPT_200;
    static std::map<int64_t, std::filesystem::path> made;
    if (auto found = made.find(pages); found != made.end()) return found->second;
    // A kept folder lets two builds open the very same long scripts, and
    // spares the making (many minutes at 6,000 pages) on the next run.
    const char* kept = std::getenv("QM_BENCH_SCRIPT_DIR");
    const std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : gWorkFolder;
    const auto path = folder / ("script-" + std::to_string(pages) + ".qmx");
    std::error_code error;
    if (kept && *kept && std::filesystem::file_size(path, error) > 0 && !error) return made[pages] = path;
    std::filesystem::create_directories(folder, error);
    const bool ok = RunChild(QM_BENCH_SCRIPT_MAKER, {std::to_string(pages), path.string()}).ok;
    return made[pages] = ok ? path : std::filesystem::path();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the step once an iteration; the iteration's time is the sum of the
// timed figures; every figure's median becomes a counter.
void MeasureStep(benchmark::State& state, const std::string& step, const std::vector<std::string>& timed) {
    const std::filesystem::path script = step == "--services" ? std::filesystem::path() : ScriptOf(state.range(0));
    if (step != "--services" && script.empty()) {
        state.SkipWithError("the script could not be made");
        return;
    }
    std::map<std::string, std::vector<double>> figures;
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunStep(step, script);
        if (!run.ok) {
            state.SkipWithError("the child did not finish cleanly");
            return;
        }
        double time = 0;
        for (const std::string& name : timed) time += run.figures.count(name) ? run.figures.at(name) : 0;
        state.SetIterationTime((timed.empty() ? run.wallMs : time) / 1000.0);
        for (const auto& [name, value] : run.figures) figures[name].push_back(value);
        figures["timed_ms"].push_back(timed.empty() ? run.wallMs : time);
        figures["process_ms"].push_back(run.wallMs);
        peak = std::max(peak, run.peakMiB);
    }
    for (const auto& [name, values] : figures) state.counters[name] = Median(values);
    state.counters["peak_MiB"] = peak;
    const double pages = state.counters.count("pages") ? double(state.counters["pages"]) : 0;
    if (pages > 0) state.counters["ms_per_page"] = Median(figures["timed_ms"]) / pages;
    if (!script.empty()) state.counters["file_kB"] = double(std::filesystem::file_size(script)) / 1000.0;
}

void BM_ServicesOnly(benchmark::State& state) { MeasureStep(state, "--services", {}); }
void BM_ColdOpen(benchmark::State& state) {
    MeasureStep(state, "--open", {"new_ms", "parse_ms", "read_ms", "paginate_ms"});
}
void BM_ColdPDF(benchmark::State& state) { MeasureStep(state, "--pdf", {"pdf_ms"}); }

}  // namespace

BENCHMARK(BM_ServicesOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ColdOpen)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ColdPDF)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
// The long scripts, to see whether the cost a page stays that of 200 pages;
// fewer runs, since one PDF of 6,000 pages takes seconds.
BENCHMARK(BM_ColdOpen)->Arg(1000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColdPDF)->Arg(1000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    const auto processBegin = Clock::now();
    if (argc == 5 && (std::strcmp(argv[1], "--services") == 0 || std::strcmp(argv[1], "--open") == 0 ||
                      std::strcmp(argv[1], "--pdf") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        std::atexit([] { qmbench::ReportMemoryStep("at-exit"); });
        QApplication app(argc, argv);
        // QM_CHECK_LINE_SCAN=1: every line's fast scan is compared with the
        // scan one character at a time; a difference fails the child.
        gTxLineScanCheck.on = !qEnvironmentVariableIsEmpty("QM_CHECK_LINE_SCAN");
        try {
            int code = ChildStep(argv[1], argv[2], argv[3], argv[4], processBegin);
            qmbench::ReportMemoryStep("services-released");
            if (gTxLineScanCheck.on) {
                std::fprintf(stderr, "line scans compared %lld, differed %lld\n",
                             static_cast<long long>(gTxLineScanCheck.compared),
                             static_cast<long long>(gTxLineScanCheck.differed));
                if (gTxLineScanCheck.differed != 0 || gTxLineScanCheck.compared == 0) code = 3;
            }
            return code;
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 4;
        }
    }
    // The children keep their settings in a private home, never the writer's.
    const qmbench::PrivateHome home("qm-cold-file-bench");
    if (home.Path().empty()) return 1;
    gWorkFolder = home.Path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
