#pragma once

#include <memory>

#include <openssl/bio.h>
#include <openssl/evp.h>

// Scope-bound owners for the OpenSSL objects that bundle handling creates.
struct VynSslDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

using VynBioPtr = std::unique_ptr<BIO, VynSslDeleter>;
using VynPkeyPtr = std::unique_ptr<EVP_PKEY, VynSslDeleter>;
using VynPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, VynSslDeleter>;
using VynCipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, VynSslDeleter>;
