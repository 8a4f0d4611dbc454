#pragma once

// The words a script teaches the spelling check: every word of its
// character names and of its Typefill lists (locations, times of day,
// scene intros, extensions, transitions), each as written, in capitals,
// with an initial capital and in lower case, so that a name kept as
// "ZORBULON" also passes as "Zorbulon" in an action line. The words are
// cut from the entries as the spelling check's scanner cuts running text,
// and given in the form the check looks up ("(V.O.)" gives "V.O.").

#include <set>
#include <string>

class QMSPText;
class QMSpellCheckEngineImp;

std::set<std::string> QMScriptSpellingWords(QMSPText& script);
// Adds them to the engine's words to accept.
void QMTeachScriptWords(QMSPText& script, QMSpellCheckEngineImp& engine);
