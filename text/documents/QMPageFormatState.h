#pragma once

// The printing system's page format, kept with a document as opaque bytes
// that the program reads and writes back unchanged.
//
// Stream form, present only when the state holds a page format:
//
//   kind     32-bit  65021
//   subkind  32-bit  0, the only form written
//   size     32-bit  the number of bytes that follow
//   data     size bytes
//
// Otherwise nothing at all is written. A reader that finds another kind
// reads only that word and leaves the state as it was.

#include <cstdint>
#include <string>

#include "QMStreamObject.h"

class QMPageFormatState : public QMStreamObject {
public:
    static constexpr int32_t kPageFormatKind = 65021;
    // The largest page format accepted: a printer's settings are a few
    // kilobytes; anything past this is damage, not a page format.
    static constexpr int32_t kMaxSize = 1 << 20;

    QMPageFormatState() = default;
    QMPageFormatState(int32_t kind, std::string data);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int32_t GetKind() const { return fKind; }
    int32_t GetSubkind() const { return fSubkind; }
    int32_t GetSize() const { return fSize; }
    const std::string& GetData() const { return fData; }

private:
    int32_t fKind = 0;
    int32_t fSubkind = 0;
    int32_t fSize = 0;
    std::string fData;
};
