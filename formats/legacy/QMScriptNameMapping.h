#pragma once

// The names kept beside a script's text, mapped from the older Macintosh
// character set after a script written in it is read: the revision sets
// (label and margin mark), the elements, the MORE and CONT'D texts, the
// label, scene number and bookmark of each paragraph run, and the Typefill
// lists of extensions, scene intros, locations, times of day and
// transitions, in that order. The macros, speech actors, note markers and
// Typefill characters are kept as stored records until their own classes
// exist, and are passed over.

class QMSPText;

void QMMapScriptNames(QMSPText& text);

// Every script read from now on in the other platform's character set has
// its names mapped (QMSetScriptNameFixup).
void QMRegisterScriptNameMapping();
