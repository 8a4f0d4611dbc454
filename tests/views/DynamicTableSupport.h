#pragma once

// A dynamic table whose window half records the selection and the row
// made again; with a script of headings over the script suite's fake
// text, and the user preferences in a temporary folder.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QMDynamicTable.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMSceneLengthMeasure.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"
#include "ScriptTestSupport.h"

// A table with a window half that records what it was told: the row
// selected last and the row made again last.
class FakeTable : public QMDynamicTable {
public:
    explicit FakeTable(QMDynamicTableDelegate* delegate) : QMDynamicTable(delegate) {
        SetWindow({[this](const QMDynamicTableChange& change) {
                       if (change.kind == QMDynamicTableChange::kSelectRow) selected = change.row;
                       if (change.kind == QMDynamicTableChange::kClearSelection) selected = -1;
                       if (change.kind == QMDynamicTableChange::kRow) changedRow = change.row;
                   },
                   [this] { return shown; }});
    }

    // The texts of one column down the rows, as the window shows them.
    std::vector<std::string> Column(const std::string& key) {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < GetRowCount(); ++row) texts.push_back(GetCell(row, key).text);
        return texts;
    }

    bool shown = true;
    int32_t selected = -1;
    int32_t changedRow = -9;
};

// Lengths by the scene's heading offset, as text.
struct LengthByHeading : QMSceneLengthMeasure {
    explicit LengthByHeading(std::map<int32_t, std::string> texts) : lengths(std::move(texts)) { Install(this); }
    ~LengthByHeading() override { Install(nullptr); }
    std::string SceneLengthText(QMGenericRange<int> range, QMSPText&) override { return lengths[range.GetStart()]; }
    float SceneLengthInPages(QMGenericRange<int>, QMSPText&) override { return 0; }
    std::map<int32_t, std::string> lengths;
};

// The user preferences in a folder of their own for one test.
struct TempPreferences {
    TempPreferences() : config("XDG_CONFIG_HOME", dir.Path().string()) {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    }
    ~TempPreferences() {
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    qmtest::TempDir dir;
    qmtest::ScopedEnv config;
};

// One paragraph per line: headings (style 3) for lines that begin with
// INT. or EXT., Character (5) for names in capitals, else Action (4).
inline std::vector<int32_t> StylesOf(const std::string& text) {
    std::vector<int32_t> styles;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const bool heading = line.rfind("INT.", 0) == 0 || line.rfind("EXT.", 0) == 0;
        const bool cue = !heading && !line.empty() &&
                         std::ranges::all_of(line, [](char c) { return (c >= 'A' && c <= 'Z') || c == ' '; });
        styles.push_back(heading ? 3 : cue ? 5 : 4);
        start = end + 1;
    }
    return styles;
}

struct HeadingScript : ScriptFixture {
    explicit HeadingScript(const std::string& text) : ScriptFixture(text, StylesOf(text)) {
        QMSPTextData& data = Text().GetTextData();
        data.SetSceneIntroSeparator(". ");
        data.SetTimeOfDaySeparator(" - ");
        script->RefreshSceneList();
    }
};
