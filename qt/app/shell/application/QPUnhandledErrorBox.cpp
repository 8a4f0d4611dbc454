/*
 * Turns an exception that nobody caught into a log line and a question to the user, and carries
 * out the answer Abort. Show gets type and text from Describe, and gShowing keeps a second error
 * from opening a second box.
 */
#include "QPUnhandledErrorBox.h"

#include <QCoreApplication>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "QMDocumentsFolder.h"
#include "QMLog.h"
#include "QMWorkspace.h"

namespace {

// Stays true through the whole Abort branch too, so an error met while saving or offering copies
// opens no further box.
bool gShowing = false;

// The demangler allocates its result with malloc, hence std::free. "St13runtime_error" becomes
// "std::runtime_error"; a name it cannot read is returned unchanged.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// The error's type and text.
std::pair<std::string, std::string> Describe(std::exception_ptr error) {
    // An exception_ptr can only be inspected by throwing it again, so `error` must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        // typeid on the reference gives the type actually thrown, not std::exception.
        return {Demangled(typeid(failure).name()), failure.what()};
    } catch (...) {
        // Reached for throws outside std::exception: `throw 5` gives "int" with an empty text.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {type ? Demangled(type->name()) : std::string("unknown"), std::string()};
    }
}

}  // namespace

QMUnhandledError::Choice QPUnhandledErrorBox::Show(std::exception_ptr error, const std::string& during) {
    const auto [type, what] = Describe(error);
    QMLog::Warning("an unhandled " + type + " (" + what + ") while " + during);
    if (gShowing) return QMUnhandledError::Choice::kIgnore;
    gShowing = true;
    // Clears the flag on every way out, also when something below throws.
    struct Reset {
        ~Reset() { gShowing = false; }
    } reset;
    const QMUnhandledError::Choice choice = QMUnhandledError::Ask(QMUnhandledError::Message(type, what, during));
    if (choice == QMUnhandledError::Choice::kAbort) {
        // The program ends without File > Exit: the documents open now
        // are listed for the next start before anything else can fail.
        QMWorkspace().SaveOpenDocuments();
        QMUnhandledError::OfferRecoveryCopies(QMGetDocumentsFolder());
        QCoreApplication::exit(kAbortExitCode);
    }
    return choice;
}
