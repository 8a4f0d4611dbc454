#pragma once

// A production draft for the open and export benchmarks: the generated
// 200-page screenplay with revised passages, numbered scenes and script
// notes, saved as the program saves it. QM_BENCH_SCRIPT names another
// file to use; bench/data/script-200.qmx (a script saved by the program)
// is used when it is there. QM_BENCH_PAGES sets the generated draft's
// length (200 pages unless given).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "GeneratedScreenplay.h"
#include "QMFileSpec.h"
#include "QMMultiPageText.h"
#include "QMRevisionMgr.h"
#include "QMSPDocument.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLDocumentFactory.h"
#include "ScriptStyles.h"

inline QMMultiPageText& BenchTextOf(QMSPDocument& document) {
    return dynamic_cast<QMMultiPageText&>(*document.GetText());
}

// A new script as the program makes one before anything goes in.
inline std::unique_ptr<QMSPDocument> NewBenchScript() {
    auto document = std::make_unique<QMSPDocument>();
    document->GetScript().GetMoreContinued().SetDocumentDefaults();
    BenchTextOf(*document).SetPageSizeByName("US Letter");
    document->GetScript().ResetElements();
    return document;
}

inline QMRevisionObject BenchRevisionSet(int32_t id, const char* name, size_t pageColor) {
    QMRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    set.SetPageColor(kQMRevisionPageColors[pageColor]);
    set.SetColor(QMColor(0, 0, 0xFFFF));
    set.SetMark(id == 1 ? "*" : "**");
    return set;
}

// The generated script made a production draft: two revision sets, each
// marking a passage of every tenth scene or so, the scenes numbered, a
// note on every fifth heading.
inline void MakeDraft(QMSPDocument& document) {
    QMSPText& text = document.GetSPText();
    QMSPTextData& data = text.GetTextData();
    QMRevisionMgr& revisions = data.GetRevisionMgr();
    revisions.GetRevisionSets() = {BenchRevisionSet(1, "Blue Revision", 1), BenchRevisionSet(2, "Pink Revision", 2)};
    revisions.SetActiveSetIndex(1);
    const int32_t length = BenchTextOf(document).GetTextLength();
    for (int32_t at = 1000, set = 1; at + 400 < length; at += 2400, set = 3 - set)
        text.MarkRangeWithRevision(set, QMRangeSpec(at, at + 300));
    data.GetSceneNumberMgr().NumberScenes(QMSceneNumberMgr::kSceneHeading, QMKeepNumbers::kNo, "1", 0);
    QMSPParagraphDataMgr& records = data.GetParagraphDataMgr();
    for (int32_t i = 0; i < records.GetRunCount(); i += 5) {
        QMSPParagraphRun* run = records.GetRun(i);
        QMScriptNote note;
        note.SetName("Check the continuity of scene " + run->GetNumber());
        note.SetAnchor(run->GetStart());
        run->AddNoteId(data.GetScriptNoteMgr().AddNote(note));
    }
}

// The draft's file: given, shipped with the benchmarks, or made once.
class DraftFile {
public:
    DraftFile() {
        if (const char* given = std::getenv("QM_BENCH_SCRIPT")) fPath = given;
        else if (std::filesystem::exists(QM_SOURCE_DIR "/bench/data/script-200.qmx"))
            fPath = QM_SOURCE_DIR "/bench/data/script-200.qmx";
        else {
            fPath = std::filesystem::temp_directory_path() /
                    ("qp_open_bench_" + std::to_string(::getpid()) + "_draft.qmx");
            fMade = true;
            auto document = NewBenchScript();
            QMMultiPageText& text = BenchTextOf(*document);
            text.SuspendDrawing();
            const char* pages = std::getenv("QM_BENCH_PAGES");
            InsertParagraphs(text, document->GetScript().GetElementList(),
                             GenerateScreenplay(pages ? std::max(1, std::atoi(pages)) : 200));
            text.ResumeDrawing(QMRedraw::kNo);
            MakeDraft(*document);
            QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(File());
        }
    }
    ~DraftFile() {
        if (fMade) std::filesystem::remove(fPath);
    }
    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;
    QMFileSpec File() const { return QMFileSpec::QMFileSpecFromPath(fPath.string()); }
    double KiloBytes() const { return double(std::filesystem::file_size(fPath)) / 1024; }

private:
    std::filesystem::path fPath;
    bool fMade = false;
};

