#pragma once

// "ScriptNote": one script note, inside the "Paragraph" it is anchored to
// or inside "UnanchoredScriptNotes"; its children are the note text's
// plain-text paragraphs:
//
//   <ScriptNote Color="#FFFF00000000" Type="Question" Name="Rosa's age"
//               DateTime="20261215T231500" DateModified="20261216T080000.250000">
//     <Paragraph ...><Text>Is she forty?</Text></Paragraph>
//   </ScriptNote>
//
// Times are UTC in the ISO basic form, with six digits of microseconds
// only when there is a fraction; a time that is no date is written
// "not-a-date-time". Reading takes only the seven note colours (others
// are black); a creation time that is missing or no date is the time of
// reading, a modification time that is the creation time. Files of
// version 1 carried no note attributes: their anchored notes are named
// after note type 0 and stamped with the time of reading, their
// unanchored notes are dropped.

#include <optional>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"

class QMSPText;
class QMScriptNote;
class QMXMLCursor;

std::string FormatNoteTime(const boost::posix_time::ptime& time);
// Nothing for a text that is no date and time of that form.
std::optional<boost::posix_time::ptime> ParseNoteTime(const std::string& text);

// Appends the note's "ScriptNote" when made; Write gives it the note's
// attributes and text; the cursor is back where it was once the writer
// is gone.
class QMXMLScriptNoteWriter : public QMXMLNodeWriter {
public:
    QMXMLScriptNoteWriter(QMXMLCursor& cursor, const QMScriptNote& note)
        : QMXMLNodeWriter(cursor, "ScriptNote"), fNote(note) {}
    void Write() override;

private:
    const QMScriptNote& fNote;
};

class QMXMLScriptNoteReader : public QMXMLNodeReader {
public:
    // An anchored note goes to the paragraph being read (through the
    // factory's current paragraph), an unanchored one straight to the
    // script's note manager.
    QMXMLScriptNoteReader(QMXMLText& factory, QMXMLCursor& cursor, QMSPText& script, bool anchored)
        : QMXMLNodeReader(factory, cursor), fScript(script), fAnchored(anchored) {}

    // The element whole; its children are the note's, not the script's.
    void Read() override;
    void ReadBody() override {}
    void ReadAttributes() override {}
    void Finish() override {}

private:
    void ReadAttributesInto(QMScriptNote& note) const;
    void ReadVersion1Into(QMScriptNote& note) const;

    QMSPText& fScript;
    bool fAnchored;
};
