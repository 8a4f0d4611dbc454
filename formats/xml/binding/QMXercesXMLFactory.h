#pragma once

// The XML factory over the XML library (Xerces-C): cursors are
// QMXercesXML. The library is initialised when the first cursor is made
// or text filtered, and terminated when the factory goes.

#include <memory>

#include "QMXMLFactory.h"

class QMXercesLibrary;

class QMXercesXMLFactory : public QMXMLFactory {
public:
    QMXercesXMLFactory();
    ~QMXercesXMLFactory() override;

    std::unique_ptr<QMXMLCursor> CreateXML() override;
    std::string SanitizeText(std::string_view text) override;

private:
    void EnsureLibrary();

    std::unique_ptr<QMXercesLibrary> fLibrary;
};
