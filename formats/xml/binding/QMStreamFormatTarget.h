#pragma once

// An output target of the XML library that hands the serialised bytes
// unchanged to one of the program's output streams.

#include <xercesc/framework/XMLFormatter.hpp>

class QMOStream;

class QMStreamFormatTarget : public xercesc::XMLFormatTarget {
public:
    // The stream is borrowed.
    explicit QMStreamFormatTarget(QMOStream& out) : fOut(out) {}

    void writeChars(const XMLByte* const bytes, const XMLSize_t count, xercesc::XMLFormatter* const formatter) override;
    void flush() override {}

private:
    QMOStream& fOut;
};
