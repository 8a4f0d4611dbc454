#pragma once

// The XML factory over the XML library (Xerces-C): cursors are
// QMXercesXML. The library is initialised when the first cursor is made
// or text filtered, or on a thread of its own from Prepare on (its start
// builds tables, its regular expressions' Unicode ranges above all, for
// some 14 M instructions), and terminated when the factory goes.

#include <future>
#include <memory>

#include "QMXMLFactory.h"

class QMXercesLibrary;

class QMXercesXMLFactory : public QMXMLFactory {
public:
    QMXercesXMLFactory();
    ~QMXercesXMLFactory() override;

    std::unique_ptr<QMXMLCursor> CreateXML() override;
    std::string SanitizeText(std::string_view text) override;
    void Prepare() override;

private:
    void EnsureLibrary();

    std::unique_ptr<QMXercesLibrary> fLibrary;
    // The library started by Prepare, taken by the first use; a factory
    // that goes before that waits for it and terminates it.
    std::future<std::unique_ptr<QMXercesLibrary>> fStarting;
};
