#include "QMXercesXMLFactory.h"

#include <system_error>

#include "QMXMLTranscode.h"
#include "QMXercesLibrary.h"
#include "QMXercesXML.h"

QMXercesXMLFactory::QMXercesXMLFactory() = default;

QMXercesXMLFactory::~QMXercesXMLFactory() {
    // A start still under way ends before the library is terminated.
    if (fStarting.valid()) fStarting.wait();
}

void QMXercesXMLFactory::Prepare() {
    if (fLibrary || fStarting.valid()) return;
    try {
        fStarting = std::async(std::launch::async, [] { return std::make_unique<QMXercesLibrary>(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first cursor starts the library itself.
    }
}

void QMXercesXMLFactory::EnsureLibrary() {
    if (fLibrary) return;
    // What the start threw, if it did, comes here, as it would have come
    // from a start made here.
    if (fStarting.valid()) fLibrary = fStarting.get();
    else fLibrary = std::make_unique<QMXercesLibrary>();
}

std::unique_ptr<QMXMLCursor> QMXercesXMLFactory::CreateXML() {
    EnsureLibrary();
    return std::make_unique<QMXercesXML>();
}

std::string QMXercesXMLFactory::SanitizeText(std::string_view text) {
    EnsureLibrary();
    return QMFilterXMLText(text);
}
