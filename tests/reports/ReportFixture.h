#pragma once

// The one small script every report test reads, with its scene numbers,
// non-speaking cast, arc beats and script notes, and the settings in a
// scratch folder. Scene lengths are measured as one eighth of a page per
// paragraph, so that the lengths can be worked out by hand.
//
//   0 INT. KITCHEN - DAY     scene 1; ANN's arc beat "Hungry."
//     Ann cooks.
//     ANN / Where is the salt?
//     BOB (O.S.) / Damn. Try the shelf.
//     ANN / (sighing) / Found it.
//     EXT. GARDEN - NIGHT    scene 2; CAT watches (non-speaking), "Bored."
//     Bob digs.
//     bob / Done.
//     INT. KITCHEN - NIGHT   scene 3
//     The kettle whistles.

#include <memory>
#include <string>
#include <vector>

#include "QMDirectoryFactory.h"
#include "QMElementList.h"
#include "QMFileSystemFactory.h"
#include "QMPreferencesFactory.h"
#include "QMPrefsDataStore.h"
#include "QMRegistryStore.h"
#include "QMReportImp.h"
#include "QMReportOutput.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMSceneLength.h"
#include "QMSceneLengthMeasure.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QMScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "QPQuillmateDirectoryFactory.h"
#include "ScriptDocumentSupport.h"
#include "ScriptStyles.h"

// One eighth of a page per paragraph of the range.
class ParagraphEighths : public QMSceneLengthMeasure {
public:
    static int32_t Paragraphs(QMGenericRange<int> range, QMSPText& text) {
        if (range.GetEnd() <= range.GetStart()) return 0;
        const std::string chars = text.GetText(range);
        int32_t count = 1;
        for (size_t i = 0; i + 1 < chars.size(); ++i) count += chars[i] == '\r';
        return count;
    }
    std::string SceneLengthText(QMGenericRange<int> range, QMSPText& text) override {
        return FormatSceneLength(Paragraphs(range, text) * 10, 80);
    }
    float SceneLengthInPages(QMGenericRange<int> range, QMSPText& text) override {
        return static_cast<float>(Paragraphs(range, text)) / 8.0f;
    }
};

// The settings in a scratch folder, and the program's shipped texts.
class ReportSettings {
public:
    ReportSettings()
        : fConfig("XDG_CONFIG_HOME", fDir.Path().string()), fData("XDG_DATA_HOME", (fDir.Path() / "data").string()) {
        QMRegistryStore::ResetDefault();
        QMFileSystemFactory::SetInstance(new QPFileSystemFactory);
        QMDirectoryFactory::SetInstance(
            new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", qmtest::Fixture("../../data").string()));
        QMStringResourceMgr::ResetInstance();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrefsDataStore::SetInstance(new QPPrefsDataStore);
    }
    ~ReportSettings() {
        QMPrefsDataStore::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMDirectoryFactory::DestroyInstance();
        QMStringResourceMgr::ResetInstance();
        QMFileSystemFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    ReportSettings(const ReportSettings&) = delete;
    ReportSettings& operator=(const ReportSettings&) = delete;

private:
    qmtest::TempDir fDir;
    qmtest::ScopedEnv fConfig;
    qmtest::ScopedEnv fData;
};

struct ReportScript {
    ReportScript() {
        QMSceneLengthMeasure::Install(&eighths);
        DefineStandardElements(Script().GetElementList(), *document.GetText());
    }
    ~ReportScript() { QMSceneLengthMeasure::Install(nullptr); }

    QMScript& Script() { return document.GetScript(); }
    QMSPText& Text() { return document.GetSPText(); }
    int32_t Offset(const std::string& what) { return doctest::OffsetOf(document, what); }

    void Put(const Paragraphs& paragraphs) {
        InsertParagraphs(*document.GetText(), Script().GetElementList(), paragraphs);
        Script().RefreshSceneList();
    }

    // The shared script.
    void PutShared() {
        Put({{"INT. KITCHEN - DAY", "Scene Heading"},
             {"Ann cooks.", "Action"},
             {"ANN", "Character"},
             {"Where is the salt?", "Dialogue"},
             {"BOB (O.S.)", "Character"},
             {"Damn. Try the shelf.", "Dialogue"},
             {"ANN", "Character"},
             {"(sighing)", "Parenthetical"},
             {"Found it.", "Dialogue"},
             {"EXT. GARDEN - NIGHT", "Scene Heading"},
             {"Bob digs.", "Action"},
             {"bob", "Character"},
             {"Done.", "Dialogue"},
             {"INT. KITCHEN - NIGHT", "Scene Heading"},
             {"The kettle whistles.", "Action"}});
        QMSceneNumberMgr& numbers = *Text().GetSceneNumberMgr();
        numbers.SetSceneNumberAt("1", Offset("INT. KITCHEN - DAY"));
        numbers.SetSceneNumberAt("2", Offset("EXT. GARDEN"));
        numbers.SetSceneNumberAt("3", Offset("INT. KITCHEN - NIGHT"));
        Script().GetScene(0).SetArcBeat("ANN", "Hungry.");
        Script().GetScene(1).AddCastEntry("CAT", "Bored.", false);
        AddNote("Salt", "Prop", "1", "1", Offset("Where is"), "Find a salt cellar.", 2);
        AddNote("Kettle", "", "3", "1", Offset("The kettle"), "Loud.", 1);
        AddNote("Tone", "Idea", "", "", QMScriptNote::kNoAnchor, "Keep it light.", 3);
    }

    void AddNote(const std::string& name, const std::string& type, const std::string& scene, const std::string& page,
                 int32_t anchor, const std::string& body, int day) {
        QMScriptNote note;
        note.SetName(name);
        note.SetType(type);
        note.SetSceneText(scene);
        note.SetPageText(page);
        note.SetAnchor(anchor);
        note.GetText().InsertText(body, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        const boost::posix_time::ptime when(boost::gregorian::date(2026, 3, day), boost::posix_time::hours(9));
        note.SetCreated(when);
        note.SetModified(when + boost::posix_time::hours(day));
        Text().GetTextData().GetScriptNoteMgr().AddNote(note);
    }

    // The report's text, line by line.
    std::vector<std::string> Run(int32_t kind, QMReportPrefs& prefs, const std::string& title = "Pilot.qmx") {
        QMPlainReportOutput output;
        auto report = QMReportImp::CreateReport(kind, Text(), output, prefs, title);
        report->RunToEnd();
        last = output;
        return output.GetLines();
    }

    doctest::Engine engine;
    ParagraphEighths eighths;
    QMSPDocument document;
    QMPlainReportOutput last;
};
