#include "QMNonSpeakingEdits.h"

#include <algorithm>
#include <functional>
#include <string>

#include "QMCastEntryList.h"
#include "QMNonSpeakingCast.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptUndoObjects.h"
#include "QMUndoable.h"

namespace {

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

// The scene's cast has an entry of the name in any case.
bool HasCastEntry(const QMScene& scene, const std::string& name) {
    const QMCastEntryList cast = scene.GetCastList();
    return std::ranges::any_of(cast.GetEntries(), [&](const QMCastEntry& e) { return SameIgnoringCase(e.name, name); });
}

void PostScenePropertiesChanged(QMScript& script, const QMScene& scene) {
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessageWithInfo(QMNotificationNames::kScenePropertiesChanged,
                                         std::to_string(scene.GetHeadingOffset()), &script);
}

// The script of a scene in its current scene list, or null. The undo
// record names the scene by that index; a change it could not take back is
// not made.
QMScript* ScriptListing(const QMScene& scene, int32_t& index) {
    QMScript* script = scene.GetScript();
    if (!script) return nullptr;
    script->RebuildSceneListIfStale();
    index = script->FindScene(scene);
    return index < script->GetSceneCount() ? script : nullptr;
}

// Runs the change inside one undo action that first records the scene's
// cast list, then posts.
void EditCastWithUndo(const QMScene& scene, const std::function<void()>& change) {
    int32_t index = 0;
    QMScript* script = ScriptListing(scene, index);
    if (!script) return;
    {
        QMScriptRecordUndoable records(*script);
        const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneCastList);
        records.PrepareUndo(QMScriptUndoIDs::kSceneCastList, {index, -1});
        change();
    }
    PostScenePropertiesChanged(*script, scene);
}

}  // namespace

void AddNonSpeakingCharacter(const std::string& name, const QMScene& scene) {
    EditCastWithUndo(scene, [&] { scene.AddCastEntry(name, std::string(), false); });
}

void RemoveNonSpeakingCharacter(const std::string& name, const QMScene& scene) {
    EditCastWithUndo(scene, [&] { scene.RemoveCastEntry(ToUpper(name)); });
}

bool RenameNonSpeakingCharacter(const std::string& oldName, const std::string& newName, const QMScene& scene,
                                bool recordUndo) {
    int32_t index = 0;
    QMScript* script = ScriptListing(scene, index);
    if (!script) return false;
    const std::string from = ToUpper(oldName);
    const std::string to = ToUpper(newName);
    if (IsInSceneCast(scene, to) || !HasCastEntry(scene, from)) return false;
    if (recordUndo) {
        EditCastWithUndo(scene, [&] { scene.RenameCastEntry(from, to); });
    } else {
        scene.RenameCastEntry(from, to);
        PostScenePropertiesChanged(*script, scene);
    }
    return true;
}
