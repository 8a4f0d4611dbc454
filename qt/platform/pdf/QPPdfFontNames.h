#pragma once

// Qt writes the subset of a face it embeds in a PDF under the face's
// PostScript name, and under no name at all where FreeType refuses the one
// the face gives (Courier Prime's "Courier Prime-Regular" holds a blank,
// which a PostScript name may not): "/BaseFont /" in the font and its
// descendant, "/FontName /QABCDE+" in its descriptor. QPNameEmbeddedFonts
// gives such fonts their names in a finished file: the face's own
// PostScript name with what such a name may not hold left out
// ("CourierPrime-Regular"), found through the family that Qt wrote into
// the embedded subset. The objects that move are placed anew in the cross
// reference table.
//
// The file is replaced whole (written beside it, then renamed over it), so
// a failure leaves it as Qt wrote it. Fonts that have names, and files
// without such fonts, stay as they are.

#include <string>

#include <QByteArray>

// False, with the reason, when the file could not be read or written; a
// file it cannot make sense of is left alone and counts as done.
bool QPNameEmbeddedFonts(const std::string& path, std::string* error = nullptr);

// The same on the tail of a PDF, from the offset where the first object
// that changes begins (exposed for tests): the fonts named, the cross
// reference table and the start of it placed anew. Empty when nothing
// changes.
QByteArray QPNamedFontsTail(const QByteArray& tail, qint64 tailOffset);

// What a PostScript name may hold of a face's name: printable ASCII but
// blanks and the PDF delimiters ( ) < > [ ] { } / % #.
std::string QPPostScriptName(const std::string& name);
