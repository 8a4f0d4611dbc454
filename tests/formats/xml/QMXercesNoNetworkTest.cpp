// The XML library is linked without a network fetcher: asked to read a
// URL, it fails at once with its own network error (never a hang or a
// crash).

#include <gtest/gtest.h>

#include <xercesc/framework/URLInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLURL.hpp>

#include "QMXercesLibrary.h"

namespace {

TEST(QMXercesNoNetwork, AURLIsNotFetchedAndTheParseFailsWithAnError) {
    const QMXercesLibrary library;  // started for the parser, ended after it
    xercesc::XercesDOMParser parser;
    parser.setLoadExternalDTD(false);
    const xercesc::XMLURL url("http://127.0.0.1:9/Pilot.qmx");
    const xercesc::URLInputSource source(url);
    bool failed = false;
    try {
        parser.parse(source);
        failed = parser.getErrorCount() > 0;
    } catch (const xercesc::XMLException&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(parser.getDocument() ? parser.getDocument()->getDocumentElement() : nullptr, nullptr);
}

}  // namespace
