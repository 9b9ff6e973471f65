#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>

// The resource bundle file format, for the reader, the writer and their tests.
//
// A bundle is key block A, the payload and key block B. Each key block is the RSA encryption
// (2048-bit key, PKCS#1 v1.5 padding) of a part of the content key under the public half of the
// bundle key; the content key is the plaintext of block A followed by that of block B, and its
// first 32 bytes are the AES-256 key. The payload is a Qt binary resource file encrypted with
// AES-256-CBC under the content key and the key set's fixed initialisation vector, with PKCS#7
// padding.
class VynBundleFormat
{
public:
    static constexpr int keyBlockSize = 256;
    static constexpr int minimumBundleSize = 2 * keyBlockSize;
    static constexpr int aesKeySize = 32;
    static constexpr int aesBlockSize = 16;
    static constexpr int ivSize = aesBlockSize;
    // The most a key block's plaintext can hold (PKCS#1 v1.5 under a 2048-bit key), and the most
    // the two together may hold: the reader's content key buffer.
    static constexpr int maximumKeyPartSize = keyBlockSize - 11;
    static constexpr int contentKeyCapacity = 256;
    // What follows the 32 AES key bytes in the content key of a bundle whose resource file carries
    // its digest (VynBundleDigest): without the digest, such a bundle is damaged. Readers that do
    // not know it leave those bytes unused, as they leave every byte after the key.
    static constexpr char digestMarker[] = "vyn:sha256";
    static constexpr int digestMarkerSize = sizeof digestMarker - 1;
    // The largest bundle read: one QByteArray holds it whole, with a margin for its header.
    static constexpr qint64 maximumBundleSize = std::numeric_limits<int>::max() - 4096;

    // The content key as the two key blocks give it; wiped when it goes out of scope. It has room
    // for two whole key block plaintexts, so that decrypting never writes past it.
    struct ContentKey
    {
        unsigned char bytes[2 * keyBlockSize];
        ~ContentKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
    };

    // The payload length of a bundle of `bundleSize` bytes, or -1 when no payload of whole AES
    // blocks fits or the bundle is larger than a bundle may be.
    static int payloadSize(qint64 bundleSize);

    // `size` bytes at `plain` encrypted under `publicKey` into one key block; empty when the key is
    // not a 2048-bit RSA key or the plaintext too long.
    static QByteArray encryptKeyBlock(EVP_PKEY* publicKey, const unsigned char* plain, int size);
    // One key block decrypted into `out` (room for keyBlockSize bytes) with a context set up for
    // decryption by the private key; the plaintext length, or -1.
    static int decryptKeyBlock(EVP_PKEY_CTX* ctx, const char* block, unsigned char* out);
};
