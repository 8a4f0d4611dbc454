// A plain-text screenplay of about 200 pages (the generated script laid out
// as a printout leaves it: cues, parentheticals and speeches indented, action
// and speeches wrapped, a blank line between elements) imported into a new
// script through the program's import sequence (drawing suspended, the three
// passes over the lines). Goal: a 120-page script in well under a second.
// Argument: the pages (30, 120, 200).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GeneratedScreenplay.h"
#include "QMImportFile.h"
#include "QMSPDocument.h"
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

void BM_ImportPlainTextScript(benchmark::State& state) {
    const std::string text = PlainTextScreenplay(int32_t(state.range(0)));
    doctest::Engine engine;
    int32_t length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QMSPDocument>();
        DefineStandardElements(document->GetScript().GetElementList(), *document->GetText());
        state.ResumeTiming();
        if (!QMImportFile::ImportPlainTextScript(*document, text, "script.txt")) {
            state.SkipWithError("import failed");
            break;
        }
        length = document->GetText()->GetTextLength();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(text.size());
    state.counters["chars"] = double(length);
}
BENCHMARK(BM_ImportPlainTextScript)->Arg(30)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
