/*
 * Carries script notes to and from XML. Writing puts a note's colour, type, name and two times
 * into attributes, then its text into child paragraphs. Reading fills a new note in the same
 * order, but up to document version 1 the name comes from the script's note definitions and the
 * times from the clock. A filled note joins the paragraph being read when anchored, else the
 * script's note manager.
 */
#include "QMXMLScriptNote.h"

#include <memory>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "QMSPText.h"
#include "QMScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphFormat.h"
#include "QMXMLText.h"
#include "QMXMLValues.h"

namespace pt = boost::posix_time;

namespace {

// UTC in whole seconds.
pt::ptime Now() { return pt::second_clock::universal_time(); }

}  // namespace

std::string FormatNoteTime(const pt::ptime& time) { return pt::to_iso_string(time); }

// Empty, malformed and special values all give nullopt, so one bad time never stops a note from
// being read.
std::optional<pt::ptime> ParseNoteTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        const pt::ptime time = pt::from_iso_string(text);
        if (time.is_special()) return std::nullopt;
        return time;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void QMXMLScriptNoteWriter::Write() {
    QMXMLCursor& cursor = GetCursor();
    cursor.SetAttribute("Color", FormatColor(fNote.GetColor()));
    cursor.SetAttribute("Type", fNote.GetType());
    cursor.SetAttribute("Name", fNote.GetName());
    cursor.SetAttribute("DateTime", FormatNoteTime(fNote.GetCreated()));
    cursor.SetAttribute("DateModified", FormatNoteTime(fNote.GetModified()));
    QMXMLText(cursor, fNote.GetText()).WriteParagraphs();
}

void QMXMLScriptNoteReader::Read() {
    const bool attributed = GetDocumentVersion(GetCursor()) > 1;
    // An unanchored note of an old file has nothing to hang on.
    if (!attributed && !fAnchored) return;
    auto note = std::make_shared<QMScriptNote>();
    if (attributed) ReadAttributesInto(*note);
    else ReadVersion1Into(*note);
    // A QMXMLText of its own sends these paragraphs into the note's text, not the script's.
    QMXMLText(GetCursor(), note->GetText()).ReadParagraphs();
    if (!fAnchored) {
        fScript.GetTextData().GetScriptNoteMgr().AddNote(*note);
        return;
    }
    // With no paragraph being read, the anchored note is dropped.
    if (QMXMLParagraphFormat* paragraph = GetFactory().GetCurrentParagraph()) paragraph->notes.push_back(note);
}

void QMXMLScriptNoteReader::ReadAttributesInto(QMScriptNote& note) const {
    const QMXMLCursor& cursor = GetCursor();
    note.SetColor(ParseColor(cursor.GetAttribute("Color")));
    note.SetType(cursor.GetAttribute("Type"));
    note.SetName(cursor.GetAttribute("Name"));
    const pt::ptime created = ParseNoteTime(cursor.GetAttribute("DateTime")).value_or(Now());
    note.SetCreated(created);
    // Needs the creation time first: with both attributes missing, the two times are equal.
    note.SetModified(ParseNoteTime(cursor.GetAttribute("DateModified")).value_or(created));
}

// The note's type number is 0 in such files: it takes that type's name.
void QMXMLScriptNoteReader::ReadVersion1Into(QMScriptNote& note) const {
    // Without a definition numbered 0 the name stays as constructed.
    for (const QMNoteMarker& definition : fScript.GetTextData().GetScriptNoteMgr().GetDefinitions())
        if (definition.GetID() == 0) {
            note.SetName(definition.GetName());
            break;
        }
    note.SetCreated(Now());
    // Copied, since a second clock call could give a later time.
    note.SetModified(note.GetCreated());
}
