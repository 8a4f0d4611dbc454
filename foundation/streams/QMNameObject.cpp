/*
 * Stores the name as a length-prefixed string and compares names byte by byte, either for order or
 * for equality with ASCII case folded.
 */
#include "QMNameObject.h"

#include <algorithm>

#include "QMIStream.h"
#include "QMOStream.h"

namespace {
// Bytes outside A to Z, those of 128 and above included, come back unchanged, so non-ASCII letters
// must match byte for byte.
unsigned char FoldASCII(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
}  // namespace

void QMNameObject::Read(QMIStream& in) { in.ReadString(fName); }

void QMNameObject::Write(QMOStream& out) const { out.WriteString(fName); }

bool QMNameObject::IsNameLess(const QMNameObject& other) const {
    // std::string compares through char_traits<char>, which orders by
    // unsigned bytes, as the names must.
    return fName.compare(other.fName) < 0;
}

bool QMNameObject::HasSameNameIgnoringCase(const QMNameObject& other) const {
    return std::ranges::equal(fName, other.fName, [](char a, char b) {
        return FoldASCII(static_cast<unsigned char>(a)) == FoldASCII(static_cast<unsigned char>(b));
    });
}
