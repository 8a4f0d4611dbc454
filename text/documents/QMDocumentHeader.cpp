/*
 * Streams two kinds of header record field by field, in an order Read and Write must share. A
 * document header's Write goes through the virtual Reset, so the subclass decides which creator,
 * kind and numbers reach the stream, while Read keeps what it found for the getters.
 */
#include "QMDocumentHeader.h"

#include "QMFileTypeRegistry.h"
#include "QMIStream.h"
#include "QMOStream.h"

void QMDocumentHeader::Read(QMIStream& in) {
    in.ReadString(fMaker);
    in.ReadString(fCreator);
    in.ReadBool(fTemplate);
    in.ReadInt32(fKind);
    in.ReadInt32(fFirstNumber);
    in.ReadInt32(fSecondNumber);
}

void QMDocumentHeader::Write(QMOStream& out) const {
    // Replaces whatever Read stored: a script header that read 400 as its first number still
    // writes 500.
    Reset();
    out.WriteString(fMaker);
    out.WriteString(fCreator);
    out.WriteBool(fTemplate);
    out.WriteInt32(fKind);
    out.WriteInt32(fFirstNumber);
    out.WriteInt32(fSecondNumber);
}

void QMDocumentHeader::SetValues(std::string creator, int32_t kind, int32_t number) const {
    fMaker = QMDocumentHeaderValues::kMaker;
    fCreator = std::move(creator);
    fKind = kind;
    fFirstNumber = number;
    fSecondNumber = number;
}

void QMDocumentHeader::Reset() const { SetValues({}, 0, 0); }

void QMSPDocumentHeader::Reset() const {
    SetValues(QMDocumentHeaderValues::kCreator, QMDocumentHeaderValues::kScriptKind, QMDocumentHeaderValues::kNumber);
}

void QMRTDocumentHeader::Reset() const {
    SetValues(QMDocumentHeaderValues::kCreator, QMDocumentHeaderValues::kRichTextKind,
              QMDocumentHeaderValues::kNumber);
}

QMFileConverterHeader::QMFileConverterHeader()
    : fFileType(::GetFileTypeCode(19).GetValue()) {}

// Nothing is reset here, so values taken in by Read are written back unchanged.
void QMFileConverterHeader::Write(QMOStream& out) const {
    out.WriteUInt32(fFileType);
    out.WriteInt32(fVersion);
    out.WriteInt32(fReserved1);
    out.WriteInt32(fReserved2);
}

void QMFileConverterHeader::Read(QMIStream& in) {
    in.ReadUInt32(fFileType);
    in.ReadInt32(fVersion);
    in.ReadInt32(fReserved1);
    in.ReadInt32(fReserved2);
}
