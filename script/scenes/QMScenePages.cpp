/*
 * Turns a typed scene list into the labels of the pages those scenes take. The typed names are
 * matched against a table of labels whose positions are the scene indexes, so a match leads
 * straight back to its scene. The items first become a list of labels; then each scene bearing one
 * of them adds its pages to a sorted set. A label that two scenes share therefore brings in the
 * pages of both.
 */
#include "QMScenePages.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "QMScript.h"

namespace {

// Empty pieces are dropped: "2,,7" gives two parts, "2-" only "2", and "-" none at all.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c != at) {
            part += c;
            continue;
        }
        if (!part.empty()) parts.push_back(part);
        part.clear();
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::vector<std::string> SceneLabels(const QMScript& script) {
    const int32_t count = script.GetSceneCount();
    std::set<std::string> numbers;
    // All numbers are gathered before any label is made, since a later scene's number can also
    // take an earlier scene's place.
    for (int32_t index = 0; index < count; ++index) numbers.insert(script.GetScene(index).GetSceneNumber());
    std::vector<std::string> labels;
    for (int32_t index = 0; index < count; ++index) {
        const std::string number = script.GetScene(index).GetSceneNumber();
        const std::string place = std::to_string(index + 1);
        // With the scene numbers "2", none, none the labels are "2", empty, "3": the first scene
        // holds the second one's place.
        labels.push_back(!number.empty() ? number : numbers.count(place) ? std::string() : place);
    }
    return labels;
}

int32_t FirstNamed(const std::vector<std::string>& labels, const std::string& name) {
    for (size_t index = 0; index < labels.size(); ++index)
        if (labels[index] == name) return static_cast<int32_t>(index);
    return -1;
}

int32_t LastNamed(const std::vector<std::string>& labels, const std::string& name) {
    // The test precedes the decrement, so index 0 is still tried and the body never sees a wrapped
    // unsigned value.
    for (size_t index = labels.size(); index-- > 0;)
        if (labels[index] == name) return static_cast<int32_t>(index);
    return -1;
}

}  // namespace

std::string ScenesToPageList(const std::string& sceneList, const QMScript& script) {
    std::string typed;
    for (char c : sceneList)
        if (c != ' ') typed += c;
    const std::vector<std::string> labels = SceneLabels(script);
    std::vector<std::string> kept;
    for (const std::string& item : Split(typed, ',')) {
        const std::vector<std::string> parts = Split(item, '-');
        if (parts.size() == 1) {
            if (FirstNamed(labels, parts[0]) >= 0) kept.push_back(parts[0]);
            continue;
        }
        if (parts.empty()) continue;
        const int32_t first = FirstNamed(labels, parts.front());
        const int32_t last = LastNamed(labels, parts.back());
        if (first >= 0 && last >= 0) {
            for (int32_t index = std::min(first, last); index <= std::max(first, last); ++index)
                kept.push_back(labels[static_cast<size_t>(index)]);
        } else if (first >= 0 || last >= 0) {
            // The one end found stands for itself.
            kept.push_back(labels[static_cast<size_t>(first >= 0 ? first : last)]);
        }
    }
    std::set<std::string> pages;
    for (const std::string& name : kept)
        for (size_t index = 0; index < labels.size(); ++index)
            if (labels[index] == name)
                for (const std::string& page : script.GetScene(static_cast<int32_t>(index)).GetPageLabels())
                    pages.insert(page);
    std::string joined;
    for (const std::string& page : pages) joined += (joined.empty() ? "" : ",") + page;
    return joined;
}

std::string ConvertSceneRangeToPages(const std::string& sceneList, QMScript& script) {
    // Must come first: ScenesToPageList takes the script as const and cannot refresh a stale list
    // itself.
    script.RebuildSceneListIfStale();
    std::string joined;
    for (char c : ScenesToPageList(sceneList, script)) joined += c == ',' ? std::string(", ") : std::string(1, c);
    return joined;
}
