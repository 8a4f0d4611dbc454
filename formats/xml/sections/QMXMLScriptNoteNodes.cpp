/*
 * Saves the script notes that have no anchor and restores them, and loads the note types of
 * earlier files into the note manager's own list. Both readers walk same-named siblings with the
 * cursor and return it to the section element before going on. Types go through ReadDefinition one
 * at a time, after which the active type's ID is turned into a list index.
 */
#include "QMXMLScriptNoteNodes.h"

#include <algorithm>

#include "QMSPText.h"
#include "QMScriptNoteMgr.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLScriptNote.h"
#include "QMXMLText.h"
#include "QMXMLValues.h"

namespace {

// One "ScriptNoteDefinition" into the list: a new ID is appended, a known
// one overwritten where it stands.
void ReadDefinition(const QMXMLCursor& cursor, std::vector<QMNoteMarker>& definitions) {
    // A missing or unreadable ID reads as -1, so such a type is dropped here too.
    const int32_t id = cursor.GetIntAttribute("ID");
    if (id < 0) return;
    QMNoteMarker definition;
    definition.SetID(id);
    definition.SetName(cursor.GetAttribute("Name"));
    const std::string marker = cursor.GetAttribute("Marker");
    // Only the first byte of the marker is used; an empty one leaves the marker a new QMNoteMarker
    // starts with.
    if (!marker.empty()) definition.SetMarker(marker.front());
    definition.SetColor(ParseColor(cursor.GetAttribute("Color")));
    const auto known = std::ranges::find_if(definitions, [id](const QMNoteMarker& d) { return d.GetID() == id; });
    if (known != definitions.end()) *known = definition;
    else definitions.push_back(definition);
}

}  // namespace

void QMXMLUnanchoredScriptNotesNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "UnanchoredScriptNotes");
    const QMScriptNoteMgr& notes = fScript.GetTextData().GetScriptNoteMgr();
    for (int32_t i = 0; i < notes.GetNoteCount(); ++i)
        if (!notes.GetNoteAt(i).HasAnchor()) WriteScriptNote(cursor, notes.GetNoteAt(i));
}

void QMXMLUnanchoredScriptNotesNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "UnanchoredScriptNotes");
    if (!node.Exists() || !cursor.EnterChild("ScriptNote")) return;
    // The reader wants a factory; unanchored notes never use its paragraph.
    QMTxText scratch(nullptr, nullptr);
    QMXMLText factory(cursor, scratch);
    do {
        QMXMLScriptNoteReader(factory, cursor, fScript, false).Read();
    } while (cursor.GoToNextSiblingNamed("ScriptNote"));
    // Undoes EnterChild, so that the cursor is back on the section element when node goes out of
    // scope.
    cursor.GoToParent();
}

void QMXMLScriptNoteDefinitionsNode::Read(QMXMLCursor& cursor) {
    // This is the manager's list itself, not a copy: each change below takes effect at once.
    std::vector<QMNoteMarker>& definitions = fNotes.GetDefinitions();
    definitions.clear();
    int32_t active = 0;
    {
        const QMXMLReadNode node(cursor, "ScriptNoteDefinitions");
        if (node.Exists()) {
            if (cursor.EnterChild("ScriptNoteDefinition")) {
                do {
                    ReadDefinition(cursor, definitions);
                } while (cursor.GoToNextSiblingNamed("ScriptNoteDefinition"));
                cursor.GoToParent();
            }
            // Must be read after GoToParent, since the attribute belongs to the section element
            // and not to a definition.
            const int32_t id = cursor.GetIntAttribute("Active");
            const auto found = std::ranges::find_if(definitions, [id](const QMNoteMarker& d) { return d.GetID() == id; });
            // The ID becomes a position: with IDs 5 and 2 in the list and Active="2", active is 1.
            // A missing Active reads as -1, which no kept type has, so the index stays 0.
            if (found != definitions.end()) active = static_cast<int32_t>(found - definitions.begin());
        }
    }
    // Keeps index 0 valid for the call below.
    if (definitions.empty()) definitions.emplace_back();
    fNotes.SetActiveDefinition(active);
}
