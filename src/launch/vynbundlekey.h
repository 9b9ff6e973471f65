#pragma once

#include <QByteArray>

// The secrets that open a resource bundle: the passphrase-protected RSA private key in PEM form,
// its passphrase and the fixed AES initialisation vector. The library uses the set compiled into
// it; tools that handle other key sets build their own.
class VynBundleKey
{
public:
    VynBundleKey() = default;
    VynBundleKey(const QByteArray& privateKeyPem, const QByteArray& passphrase,
                 const QByteArray& iv);

    // The compiled-in set; its PEM is empty when the key resource cannot be read.
    static VynBundleKey builtIn();

    const QByteArray& privateKeyPem() const { return m_privateKeyPem; }
    const QByteArray& passphrase() const { return m_passphrase; }
    const QByteArray& iv() const { return m_iv; }

private:
    QByteArray m_privateKeyPem;
    QByteArray m_passphrase;
    QByteArray m_iv;
};
