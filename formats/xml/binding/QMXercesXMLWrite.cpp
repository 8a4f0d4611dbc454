// Serialising a cursor's document: pretty printed UTF-8 with an XML
// declaration. The program's own writer makes the bytes in one pass over
// the tree (QMWriteXercesDocument); a document it leaves to the library
// goes through the library's serialiser, straight into the output stream
// or through a memory buffer. Both give the same bytes.

#include "QMXercesXML.h"

#include <memory>
#include <string>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "QMException.h"
#include "QMOStream.h"
#include "QMStreamFormatTarget.h"
#include "QMXercesDocumentWriter.h"
#include "QMXercesXMLErrorHandlers.h"

namespace {

constexpr char16_t kUTF8[] = u"UTF-8";
constexpr XMLSize_t kBufferCapacity = 1023;

// The library's objects are released, not deleted.
struct Releaser {
    template <class T>
    void operator()(T* object) const {
        if (object) object->release();
    }
};

}  // namespace

void QMXercesXML::Serialize(xercesc::XMLFormatTarget& target) {
    if (!fDocument) throw QMException("Error saving file: there is no document to write", 0);
    std::unique_ptr<xercesc::DOMLSSerializer, Releaser> serializer(fImplementation->createLSSerializer());
    xercesc::DOMConfiguration* config = serializer->getDomConfig();
    if (config->canSetParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true))
        config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    QMXercesXMLErrorHandlers::QMXMLWriteErrorHandler handler;
    config->setParameter(xercesc::XMLUni::fgDOMErrorHandler, &handler);
    std::unique_ptr<xercesc::DOMLSOutput, Releaser> output(fImplementation->createLSOutput());
    // A parsed document would otherwise be written in the encoding it was
    // read in: the program's files are always UTF-8.
    output->setEncoding(kUTF8);
    output->setByteStream(&target);
    const bool written = serializer->write(fDocument, output.get());
    if (!written || !handler.GetMessage().empty()) {
        const std::string why = handler.GetMessage().empty() ? "the document could not be serialised" : handler.GetMessage();
        throw QMException("Error saving file: " + why, 0);
    }
}

bool QMXercesXML::WriteDirect(QMOStream& out) {
    if (!fDocument) return false;
    std::string bytes;
    if (!QMWriteXercesDocument(*fDocument, bytes)) return false;
    out.SetPosition(0);
    out.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    return true;
}

void QMXercesXML::Write(QMOStream& out) {
    if (WriteDirect(out)) return;
    WriteWithLibrary(out);
}

void QMXercesXML::WriteWithLibrary(QMOStream& out) {
    out.SetPosition(0);
    QMStreamFormatTarget target(out);
    Serialize(target);
}

void QMXercesXML::WriteBuffered(QMOStream& out) {
    if (WriteDirect(out)) return;
    xercesc::MemBufFormatTarget buffer(kBufferCapacity);
    Serialize(buffer);
    out.SetPosition(0);
    out.WriteBytes(buffer.getRawBuffer(), static_cast<int32_t>(buffer.getLen()));
}
