#pragma once

#include <QByteArray>

// The secrets that open a resource bundle: the passphrase-protected RSA private key in PEM form,
// its passphrase and the fixed AES initialisation vector. The runtime library builds the set that
// is compiled into it; tools and tests read one from a key folder (VynKeySet).
class VynBundleKey
{
public:
    VynBundleKey() = default;
    VynBundleKey(const QByteArray& privateKeyPem, const QByteArray& passphrase,
                 const QByteArray& iv);

    const QByteArray& privateKeyPem() const { return m_privateKeyPem; }
    const QByteArray& passphrase() const { return m_passphrase; }
    const QByteArray& iv() const { return m_iv; }

private:
    QByteArray m_privateKeyPem;
    QByteArray m_passphrase;
    QByteArray m_iv;
};
