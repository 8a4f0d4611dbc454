#pragma once

// The script-note sections of a script file:
//
//   "UnanchoredScriptNotes": the notes no paragraph holds, one "ScriptNote"
//   each (QMXMLScriptNote.h), written also when there are none. Reading
//   adds the file's notes to those the script has.
//
//     <UnanchoredScriptNotes><ScriptNote Color=... >...</ScriptNote></UnanchoredScriptNotes>
//
//   "ScriptNoteDefinitions": the note types of earlier files, read but
//   never written. The types are replaced by the file's (a later type of
//   an ID overwrites the earlier in place; IDs below 0 are passed over);
//   without the element, or without a usable type, the script has the one
//   default type. "Active" names the active type's ID (none: the first).
//
//     <ScriptNoteDefinitions Active="2">
//       <ScriptNoteDefinition ID="2" Name="Question" Marker="?" Color="#0000FFFF0000"/>
//     </ScriptNoteDefinitions>

#include "QMXMLSection.h"

class QMSPText;
class QMScriptNoteMgr;

class QMXMLUnanchoredScriptNotesNode : public QMXMLSection {
public:
    explicit QMXMLUnanchoredScriptNotesNode(QMSPText& script) : fScript(script) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPText& fScript;
};

class QMXMLScriptNoteDefinitionsNode : public QMXMLSection {
public:
    explicit QMXMLScriptNoteDefinitionsNode(QMScriptNoteMgr& notes) : fNotes(notes) {}
    // Nothing: the types are no longer stored.
    void Write(QMXMLCursor&) override {}
    void Read(QMXMLCursor& cursor) override;

private:
    QMScriptNoteMgr& fNotes;
};
