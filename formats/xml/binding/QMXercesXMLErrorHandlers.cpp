/*
 * Turns the XML library's callbacks into state that the caller can read after a parse or write.
 * Nothing here throws, and nothing clears that state, so a handler used for a second run still
 * holds the first one's result.
 */
#include "QMXercesXMLErrorHandlers.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "QMLog.h"
#include "QMXMLTranscode.h"

namespace QMXercesXMLErrorHandlers {

void QMXMLParseErrorHandler::Keep(const char* kind, const xercesc::SAXParseException& exception,
                                  bool overrideWarning) {
    // A warning fills only an empty record, while an error replaces a kept warning but not an
    // earlier error: after warning, error, fatal error, the error remains.
    if (fHasError || (fFirst.IsSet() && !overrideWarning)) return;
    fFirst.kind = kind;
    fFirst.message = QMFromXMLMessage(exception.getMessage());
    if (fFirst.message.empty()) fFirst.message = "unknown error";
    fFirst.line = int64_t(exception.getLineNumber());
    fFirst.column = int64_t(exception.getColumnNumber());
}

void QMXMLParseErrorHandler::warning(const xercesc::SAXParseException& exception) {
    Keep("Warning", exception, false);
}

void QMXMLParseErrorHandler::error(const xercesc::SAXParseException& exception) {
    // Keep must come before the flag is set, because it returns at once when fHasError is true.
    Keep("Non-Fatal Error", exception, true);
    fHasError = true;
}

void QMXMLParseErrorHandler::fatalError(const xercesc::SAXParseException& exception) {
    Keep("Fatal Error", exception, true);
    fHasError = true;
}

bool QMXMLWriteErrorHandler::handleError(const xercesc::DOMError& error) {
    const bool stop = error.getSeverity() >= xercesc::DOMError::DOM_SEVERITY_ERROR;
    if (stop && fMessage.empty()) {
        fMessage = QMFromXMLMessage(error.getMessage());
        // Empty means no error so far, so a blank message needs this text or a later error would
        // take its place.
        if (fMessage.empty()) fMessage = "unknown error";
    }
    return !stop;
}

void QMXMLLoggingErrorHandler::Log(const char* prefix, const xercesc::SAXParseException& exception) {
    // Warnings set this too.
    fReported = true;
    QMLog::Warning(std::string(prefix) + std::to_string(exception.getLineNumber()) + ": " +
                   QMFromXMLMessage(exception.getMessage()));
}

void QMXMLLoggingErrorHandler::warning(const xercesc::SAXParseException& exception) {
    Log("warning: parsing line ", exception);
}

void QMXMLLoggingErrorHandler::error(const xercesc::SAXParseException& exception) {
    Log("error: parsing line ", exception);
}

void QMXMLLoggingErrorHandler::fatalError(const xercesc::SAXParseException& exception) {
    Log("error: parsing line ", exception);
}

}  // namespace QMXercesXMLErrorHandlers
