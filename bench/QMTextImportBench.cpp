// A plain-text screenplay (the generated script laid out as a printout
// leaves it: cues, parentheticals and speeches indented, action and speeches
// wrapped, a blank line between elements) imported into a new script through
// the program's import sequence (drawing suspended, the three passes over the
// lines, the text laid out once). Goals: a 4 MB text (the import's limit)
// in under 2 s, and a time that grows with the text, not faster.
// BM_ImportPlainTextScript: the pages (30, 120, 200).
// BM_ImportPlainTextLines: the lines of the text (25,000, 100,000, 200,000),
// and 0 for the largest text the import takes (4 MB).
// BM_ImportRTFScript: the same screenplay as RTF, each paragraph in a style
// named after its element, opened as a script (200 and 2,000 pages).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "GeneratedScreenplay.h"
#include "QMIStream.h"
#include "QMImportFile.h"
#include "QMMemObject.h"
#include "QMTextImportObject.h"
#include "QMSPDocument.h"
#include "QMScene.h"
#include "QMScript.h"
#include "ScriptDocumentSupport.h"
#include "ScriptStyles.h"

namespace {

// Words wrapped into lines of at most `width` characters after `indent` blanks.
void Wrap(std::string& out, const std::string& text, size_t indent, size_t width) {
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + '\n';
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        start = end + 1;
    }
    if (!line.empty()) out += std::string(indent, ' ') + line + '\n';
}

std::string PlainTextScreenplay(int32_t pages) {
    std::string out;
    for (const auto& [text, element] : GenerateScreenplay(pages)) {
        const std::string name = element;
        if (name == "Scene Heading") out += '\n' + text + "\n\n";
        else if (name == "Action") Wrap(out, text, 0, 60), out += '\n';
        else if (name == "Character") out += std::string(20, ' ') + text + '\n';
        else if (name == "Parenthetical") out += std::string(15, ' ') + text + '\n';
        else if (name == "Dialogue") Wrap(out, text, 10, 35), out += '\n';
        else out += std::string(45, ' ') + text + "\n\n";
    }
    return out;
}

// Times `import` of the bytes into a new script with the standard
// elements, the script's making and deleting left out.
template <class Import>
void TimeImport(benchmark::State& state, const std::string& bytes, Import import) {
    doctest::Engine engine;
    int32_t length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QMSPDocument>();
        DefineStandardElements(document->GetScript().GetElementList(), *document->GetText());
        state.ResumeTiming();
        if (!import(*document, bytes)) {
            state.SkipWithError("import failed");
            break;
        }
        length = document->GetText()->GetTextLength();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["chars"] = double(length);
}

void BM_ImportPlainTextScript(benchmark::State& state) {
    TimeImport(state, PlainTextScreenplay(int32_t(state.range(0))), [](QMSPDocument& document, const std::string& text) {
        return QMImportFile::ImportPlainTextScript(document, text, "script.txt");
    });
}
BENCHMARK(BM_ImportPlainTextScript)->Arg(30)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

// The screenplay's text cut to that many lines, or to the import's limit.
std::string PlainTextOfLines(int64_t lines) {
    const std::string page = PlainTextScreenplay(200);
    std::string out;
    int64_t count = 0;
    const size_t limit = lines > 0 ? SIZE_MAX : QMImportFile::kMaxPlainTextBytes;
    while (lines == 0 || count < lines) {
        for (size_t at = 0; at < page.size() && (lines == 0 || count < lines);) {
            const size_t end = page.find('\n', at) + 1;
            if (out.size() + (end - at) > limit) return out;
            out.append(page, at, end - at);
            at = end;
            ++count;
        }
    }
    return out;
}

void BM_ImportPlainTextLines(benchmark::State& state) {
    const std::string text = PlainTextOfLines(state.range(0));
    doctest::Engine engine;
    int32_t pages = 0;
    double layoutMs = 0;
    int32_t scenes = 0;
    int32_t omitted = 0;
    double scenesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QMSPDocument>();
        DefineStandardElements(document->GetScript().GetElementList(), *document->GetText());
        QMMemObject block(int32_t(text.size()) + 1, 64 * 1024);
        block.Write(text.data(), int32_t(text.size()));
        QMIStream input(block);
        input.Rewind();
        state.ResumeTiming();
        // The program's sequence without its size check: 200,000 lines of
        // this text are more than the 4 MB a file may have.
        QMTextImportObject importer(*document, &input, "script.txt");
        if (!QMImportFile::Run(*document->GetText(), importer)) {
            state.SkipWithError("import failed");
            break;
        }
        state.PauseTiming();
        // What the window adds before it shows the script: every page laid out.
        const auto laying = std::chrono::steady_clock::now();
        pages = document->GetText()->GetPageCount(QMLayout::kUpdate);
        layoutMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - laying).count();
        // And what the navigator's scene table asks of every scene: whether
        // it is omitted (each question reads its scene alone).
        const auto asking = std::chrono::steady_clock::now();
        for (const QMScene& scene : document->GetScript().GetScenes()) omitted += scene.IsOmitted();
        scenesMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asking).count();
        scenes = document->GetScript().GetSceneCount();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(text.size());
    state.counters["lines"] = double(std::count(text.begin(), text.end(), '\n'));
    state.counters["pages"] = double(pages);
    state.counters["layout_ms"] = layoutMs / double(std::max<int64_t>(1, int64_t(state.iterations())));
    state.counters["scenes"] = double(scenes);
    state.counters["omitted_ms"] = scenesMs / double(std::max<int64_t>(1, int64_t(state.iterations())));
    if (omitted != 0) state.SkipWithError("a scene of the text reads as omitted");
}
// The screenplay as RTF in which each paragraph's style is named after
// its element, as a word processor's screenplay styles are.
std::string RTFScreenplay(int32_t pages) {
    static const char* const kElements[] = {"Scene Heading", "Action", "Character", "Parenthetical", "Dialogue",
                                            "Transition"};
    std::string out = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Courier New;}}{\\stylesheet{\\s0 Normal;}";
    for (int i = 0; i < 6; ++i) out += "{\\s" + std::to_string(i + 1) + " " + kElements[i] + ";}";
    out += "}\n";
    for (const auto& [text, element] : GenerateScreenplay(pages)) {
        int style = 0;
        for (int i = 0; i < 6; ++i)
            if (std::string(element) == kElements[i]) style = i + 1;
        out += "\\pard\\plain\\s" + std::to_string(style) + "\\f0\\fs24 " + text + "\\par\n";
    }
    return out + "}";
}

void BM_ImportRTFScript(benchmark::State& state) {
    TimeImport(state, RTFScreenplay(int32_t(state.range(0))), [](QMSPDocument& document, const std::string& rtf) {
        return QMImportFile::ImportRTFScript(document, rtf, "script.rtf");
    });
}
BENCHMARK(BM_ImportRTFScript)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportPlainTextLines)->Arg(25000)->Arg(100000)->Arg(200000)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
