#include "QMScenePages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "QMScript.h"
#include "QMStringUtilities.h"

namespace {

// The name a scene is listed by: its scene number, or its place.
std::string SceneName(const QMScript& script, int32_t index) {
    const std::string number = script.GetScene(index).GetSceneNumber();
    return number.empty() ? std::to_string(index + 1) : number;
}

int32_t FindSceneNamed(const QMScript& script, const std::string& name) {
    for (int32_t index = 0; index < script.GetSceneCount(); ++index)
        if (SceneName(script, index) == name) return index;
    return -1;
}

// Page labels sort by their number, then by the letters after it ("12A").
bool LabelBefore(const std::string& a, const std::string& b) {
    const auto number = [](const std::string& label) {
        long value = 0;
        for (char c : label) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const long na = number(a), nb = number(b);
    return na != nb ? na < nb : a < b;
}

// The scenes a list names, as indexes; false when an entry names none.
bool ListedScenes(const std::string& sceneList, const QMScript& script, std::set<int32_t>& scenes) {
    std::stringstream entries(sceneList);
    for (std::string entry; std::getline(entries, entry, ',');) {
        Trim(entry, " \t");
        if (entry.empty()) continue;
        const size_t dash = entry.find('-');
        std::string first = entry.substr(0, dash);
        std::string last = dash == std::string::npos ? first : entry.substr(dash + 1);
        Trim(first, " \t");
        Trim(last, " \t");
        const int32_t from = FindSceneNamed(script, first);
        const int32_t to = FindSceneNamed(script, last);
        if (from < 0 || to < 0 || to < from) return false;
        for (int32_t index = from; index <= to; ++index) scenes.insert(index);
    }
    return !scenes.empty();
}

}  // namespace

std::string ConvertSceneRangeToPages(const std::string& sceneList, QMScript& script) {
    script.RebuildSceneListIfStale();
    std::set<int32_t> scenes;
    if (!ListedScenes(sceneList, script, scenes)) return "";
    std::vector<std::string> labels;
    for (int32_t index : scenes)
        for (const std::string& label : script.GetScene(index).GetPageLabels())
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    std::stable_sort(labels.begin(), labels.end(), LabelBefore);
    std::string joined;
    for (const std::string& label : labels) joined += (joined.empty() ? "" : ", ") + label;
    return joined;
}
