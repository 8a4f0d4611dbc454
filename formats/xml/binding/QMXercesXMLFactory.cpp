#include "QMXercesXMLFactory.h"

#include "QMXMLTranscode.h"
#include "QMXercesLibrary.h"
#include "QMXercesXML.h"

QMXercesXMLFactory::QMXercesXMLFactory() = default;

QMXercesXMLFactory::~QMXercesXMLFactory() = default;

void QMXercesXMLFactory::EnsureLibrary() {
    if (!fLibrary) fLibrary = std::make_unique<QMXercesLibrary>();
}

std::unique_ptr<QMXMLCursor> QMXercesXMLFactory::CreateXML() {
    EnsureLibrary();
    return std::make_unique<QMXercesXML>();
}

std::string QMXercesXMLFactory::SanitizeText(std::string_view text) {
    EnsureLibrary();
    return QMFilterXMLText(text);
}
