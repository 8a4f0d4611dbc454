// The XML library is linked into the program statically, without the
// network fetcher it is built with (libcurl over GnuTLS, with Kerberos,
// LDAP, SSH and the rest: a score of shared objects that every start
// would load and relocate, and whose TLS set-up runs at load time). Its
// URL reader calls these functions in place of libcurl's: the library
// starts and ends as usual, and any attempt to fetch a URL fails at once
// with the library's own network error.
//
// The program never fetches: its parsers load no external DTD and resolve
// no entity (QMXercesParser), and documents are read from local files and
// memory. These are C calls with libcurl's names and calling convention;
// handles are opaque to the library, so a fixed dummy stands for each.

#include <cstdarg>

namespace {

int gDummyHandle;

// libcurl's codes for "this is not supported here".
constexpr int kUnsupportedProtocol = 1;  // CURLE_UNSUPPORTED_PROTOCOL
constexpr int kMultiInternalError = 4;   // CURLM_INTERNAL_ERROR

}  // namespace

extern "C" {

int curl_global_init(long) { return 0; }
void curl_global_cleanup() {}

void* curl_easy_init() { return &gDummyHandle; }
void curl_easy_cleanup(void*) {}
int curl_easy_setopt(void*, int, ...) { return kUnsupportedProtocol; }

// Every answer the library may read (a text, a number) is left empty.
int curl_easy_getinfo(void*, int info, ...) {
    va_list args;
    va_start(args, info);
    if (void** out = va_arg(args, void**)) *out = nullptr;
    va_end(args);
    return kUnsupportedProtocol;
}

void* curl_multi_init() { return &gDummyHandle; }
int curl_multi_cleanup(void*) { return 0; }
int curl_multi_add_handle(void*, void*) { return 0; }
int curl_multi_remove_handle(void*, void*) { return 0; }

// Nothing runs: no transfer is under way, and the reader is told that an
// error ended it.
int curl_multi_perform(void*, int* running) {
    if (running) *running = 0;
    return kMultiInternalError;
}

void* curl_multi_info_read(void*, int* queued) {
    if (queued) *queued = 0;
    return nullptr;
}

int curl_multi_fdset(void*, void*, void*, void*, int* highest) {
    if (highest) *highest = -1;
    return 0;
}

int curl_multi_timeout(void*, long* milliseconds) {
    if (milliseconds) *milliseconds = 0;
    return 0;
}

void* curl_slist_append(void*, const char*) { return nullptr; }
void curl_slist_free_all(void*) {}

}  // extern "C"
