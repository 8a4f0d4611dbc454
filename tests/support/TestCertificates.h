#pragma once

// Certificates made while a test runs, with OpenSSL: an authority of its
// own and the server certificates it signs, as PEM text. Tests of TLS
// clients trust the authority (or deliberately do not) and give a local
// server the certificate, so no key or certificate is kept in the tree.
// Keys are P-256, which are quick to make also under the sanitizers.
//
// A program that uses this links OpenSSL::Crypto.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace qmtest {

// A private key and its certificate, as PEM.
struct TestIdentity {
    std::string keyPem;
    std::string certificatePem;
};

class TestAuthority {
public:
    // A self-signed authority named `name`.
    explicit TestAuthority(const std::string& name) : fKey(MakeKey()), fCertificate(X509_new()) {
        Check(fCertificate != nullptr, "X509_new");
        Fill(fCertificate.get(), name, fCertificate.get(), fKey.get());
        AddExtension(fCertificate.get(), fCertificate.get(), NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(fCertificate.get(), fCertificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(fCertificate.get(), fCertificate.get(), NID_subject_key_identifier, "hash");
        Sign(fCertificate.get(), fKey.get());
    }

    std::string CertificatePem() const { return ToPem(fCertificate.get()); }

    // A server certificate signed by this authority. `alternativeNames` is
    // the subjectAltName list in OpenSSL's notation, for example
    // "DNS:localhost,IP:127.0.0.1"; the common name is `name`.
    TestIdentity Issue(const std::string& name, const std::string& alternativeNames) const {
        Key key = MakeKey();
        Certificate certificate(X509_new());
        Check(certificate != nullptr, "X509_new");
        Fill(certificate.get(), name, fCertificate.get(), key.get());
        AddExtension(certificate.get(), fCertificate.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), fCertificate.get(), NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate.get(), fCertificate.get(), NID_ext_key_usage, "serverAuth");
        AddExtension(certificate.get(), fCertificate.get(), NID_authority_key_identifier, "keyid");
        AddExtension(certificate.get(), fCertificate.get(), NID_subject_alt_name, alternativeNames);
        Sign(certificate.get(), fKey.get());
        return {ToPem(key.get()), ToPem(certificate.get())};
    }

private:
    struct FreeKey {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct FreeCertificate {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    struct FreeBio {
        void operator()(BIO* bio) const { BIO_free(bio); }
    };
    using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
    using Certificate = std::unique_ptr<X509, FreeCertificate>;
    using Bio = std::unique_ptr<BIO, FreeBio>;

    static void Check(bool ok, const char* step) {
        if (!ok) throw std::runtime_error(std::string("making a test certificate failed at ") + step);
    }

    static Key MakeKey() {
        Key key(EVP_EC_gen("P-256"));
        Check(key != nullptr, "EVP_EC_gen");
        return key;
    }

    // Version 3, a random serial, valid from an hour ago for a day, named
    // `name`, issued by `issuer` (the certificate itself when self-signed).
    static void Fill(X509* certificate, const std::string& name, X509* issuer, EVP_PKEY* key) {
        Check(X509_set_version(certificate, 2) == 1, "X509_set_version");
        unsigned char serial[8];
        Check(RAND_bytes(serial, sizeof serial) == 1, "RAND_bytes");
        serial[0] &= 0x7F;
        BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
        Check(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)), "serial");
        BN_free(number);
        Check(X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) != nullptr, "notBefore");
        Check(X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600) != nullptr, "notAfter");
        X509_NAME* subject = X509_get_subject_name(certificate);
        Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0) == 1,
              "subject");
        Check(X509_set_issuer_name(certificate, X509_get_subject_name(issuer)) == 1, "issuer");
        Check(X509_set_pubkey(certificate, key) == 1, "X509_set_pubkey");
    }

    static void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        Check(extension != nullptr, "X509V3_EXT_conf_nid");
        const int added = X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
        Check(added == 1, "X509_add_ext");
    }

    static void Sign(X509* certificate, EVP_PKEY* issuerKey) {
        Check(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "X509_sign");
    }

    static std::string FromBio(BIO* bio) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        return std::string(data, size_t(size));
    }
    static std::string ToPem(X509* certificate) {
        Bio bio(BIO_new(BIO_s_mem()));
        Check(bio && PEM_write_bio_X509(bio.get(), certificate) == 1, "PEM_write_bio_X509");
        return FromBio(bio.get());
    }
    static std::string ToPem(EVP_PKEY* key) {
        Bio bio(BIO_new(BIO_s_mem()));
        Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
              "PEM_write_bio_PrivateKey");
        return FromBio(bio.get());
    }

    Key fKey;
    Certificate fCertificate;
};

}  // namespace qmtest
