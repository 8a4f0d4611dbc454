#pragma once

// Free operations over the binary streams.

#include <cstdint>
#include <string_view>

class QMIStream;
class QMMemObject;
class QMOStream;

// Moves `count` bytes from `in` to `out` through a 1024-byte buffer and
// answers how many passed: fewer only when the input ran out.
int32_t CopyStreamBytes(QMIStream& in, QMOStream& out, int32_t count);

// A whole memory block: its length, then all its bytes from its start.
void WriteMemObject(QMOStream& out, const QMMemObject& block);
// Replaces the block's bytes with a stored block and leaves it at position
// 0; a block that is not there leaves it unchanged.
void ReadMemObject(QMIStream& in, QMMemObject& block);

// One 32-bit integer under a name; absent, the integer keeps its value.
void WriteNamedValue(QMOStream& out, std::string_view name, int32_t value);
void ReadNamedValue(QMIStream& in, std::string_view name, int32_t& value);
