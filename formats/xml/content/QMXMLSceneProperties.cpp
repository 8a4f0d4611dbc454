#include "QMXMLSceneProperties.h"

#include <memory>

#include "QMNamedColor.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphFormat.h"
#include "QMXMLText.h"
#include "QMXMLValues.h"

namespace {

// A scene without a colour has the named colour whose components are all
// -1, or none at all when the script has no named colours.
bool HasColor(const QMScene& scene) {
    if (scene.GetScriptText()->GetTextData().GetNamedColors().empty()) return false;
    const QMColor color = scene.GetNamedColor().GetColor();
    return !(color.GetRed() == -1 && color.GetGreen() == -1 && color.GetBlue() == -1);
}

void WriteSummary(QMXMLCursor& cursor, const std::string& summary) {
    if (summary.empty()) return;
    QMTxText scratch(nullptr, nullptr);
    scratch.InsertTextRaw(summary, QMRangeSpec(0, 0));
    QMXMLText(cursor, scratch).WriteContent("Summary");
}

std::string ReadSummary(QMXMLCursor& cursor) {
    // Most scenes have no summary: no scratch text is made for them.
    if (!QMXMLReadNode(cursor, "Summary").Exists()) return std::string();
    QMTxText scratch(nullptr, nullptr);
    QMXMLText(cursor, scratch).ReadContent("Summary");
    return scratch.GetText(QMRangeSpec(0, scratch.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

QMCastEntryList ReadArcBeats(QMXMLCursor& cursor) {
    QMCastEntryList cast;
    const QMXMLReadNode beats(cursor, "SceneArcBeats");
    if (!beats.Exists() || !cursor.EnterChild("CharacterArcBeat")) return cast;
    do {
        const std::string name = cursor.GetAttribute("Name");
        // Add keeps the first entry of a name in any letter case, in capitals,
        // the list ordered by name.
        if (!name.empty()) cast.Add(name, cursor.GetText(), false);
    } while (cursor.GoToNextSiblingNamed("CharacterArcBeat"));
    cursor.GoToParent();
    return cast;
}

}  // namespace

void QMXMLScenePropertiesNodeWriter::Write(const QMScene& scene) {
    QMXMLCursor& cursor = fCursor;
    const QMXMLNewNode node(cursor, "SceneProperties");
    cursor.SetAttribute("Page", scene.GetPage());
    cursor.SetAttribute("Length", scene.GetLengthText());
    cursor.SetAttribute("Title", scene.GetTitle());
    if (HasColor(scene)) cursor.SetAttribute("Color", FormatColor(scene.GetNamedColor().GetColor()));
    WriteSummary(cursor, scene.GetSummary());
    const QMXMLNewNode beats(cursor, "SceneArcBeats");
    // The scene's cast as its Character paragraphs stand now (a list left
    // stale by an edit is rebuilt first, so a save never depends on whether
    // the idle rebuild ran), by name, as reading keeps them, whatever order
    // the script shows its cast in: a script saved, opened and saved again
    // writes the same.
    QMCastEntryList cast = scene.GetCastList();
    cast.Sort(QMCastSort::kByName);
    for (const QMCastEntry& entry : cast.GetEntries()) {
        const QMXMLNewNode beat(cursor, "CharacterArcBeat");
        cursor.SetAttribute("Name", entry.name);
        cursor.AppendText(entry.value);
    }
}

void ApplySceneProperties(const QMXMLSceneProperties& properties, const QMScene& scene) {
    scene.SetColor(properties.color);
    // The rest go into the heading's run, found (or made) once: each look-up
    // walks the script's runs.
    QMSPParagraphRun* run = scene.GetHeadingRun();
    if (run == nullptr) return;
    run->SetSummary(properties.summary);
    run->SetTitle(properties.title);
    run->SetCastList(properties.cast);
}

void QMXMLScenePropertiesNodeReader::Read() {
    QMXMLParagraphFormat* paragraph = GetFactory().GetCurrentParagraph();
    if (!paragraph) return;
    QMXMLCursor& cursor = GetCursor();
    auto properties = std::make_shared<QMXMLSceneProperties>();
    // A missing or malformed colour is black, which a named colour may be.
    properties->color = ParseColor(cursor.GetAttribute("Color"));
    properties->summary = ReadSummary(cursor);
    properties->title = cursor.GetAttribute("Title");
    properties->cast = ReadArcBeats(cursor);
    paragraph->scene = std::move(properties);
}
