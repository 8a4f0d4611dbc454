/*
 * Moves raw bytes, whole memory blocks and named integers between streams, checking stored lengths
 * before relying on them.
 */
#include "QMStreamFunctions.h"

#include <algorithm>
#include <string>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"

int32_t CopyStreamBytes(QMIStream& in, QMOStream& out, int32_t count) {
    char buffer[1024];
    int32_t copied = 0;
    while (copied < count) {
        // A count of 2500 is asked for as 1024, 1024 and 452 bytes if each read is filled.
        const int32_t n = in.ReadAvailable(buffer, std::min<int32_t>(count - copied, sizeof buffer));
        if (n <= 0) break;
        out.WriteBytes(buffer, n);
        copied += n;
    }
    return copied;
}

void WriteMemObject(QMOStream& out, const QMMemObject& block) {
    out.WriteInt32(block.GetLength());
    out.WriteBytes(block.GetData(), block.GetLength());
}

void ReadMemObject(QMIStream& in, QMMemObject& block) {
    int32_t length = -1;
    in.ReadInt32(length);
    if (length < 0) return;
    // Must come before the string is allocated, since the length is only a number from the stream.
    in.CheckFits(length);
    std::string bytes(static_cast<size_t>(length), '\0');
    // Reading into a temporary first means a short read throws while the block still has its old
    // bytes.
    if (in.ReadAvailable(bytes.data(), length) != length) QMIStream::ThrowCorrupted();
    block.SetPosition(0);
    block.SetLength(0);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    block.SetPosition(0);
}

void WriteNamedValue(QMOStream& out, std::string_view name, int32_t value) {
    out.BeginKey(name);
    out.WriteInt32(value);
    out.EndKey();
}

void ReadNamedValue(QMIStream& in, std::string_view name, int32_t& value) {
    // EndKey is called only after a successful BeginKey, so the two stay paired.
    if (!in.BeginKey(name)) return;
    in.ReadInt32(value);
    in.EndKey();
}
