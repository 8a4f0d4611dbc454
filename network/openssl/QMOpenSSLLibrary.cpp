/*
 * Defines the listed OpenSSL functions under their own names and passes each call on through a
 * table of pointers filled at run time. QM_OPENSSL_CALLS is the single list behind both the
 * table's fields and the lookup that fills them. A call enters a forwarder, which asks Use() for
 * the table; Use() goes through Load(), so the first call loads the library if no feature has done
 * so. The table and the library's state live in one process-wide object. A new call needs an entry
 * in the list and a forwarder with the header's signature.
 */
#include "QMOpenSSLLibrary.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <stdexcept>

#include "QMLoadedLibrary.h"

// Every OpenSSL call the program makes, its own and those Boost.Asio's TLS
// streams make from their headers. A call missing here is a link error in
// the program, never a silent fault; the file is compiled with hidden
// symbols, so these definitions serve the program's own code only and
// never stand between OpenSSL's two libraries.
#define QM_OPENSSL_CALLS(X)                                                                                      \
    X(BIO_ctrl) X(BIO_ctrl_pending) X(BIO_free) X(BIO_new_bio_pair) X(BIO_read) X(BIO_write) X(CRYPTO_free)      \
    X(CRYPTO_memcmp) X(ERR_clear_error) X(ERR_get_error) X(ERR_reason_error_string) X(EVP_sha256) X(HMAC)      \
    X(RAND_bytes) X(SSL_CTX_ctrl) X(SSL_CTX_free) X(SSL_CTX_get_default_passwd_cb_userdata)                    \
    X(SSL_CTX_get_ex_data) X(SSL_CTX_load_verify_locations) X(SSL_CTX_new)                                     \
    X(SSL_CTX_set_default_passwd_cb_userdata) X(SSL_CTX_set_default_verify_paths) X(SSL_CTX_set_ex_data)       \
    X(SSL_CTX_set_options) X(SSL_accept) X(SSL_connect) X(SSL_ctrl) X(SSL_free) X(SSL_get_error)              \
    X(SSL_get_ex_data) X(SSL_get_ex_data_X509_STORE_CTX_idx) X(SSL_get_shutdown) X(SSL_get_verify_callback)    \
    X(SSL_get_verify_mode) X(SSL_new) X(SSL_read) X(SSL_set_bio) X(SSL_set_ex_data) X(SSL_set_verify)          \
    X(SSL_write) X(TLS_client_method) X(X509_STORE_CTX_get_current_cert)                       \
    X(X509_STORE_CTX_get_error_depth) X(X509_STORE_CTX_get_ex_data) X(X509_check_host) X(X509_check_ip_asc)

namespace {

// One pointer for each listed call, typed from OpenSSL's own declaration, so a forwarder that
// passes the wrong arguments does not compile. A forwarder whose name is missing from the list
// fails to compile too, as the table then has no such field.
struct Calls {
// X(BIO_free) becomes "decltype(&::BIO_free) BIO_free;", a field of type int (*)(BIO*). The
// leading :: is needed because the field has the function's name: it makes the type come from the
// global declaration and not from the field being declared.
#define QM_OPENSSL_FIELD(name) decltype(&::name) name;
    QM_OPENSSL_CALLS(QM_OPENSSL_FIELD)
#undef QM_OPENSSL_FIELD
};

struct Library {
    // Never closed: OpenSSL keeps process-wide state until the process ends.
    QMLoadedLibrary file{"the TLS library", QMOpenSSLLibrary::kLibraryName};
    // Null until Load() fills them.
    Calls calls{};
};

// Built on first use, which C++ makes safe between threads, so nothing is set up at program start
// and static initialisers elsewhere may call in without depending on their order.
Library& TheLibrary() {
    static Library library;
    return library;
}

// The calls, loading the library first if no feature has yet. A feature
// asks Load() before its first call, so reaching a call without the
// library is a fault in the program; it is thrown, as a C++ error, to the
// feature's caller rather than crashing there.
const Calls& Use() {
    // Asked at each call, not only the first, so no forwarder can reach a pointer that was not
    // looked up. When the load failed, each call throws with the same stored reason.
    if (!QMOpenSSLLibrary::Load()) throw std::runtime_error(QMOpenSSLLibrary::Failure());
    return TheLibrary().calls;
}

}  // namespace

namespace QMOpenSSLLibrary {

// Hands QMLoadedLibrary a function that fills the table from the opened library. The function
// answers null when it found every name, else the first name it missed.
bool Load() {
    Library& library = TheLibrary();
    return library.file.Load([&](void* handle) -> const char* {
// Expands to one test for each call. For BIO_free it looks up the text "BIO_free", stores the
// address in library.calls.BIO_free, and on failure leaves the function with that name. Fields
// after the missing one then stay null, which is harmless because Use() throws before it gives out
// the table.
#define QM_OPENSSL_RESOLVE(name) \
    if (!QMResolveCall(handle, #name, library.calls.name)) return #name;
        // Names of libssl and libcrypto alike are looked up through the one handle.
        QM_OPENSSL_CALLS(QM_OPENSSL_RESOLVE)
#undef QM_OPENSSL_RESOLVE
        return nullptr;
    });
}

// The reference points into the process-wide object, so a caller may keep it while the program
// runs.
const std::string& Failure() { return TheLibrary().file.Failure(); }

// Builds the process-wide object if need be but loads nothing, so the new name is in place for the
// first Load().
void UseLibraryName(const std::string& fileName) { TheLibrary().file.UseFileName(fileName); }

}  // namespace QMOpenSSLLibrary

// ---- The calls, each forwarded to the library.

extern "C" {

// "Use().BIO_ctrl" names the pointer in the table. A plain BIO_ctrl(...) here would call this same
// function again without end; the same holds for the other forwarders below. OpenSSL's headers
// turn several BIO_ macros into this call.
long BIO_ctrl(BIO* bio, int command, long number, void* argument) {
    return Use().BIO_ctrl(bio, command, number, argument);
}
size_t BIO_ctrl_pending(BIO* bio) { return Use().BIO_ctrl_pending(bio); }
int BIO_free(BIO* bio) { return Use().BIO_free(bio); }
int BIO_new_bio_pair(BIO** bio1, size_t size1, BIO** bio2, size_t size2) {
    return Use().BIO_new_bio_pair(bio1, size1, bio2, size2);
}
int BIO_read(BIO* bio, void* data, int length) { return Use().BIO_read(bio, data, length); }
int BIO_write(BIO* bio, const void* data, int length) { return Use().BIO_write(bio, data, length); }

// OPENSSL_free is a macro for this call, which is where the file and line come from.
void CRYPTO_free(void* pointer, const char* file, int line) { Use().CRYPTO_free(pointer, file, line); }
int CRYPTO_memcmp(const void* a, const void* b, size_t length) { return Use().CRYPTO_memcmp(a, b, length); }

// OpenSSL's error queue belongs to the calling thread, and forwarding stays on that thread, so the
// caller sees its own errors.
void ERR_clear_error() { Use().ERR_clear_error(); }
unsigned long ERR_get_error() { return Use().ERR_get_error(); }
const char* ERR_reason_error_string(unsigned long error) { return Use().ERR_reason_error_string(error); }

const EVP_MD* EVP_sha256() { return Use().EVP_sha256(); }
unsigned char* HMAC(const EVP_MD* digest, const void* key, int keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char* out, unsigned int* outLength) {
    return Use().HMAC(digest, key, keyLength, data, dataLength, out, outLength);
}
int RAND_bytes(unsigned char* bytes, int count) { return Use().RAND_bytes(bytes, count); }

// Several SSL_CTX_ setters are header macros over this call, told apart by the command number, so
// they need no entries of their own.
long SSL_CTX_ctrl(SSL_CTX* context, int command, long number, void* argument) {
    return Use().SSL_CTX_ctrl(context, command, number, argument);
}
void SSL_CTX_free(SSL_CTX* context) { Use().SSL_CTX_free(context); }
void* SSL_CTX_get_default_passwd_cb_userdata(SSL_CTX* context) {
    return Use().SSL_CTX_get_default_passwd_cb_userdata(context);
}
void* SSL_CTX_get_ex_data(const SSL_CTX* context, int index) { return Use().SSL_CTX_get_ex_data(context, index); }
int SSL_CTX_load_verify_locations(SSL_CTX* context, const char* file, const char* folder) {
    return Use().SSL_CTX_load_verify_locations(context, file, folder);
}
SSL_CTX* SSL_CTX_new(const SSL_METHOD* method) { return Use().SSL_CTX_new(method); }
void SSL_CTX_set_default_passwd_cb_userdata(SSL_CTX* context, void* data) {
    Use().SSL_CTX_set_default_passwd_cb_userdata(context, data);
}
int SSL_CTX_set_default_verify_paths(SSL_CTX* context) { return Use().SSL_CTX_set_default_verify_paths(context); }
int SSL_CTX_set_ex_data(SSL_CTX* context, int index, void* data) {
    return Use().SSL_CTX_set_ex_data(context, index, data);
}
uint64_t SSL_CTX_set_options(SSL_CTX* context, uint64_t options) {
    return Use().SSL_CTX_set_options(context, options);
}

int SSL_accept(SSL* ssl) { return Use().SSL_accept(ssl); }
int SSL_connect(SSL* ssl) { return Use().SSL_connect(ssl); }
// The counterpart of SSL_CTX_ctrl for one connection: header macros such as the one setting the
// server's host name end up here.
long SSL_ctrl(SSL* ssl, int command, long number, void* argument) {
    return Use().SSL_ctrl(ssl, command, number, argument);
}
void SSL_free(SSL* ssl) { Use().SSL_free(ssl); }
// Judges the result of the last SSL_read, SSL_write, SSL_connect or SSL_accept and also looks at
// the thread's error queue, so it must run on the same thread with no other OpenSSL call between.
int SSL_get_error(const SSL* ssl, int result) { return Use().SSL_get_error(ssl, result); }
void* SSL_get_ex_data(const SSL* ssl, int index) { return Use().SSL_get_ex_data(ssl, index); }
// Gives the index under which a certificate check keeps its SSL. A verify callback passes it to
// X509_STORE_CTX_get_ex_data to get from the check to the connection.
int SSL_get_ex_data_X509_STORE_CTX_idx() { return Use().SSL_get_ex_data_X509_STORE_CTX_idx(); }
int SSL_get_shutdown(const SSL* ssl) { return Use().SSL_get_shutdown(ssl); }
SSL_verify_cb SSL_get_verify_callback(const SSL* ssl) { return Use().SSL_get_verify_callback(ssl); }
int SSL_get_verify_mode(const SSL* ssl) { return Use().SSL_get_verify_mode(ssl); }
SSL* SSL_new(SSL_CTX* context) { return Use().SSL_new(context); }
int SSL_read(SSL* ssl, void* data, int length) { return Use().SSL_read(ssl, data, length); }
// The connection takes over the BIOs it is given, and SSL_free releases them with it.
void SSL_set_bio(SSL* ssl, BIO* in, BIO* out) { Use().SSL_set_bio(ssl, in, out); }
int SSL_set_ex_data(SSL* ssl, int index, void* data) { return Use().SSL_set_ex_data(ssl, index, data); }
void SSL_set_verify(SSL* ssl, int mode, SSL_verify_cb callback) { Use().SSL_set_verify(ssl, mode, callback); }
int SSL_write(SSL* ssl, const void* data, int length) { return Use().SSL_write(ssl, data, length); }
const SSL_METHOD* TLS_client_method() { return Use().TLS_client_method(); }

// The certificate stays the context's own; the caller must not free it.
X509* X509_STORE_CTX_get_current_cert(const X509_STORE_CTX* context) {
    return Use().X509_STORE_CTX_get_current_cert(context);
}
int X509_STORE_CTX_get_error_depth(const X509_STORE_CTX* context) {
    return Use().X509_STORE_CTX_get_error_depth(context);
}
void* X509_STORE_CTX_get_ex_data(const X509_STORE_CTX* context, int index) {
    return Use().X509_STORE_CTX_get_ex_data(context, index);
}
// Answers 1 for a match, 0 for none and a negative number for an error, so a caller must compare
// with 1 and not merely test for nonzero.
int X509_check_host(X509* certificate, const char* name, size_t length, unsigned int flags, char** peer) {
    return Use().X509_check_host(certificate, name, length, flags, peer);
}
int X509_check_ip_asc(X509* certificate, const char* address, unsigned int flags) {
    return Use().X509_check_ip_asc(certificate, address, flags);
}

}  // extern "C"
