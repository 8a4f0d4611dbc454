#pragma once

// A stand-in for the engine's file format, enough to carry a document's
// text: the signature "FFFF00000006", the text's length (4 bytes, high
// first) and its bytes; then an end item of key 0xFFFF (kTxKeyEnd as 16 bits) and a declared data
// length, whose data the reader steps over without reading. Every byte goes
// through the I/O procedure it is given, as the engine's writer does.

#include <cstring>
#include <string>

#include "QMTxEngineFile.h"
#include "TxDocument.h"
#include "TxEdit.h"
#include "TxRuns.h"

class FakeEngineFile : public QMTxEngineFile {
public:
    static constexpr uint16_t kBadSignature = 768;
    static constexpr uint16_t kCutShort = 776;

    uint16_t SaveDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        std::string text(size_t(TxGetTextLength(document)), '\0');
        for (int32_t i = 0; i < int32_t(text.size()); ++i) text[size_t(i)] = char(CharAt(document, i));
        std::string item = "FFFF00000006" + Int32(int32_t(text.size())) + text;
        return Put(item, position, proc, reference);
    }
    uint16_t SaveEmbedData(TxDocRef, int32_t*, TxIOProc, TxBlockRef) override { return failEmbeds; }
    uint16_t SaveDocumentEnd(TxDocRef, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        return Put(std::string("\xFF\xFF", 2) + Int32(endLength) + std::string(size_t(endLength), 'E'), position,
                   proc, reference);
    }
    uint16_t ReadDocument(TxDocRef document, int32_t* position, TxIOProc proc, TxBlockRef reference) override {
        int32_t size = 0;
        proc(&size, kTxIOReportEnd, position, nullptr, reference);
        std::string header(12, '\0');
        if (Take(header, position, proc, reference, size) != 0) return kCutShort;
        if (header != "FFFF00000006") return kBadSignature;
        std::string count(4, '\0');
        if (Take(count, position, proc, reference, size) != 0) return kCutShort;
        const int32_t length = ToInt32(count);
        if (length < 0 || length > size - *position) return kCutShort;
        std::string text(size_t(length), '\0');
        if (Take(text, position, proc, reference, size) != 0) return kCutShort;
        std::string end(6, '\0');
        if (Take(end, position, proc, reference, size) != 0) return kCutShort;
        const int32_t declared = ToInt32(end.substr(2));
        if (declared < 0 || declared > size - *position) return kCutShort;
        *position += declared;  // the end item's data is not read
        const TxRange all{0, TxGetTextLength(document)};
        TxDeleteText(document, &all, 0);
        if (!text.empty())
            TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), length, 0, kTxInsertBulk, 0, 0);
        return 0;
    }
    void InstallFileHandlers(TxGlobals*) override { ++handlersInstalled; }

    int32_t endLength = 6;
    uint16_t failEmbeds = 0;
    int handlersInstalled = 0;

private:
    static std::string Int32(int32_t value) {
        const auto v = uint32_t(value);
        return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    }
    static int32_t ToInt32(const std::string& b) {
        return int32_t(uint32_t(uint8_t(b[0])) << 24 | uint32_t(uint8_t(b[1])) << 16 | uint32_t(uint8_t(b[2])) << 8 |
                       uint8_t(b[3]));
    }
    static uint8_t CharAt(TxDocRef document, int32_t offset);
    static uint16_t Put(const std::string& bytes, int32_t* position, TxIOProc proc, TxBlockRef reference) {
        int32_t length = int32_t(bytes.size());
        return proc(const_cast<char*>(bytes.data()), kTxIOTransfer, position, &length, reference);
    }
    static uint16_t Take(std::string& bytes, int32_t* position, TxIOProc proc, TxBlockRef reference, int32_t size) {
        int32_t length = int32_t(bytes.size());
        if (length > size - *position) return 1;
        return proc(bytes.data(), kTxIOTransfer, position, &length, reference);
    }
};

#include "QMTxConversions.h"

inline uint8_t FakeEngineFile::CharAt(TxDocRef document, int32_t offset) { return QMGetEngineCharAt(document, offset); }

// Installs a fake format for its lifetime.
class FakeEngineFileScope {
public:
    FakeEngineFileScope() { QMTxEngineFile::Install(&format); }
    ~FakeEngineFileScope() { QMTxEngineFile::Install(nullptr); }
    FakeEngineFile format;
};
