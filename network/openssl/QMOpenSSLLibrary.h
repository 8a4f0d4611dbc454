#pragma once

// OpenSSL (libssl with libcrypto), loaded when TLS or a hash is first
// needed rather than when the program starts: the two libraries are the
// largest the program named (some 4,000 symbols to look up and 19,000
// pointers to relocate at every start), and most runs never go near the
// cloud, a web request or a live session. The program calls OpenSSL as
// usual, through its headers; the few calls it makes are defined in
// QMOpenSSLLibrary.cpp and forward to the library, loaded on the first
// of them.
//
// A feature that needs OpenSSL calls Load() before its first OpenSSL call
// and, when it answers false, gives the writer Failure() as the reason it
// could not go on.

#include <string>

namespace QMOpenSSLLibrary {

// The library's file name (libssl, which brings libcrypto).
inline constexpr const char* kLibraryName = "libssl.so.3";

// Loads the library and looks up its calls, once per process, from any
// thread: true when every call was found.
bool Load();
// Why Load() answered false ("" when it has not or it succeeded).
const std::string& Failure();

// Loads the named file instead, when called before the first Load(): for
// tests of a library that cannot be found.
void UseLibraryName(const std::string& fileName);

}  // namespace QMOpenSSLLibrary
