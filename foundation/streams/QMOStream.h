#pragma once

// Writes the binary stream format that QMIStream reads (the encoding is
// listed there). A record is written as a 32-bit placeholder, the body,
// and then the body's length patched over the placeholder, so records
// nest to any depth and each one's length counts the records inside it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QMGenericRange.h"
#include "QMRect.h"
#include "QMString.h"

class QMFileStream;
class QMIStream;
class QMMemObject;
class QMProgressUpdater;
class QMStreamIMP;
class QMStreamObject;

class QMOStream {
public:
    // Each constructor empties the back end: a new output stream starts at
    // position 0 with no bytes.
    explicit QMOStream(QMStreamIMP& imp);
    explicit QMOStream(QMMemObject& block);
    explicit QMOStream(QMFileStream& file);
    virtual ~QMOStream();

    QMOStream(const QMOStream&) = delete;
    QMOStream& operator=(const QMOStream&) = delete;

    virtual void SetPosition(int32_t position);
    virtual int32_t GetPosition() const;
    virtual bool AtEnd() const;
    virtual int32_t GetLength() const;
    // Empties the back end.
    virtual void Reset();
    // The same here; streams with a versioned header write the older one.
    virtual void ResetOlder();
    virtual QMStreamIMP& GetImp() const { return *fImp; }

    virtual QMOStream& WriteObject(const QMStreamObject& object);
    // The input's bytes from its position to its end, length first.
    virtual QMOStream& WriteStream(QMIStream& in);
    virtual QMOStream& WriteRange(const QMGenericRange<int>& range);
    virtual QMOStream& WriteIntPair(const std::pair<int32_t, int32_t>& pair);
    // x, y, x + width, y + height.
    virtual QMOStream& WriteRect(const QMRect& rect);
    virtual QMOStream& WriteStringVector(const std::vector<QMString>& strings);
    virtual QMOStream& WriteStringVector(const std::vector<std::string>& strings);
    virtual QMOStream& WriteCString(const char* text);
    virtual QMOStream& WriteString(const QMString& text);
    virtual QMOStream& WriteString(const std::string& text);
    virtual QMOStream& WriteFourCC(uint32_t code);
    virtual QMOStream& WriteUInt32(uint32_t value);
    virtual QMOStream& WriteBool(bool value);
    virtual QMOStream& WriteInt32(int32_t value);
    virtual QMOStream& WriteLong(int32_t value);
    virtual QMOStream& WriteInt16(int16_t value);
    virtual QMOStream& WriteByte(uint8_t value);
    virtual QMOStream& WriteBytes(const void* data, int32_t count);
    // Named values: nothing of their own is written.
    virtual QMOStream& BeginKey(std::string_view name);
    virtual QMOStream& EndKey();

    // Reports the progress of writing a whole document of about `total`
    // bytes: a run titled by the string-resource key "Core" 39, updated at
    // every write until EndProgress.
    void BeginProgress(int32_t total);
    void EndProgress();

private:
    // The bytes of a string, length first, for both string classes.
    void WriteLengthPrefixed(std::string_view text);

    std::unique_ptr<QMStreamIMP> fOwnedImp;
    QMStreamIMP* fImp;
    bool fProgress = false;
    std::unique_ptr<QMProgressUpdater> fProgressUpdater;  // made on first use
};
