#pragma once

// What the program does with an error that nothing handled while it
// answered the writer: the text of its "Error!" box, and the recovery
// copies offered before the program ends after Abort.
//
// Abort ends the program; Retry and Ignore go on with every document open
// and untouched. Before ending, the writer may save each modified document
// to a recovery copy beside its file ("Act One (recovered).qmx", then
// "Act One (recovered 2).qmx", ...; untitled documents in the documents
// folder, "Untitled (recovered).qmx"), written as the document's Save
// writes it, so that it opens as any of its files does; a document is
// never written over its own file, since after an unexpected error its
// memory may be damaged. The copies are listed with the autosave's
// (QMRecoveryCopies), so the next start offers them back.

#include <string>
#include <vector>

class QMDocument;

namespace QMUnhandledError {

enum class Choice { kAbort = 1, kRetry = 2, kIgnore = 3 };

// The box's message: the error's type and text, what was being handled,
// and what each button does.
std::string Message(const std::string& typeName, const std::string& what, const std::string& during);

// Shows the "Error!" box through the program's dialog factory (Abort,
// Retry, Ignore; Escape answers Retry). Without a dialog factory nothing
// is shown and the answer is Retry, so that nothing ends unasked.
Choice Ask(const std::string& message);

// A free path beside `path` for its recovery copy.
std::string RecoveryCopyPath(const std::string& path);

struct RecoveryResult {
    std::vector<std::string> written;
    std::vector<std::string> failed;  // the documents' names
};

// Asks whether to save the modified documents (of the program-wide list)
// to recovery copies and writes them on Yes. `untitledFolder` (ending with
// "/") takes the copies of documents without a file. Nothing is asked when
// no document is modified.
RecoveryResult OfferRecoveryCopies(const std::string& untitledFolder);

// Writes the copies without asking.
RecoveryResult WriteRecoveryCopies(const std::vector<QMDocument*>& documents, const std::string& untitledFolder);

}  // namespace QMUnhandledError
