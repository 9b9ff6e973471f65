#include "vynbundlekey.h"

VynBundleKey::VynBundleKey(const QByteArray& privateKeyPem, const QByteArray& passphrase,
                           const QByteArray& iv)
    : m_privateKeyPem(privateKeyPem)
    , m_passphrase(passphrase)
    , m_iv(iv)
{
}
