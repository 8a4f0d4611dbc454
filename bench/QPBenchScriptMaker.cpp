// Makes the benchmarks' script file: a screenplay of about the asked number
// of US Letter pages, built through the document's own calls and saved by
// the program's own writer, as a writer's script would be saved.
//
//   qp_bench_script_maker <pages> <file.qmx>
//
// The program's own start-up runs first (without a window), in a private
// home folder, so the writer's settings are neither read nor written.
//
// The script starts as File > New makes it (the standard elements, the
// title page, the note types and revision sets of a new script, the page
// number header), takes the generated screenplay (scene headings, action,
// cues, parentheticals, speeches, transitions), and then, the same on
// every run: some speeches set side by side as dual dialogue, script notes
// anchored to some scene headings, and some action and speeches marked
// with the first two revision sets. It is laid out on the Qt device with
// Courier Prime before it is saved, as the script window would have it.
// The paragraph count is fitted so that the laid-out script comes out at
// the asked number of pages or just past it (up to 1,000 pages), or at most
// half a per cent past it (a longer one).

#include <QApplication>

#include <stdlib.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMDualDialogueEdits.h"
#include "QMFileSpec.h"
#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"
#include "QMRevisionMgr.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLDocument.h"
#include "QPBenchServices.h"
#include "ScriptStyles.h"

namespace {

namespace pt = boost::posix_time;

QMMultiPageText& PagesOf(QMSPDocument& document) { return dynamic_cast<QMMultiPageText&>(*document.GetText()); }

bool Is(const Paragraphs& paragraphs, size_t index, const char* element) {
    return index < paragraphs.size() && std::strcmp(paragraphs[index].second, element) == 0;
}

// A cue with its one-paragraph speech, followed by another such: a pair
// Dual Dialogue can set side by side.
bool StartsTwoSpeeches(const Paragraphs& paragraphs, size_t index) {
    return Is(paragraphs, index, "Character") && Is(paragraphs, index + 1, "Dialogue") &&
           Is(paragraphs, index + 2, "Character") && Is(paragraphs, index + 3, "Dialogue");
}

// A note of the given type anchored to the paragraph at `start`; its
// times are fixed so that the file is the same on every run.
void AnchorNote(QMSPDocument& document, int32_t start, int32_t scene) {
    QMScriptNoteMgr& notes = document.GetSPText().GetTextData().GetScriptNoteMgr();
    QMScriptNote note;
    note.SetName("Scene " + std::to_string(scene));
    const auto& types = notes.GetDefinitions();
    if (!types.empty()) note.SetType(types[size_t(scene) % types.size()].GetName());
    note.SetColor(QMScriptNote::ColorForIndex(1 + scene % 7));
    note.GetText().InsertText("Check the timing of this scene against the schedule.", QMRangeSpec(0, 0),
                              QMKeepFormat::kNo, QMRedraw::kNo);
    const pt::ptime when(boost::gregorian::date(2026, 12, 1), pt::hours(10) + pt::minutes(scene % 60));
    note.SetCreated(when);
    note.SetModified(when);
    const int32_t id = notes.AddNote(note);
    notes.PlaceNote(document.GetSPText().GetParagraphDataMgr(), id, start);
}

// The paragraphs put in, then dual dialogue, notes and revisions from the
// last paragraph back to the first, so that a change never moves a place
// still to be visited.
std::unique_ptr<QMSPDocument> BuildScript(int32_t generatedPages) {
    auto document = std::make_unique<QMSPDocument>();
    document->SetNewDocumentDefaults();
    PagesOf(*document).SetPageSizeByName("US Letter");
    PagesOf(*document).GetPageData().headerMgr.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kNo);
    QMTxText& text = *document->GetText();
    text.SuspendDrawing();
    const Paragraphs paragraphs = GenerateScreenplay(generatedPages);
    const std::vector<int32_t> starts = InsertParagraphs(text, document->GetScript().GetElementList(), paragraphs);

    std::vector<int32_t> sceneOf(paragraphs.size());
    for (size_t i = 0, scene = 0; i < paragraphs.size(); ++i) {
        if (Is(paragraphs, i, "Scene Heading")) ++scene;
        sceneOf[i] = int32_t(scene);
    }
    const auto& sets = document->GetSPText().GetTextData().GetRevisionMgr().GetRevisionSets();
    const int32_t firstSet = sets.size() > 0 ? sets[0].GetID() : 1;
    const int32_t secondSet = sets.size() > 1 ? sets[1].GetID() : 2;
    std::vector<bool> dualDone(size_t(sceneOf.empty() ? 1 : sceneOf.back() + 1), false);
    // Each Dual Dialogue edit lays the text out again from its start up to
    // the cue, which with the page-break rules makes a long script's making
    // grow with the square of its pages; without pages the same edits cost
    // a plain wrap, and the pages come back as they were before the save.
    QMMultiPageText& pages = PagesOf(*document);
    const bool pagesOn = pages.IsPageDisplayOn();
    const bool pageView = pages.IsPageView();
    if (pagesOn) pages.HidePages();
    int32_t actions = 0, speeches = 0;
    for (size_t i = paragraphs.size(); i-- > 0;) {
        const int32_t scene = sceneOf[i];
        const int32_t start = starts[i];
        const int32_t end = start + int32_t(paragraphs[i].first.size());
        const bool dualScene = scene % 5 == 0;
        if (dualScene && !dualDone[size_t(scene)] && StartsTwoSpeeches(paragraphs, i)) {
            dualDone[size_t(scene)] = QMMakeDualDialogue(document->GetSPText(), start) >= 0;
            continue;
        }
        if (Is(paragraphs, i, "Scene Heading") && scene % 7 == 3) AnchorNote(*document, start, scene);
        if (Is(paragraphs, i, "Action") && ++actions % 9 == 0)
            document->GetSPText().MarkRangeWithRevision(firstSet, QMRangeSpec(start, end));
        if (Is(paragraphs, i, "Dialogue") && !dualScene && ++speeches % 13 == 0)
            document->GetSPText().MarkRangeWithRevision(secondSet, QMRangeSpec(start, end));
    }
    if (pagesOn && pageView) pages.ShowPages();
    if (pagesOn && !pageView) pages.LayOutPages();
    text.ResumeDrawing(QMRedraw::kNo);
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
    text.LayOutAll();
    return document;
}

// Up to this many pages the script comes out at exactly the asked pages.
constexpr int32_t kFittedExactly = 1000;

int32_t PageCount(QMSPDocument& document) { return document.GetText()->GetPageCount(QMLayout::kAsIs); }

int MakeScript(int32_t pages, const std::string& path) {
    QPBenchServices services;
    // The generated screenplay's own page estimate runs short of laid-out
    // Letter pages: fit it, then take the first count that reaches the
    // asked pages.
    int32_t generated = pages;
    // A long script takes minutes a build: its count is fitted on a
    // 1,000-page one first, and it may come out up to half a per cent past
    // the asked pages.
    const bool longScript = pages > kFittedExactly;
    if (longScript) {
        const int32_t laidOut = PageCount(*BuildScript(kFittedExactly));
        if (laidOut > 0) generated = std::max(1, int32_t(int64_t(kFittedExactly) * pages / laidOut));
    }
    const auto closeEnough = [&](int32_t laidOut) {
        return longScript ? laidOut >= pages && laidOut <= pages + pages / 200 : laidOut == pages;
    };
    std::unique_ptr<QMSPDocument> document = BuildScript(generated);
    for (int attempt = 0; attempt < 4 && !closeEnough(PageCount(*document)); ++attempt) {
        const int32_t laidOut = PageCount(*document);
        if (laidOut <= 0) break;
        const int32_t next = std::max(1, int32_t(int64_t(generated) * pages / laidOut));
        if (next == generated) break;
        generated = next;
        document = BuildScript(generated);
    }
    while (PageCount(*document) < pages) {
        const int32_t laidOut = PageCount(*document);
        generated += longScript && laidOut > 0 ? 1 + int32_t(int64_t(generated) * (pages - laidOut) / laidOut) : 1;
        document = BuildScript(generated);
    }
    // The program's Save: the document's XML form written to the file.
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(QMFileSpec::QMFileSpecFromPath(path));
    const auto bytes = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
    std::printf("%s: %d pages, %d characters, %ju bytes\n", path.c_str(), PageCount(*document),
                document->GetText()->GetTextLength(), std::uintmax_t(bytes));
    return bytes > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s <pages> <file.qmx>\n", argv[0]);
        return EXIT_FAILURE;
    }
    std::string home = (std::filesystem::temp_directory_path() / "qm-script-maker-XXXXXX").string();
    if (!mkdtemp(home.data())) return EXIT_FAILURE;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int code = EXIT_FAILURE;
    {
        QApplication app(argc, argv);
        try {
            code = MakeScript(std::atoi(argv[1]), argv[2]);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return code;
}
