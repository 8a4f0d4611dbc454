#pragma once

// The three error handlers through which the XML library reports to the
// program. None shows anything: a parse or a write answers failure to its
// caller, which says why (QMXMLParseError, or the write's exception).

#include <string>

#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/sax/ErrorHandler.hpp>

#include "QMXMLParseError.h"

namespace QMXercesXMLErrorHandlers {

// Keeps the first error or fatal error of a parse (warnings only while
// nothing worse came).
class QMXMLParseErrorHandler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void resetErrors() override {}

    const QMXMLParseError& GetFirstError() const { return fFirst; }

private:
    void Keep(const char* kind, const xercesc::SAXParseException& exception, bool overrideWarning);

    QMXMLParseError fFirst;
    bool fHasError = false;
};

// Serialisation problems: it goes on after warnings and stops at an error
// (severity 2 and up), keeping the message of the first one.
class QMXMLWriteErrorHandler : public xercesc::DOMErrorHandler {
public:
    bool handleError(const xercesc::DOMError& error) override;
    const std::string& GetMessage() const { return fMessage; }

private:
    std::string fMessage;
};

// Validation: every warning and error goes to the program's log as
// "warning: parsing line <n>: <message>" or "error: parsing line ...",
// and the handler remembers that something was reported.
class QMXMLLoggingErrorHandler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void resetErrors() override {}

    bool HasReported() const { return fReported; }

private:
    void Log(const char* prefix, const xercesc::SAXParseException& exception);

    bool fReported = false;
};

}  // namespace QMXercesXMLErrorHandlers
