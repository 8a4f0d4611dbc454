#pragma once

// A script note as the bytes of its binary record, as a clipboard scrap
// carries it: the name-object fields ("QMScriptNote"), the text (object),
// the colour, the type, the name, the marker id and the flag (int32 each).
// The record has no time stamps: a note read from it has none.

#include <string>

#include "QMScriptNote.h"

std::string QMWriteScriptNoteRecord(const QMScriptNote& note);
// A fresh note with its own text; a damaged record throws the stream's
// error.
QMScriptNote QMReadScriptNoteRecord(const std::string& bytes);
