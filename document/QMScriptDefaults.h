#pragma once

// What a new script starts with before the writer types anything: its
// macros, note types, revision sets, Typefill lists and the laid-out title
// page. QMSPDocument::SetNewDocumentDefaults puts them together; the legacy
// reader lays out a title page from three texts of its document.

#include <string>
#include <vector>

#include "QMMacroObject.h"
#include "QMNameObject.h"
#include "QMRevisionObject.h"

class QMMultiPageText;

// The twenty macros of a new script: the scene heading intros and times of
// day on the first set of digit keys, the transitions on the second set,
// the tenth of each set empty.
QMMacroList QMDefaultMacros();

// The four revision sets of a new script, named from the program's string
// list, with IDs 1 to 4 and red, blue, green and yellow text.
std::vector<QMRevisionObject> QMDefaultRevisionSets();

// The Typefill lists a new script offers.
struct QMDefaultTypefillLists {
    std::vector<QMNameObject> transitions;
    std::vector<QMNameObject> sceneIntros;
    std::vector<QMNameObject> timesOfDay;
    std::vector<QMNameObject> extensions;
};
QMDefaultTypefillLists QMMakeDefaultTypefillLists();

// Replaces the text by the six blocks of a title page (project name, the
// writer, the source, earlier and current revisions, the contact block),
// each on its line of the page, in the screenplay font between a one-inch
// left indent and one inch from the right edge; the project name is left
// selected and the page header switched off. A non-empty project name,
// writer line or contact block replaces its placeholder; "\r" separates
// the lines of a block.
void QMBuildDefaultTitlePage(QMMultiPageText& text, const std::string& projectName,
                             const std::string& writerLine, const std::string& contactBlock);
