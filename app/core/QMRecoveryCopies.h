#pragma once

// Recovery copies of documents that have no file yet: autosave cannot save
// them without asking for a name, and a timer never opens a dialog, so
// each modified untitled document is written instead to
//
//   <backup folder>/Recovered - <title>.qmx
//
// ("Recovered - <title> (2).qmx" and so on when a file of that name is
// there from before; a document keeps its copy's name for the session).
// The backup folder is used when it exists, else the program's default
// backup folder, made when missing; the name never has the dated form, so
// pruning the backups never removes a recovery copy. Writing a copy leaves
// the document modified and untitled: its changes are still unsaved.

#include <map>
#include <string>
#include <vector>

class QMDocument;

class QMRecoveryCopies {
public:
    static constexpr const char* kPrefix = "Recovered - ";

    // The modified documents without a file that may be written.
    static std::vector<QMDocument*> Untitled();
    // Writes the copies; answers the paths written. A copy that cannot be
    // written is noted in the log and the others are still written.
    std::vector<std::string> WriteAll();
    // The folder the copies go into; empty when there is none.
    static std::string Folder();

private:
    std::string PathFor(const QMDocument& document, const std::string& folder);

    std::map<const QMDocument*, std::string> fPaths;
};
