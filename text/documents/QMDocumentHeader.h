#pragma once

// The header record at the start of a document in the legacy binary
// format, and the header of the file-converter format.
//
// Stream form of a document header (big-endian, strings length-prefixed):
//
//   maker          string   "Quillmate, Inc."
//   creator        string   "Quillmate" (empty in the base header)
//   template flag  boolean  16-bit
//   document kind  32-bit   1 script, 2 rich text, 0 base header
//   first number   32-bit   500 (0 in the base header)
//   second number  32-bit   500 (0 in the base header)
//
// Writing always writes the current maker, creator, kind and numbers
// (Reset runs first); only the template flag comes from the document.

#include <cstdint>
#include <string>

#include "QMStreamObject.h"

class QMDocumentHeader : public QMStreamObject {
public:
    explicit QMDocumentHeader(bool isTemplate) : fTemplate(isTemplate) {}

    void Read(QMIStream& in) override;
    // Resets the header, then writes it.
    void Write(QMOStream& out) const override;
    // The current maker, creator, kind and numbers of this kind of header.
    // Const because writing a const header resets it too: the reset values
    // are what every header stands for, not state of its own.
    virtual void Reset() const;

    const std::string& GetCreator() const { return fCreator; }
    const std::string& GetMaker() const { return fMaker; }
    bool IsTemplate() const { return fTemplate; }
    int32_t GetKind() const { return fKind; }
    int32_t GetFirstNumber() const { return fFirstNumber; }
    int32_t GetSecondNumber() const { return fSecondNumber; }

protected:
    void SetValues(std::string creator, int32_t kind, int32_t number) const;

private:
    mutable std::string fCreator;
    bool fTemplate;
    mutable int32_t fKind = 0;
    mutable int32_t fFirstNumber = 0;
    mutable int32_t fSecondNumber = 0;
    mutable std::string fMaker;
};

class QMSPDocumentHeader : public QMDocumentHeader {
public:
    explicit QMSPDocumentHeader(bool isTemplate) : QMDocumentHeader(isTemplate) {}
    void Reset() const override;
};

class QMRTDocumentHeader : public QMDocumentHeader {
public:
    explicit QMRTDocumentHeader(bool isTemplate) : QMDocumentHeader(isTemplate) {}
    void Reset() const override;
};

namespace QMDocumentHeaderValues {
inline constexpr const char* kMaker = "Quillmate, Inc.";
inline constexpr const char* kCreator = "Quillmate";
inline constexpr int32_t kScriptKind = 1;
inline constexpr int32_t kRichTextKind = 2;
inline constexpr int32_t kNumber = 500;
}  // namespace QMDocumentHeaderValues

// The header of the file-converter format: the code of file type 19 from
// the file-type table (26 for an unknown type), then 1, 0 and 0, each a
// 32-bit big-endian value.
class QMFileConverterHeader {
public:
    QMFileConverterHeader();
    virtual ~QMFileConverterHeader() = default;

    void Write(QMOStream& out) const;
    void Read(QMIStream& in);

    uint32_t GetFileTypeCode() const { return fFileType; }
    int32_t GetVersion() const { return fVersion; }

private:
    uint32_t fFileType;
    int32_t fVersion = 1;
    int32_t fReserved1 = 0;
    int32_t fReserved2 = 0;
};
