#include "vynbundlekey.h"

#include "vynkeymaterial.h"

#include <QFile>

// Resources compiled into a static library must be registered explicitly.
static void registerKeyResource()
{
    Q_INIT_RESOURCE(vynkey);
}

VynBundleKey::VynBundleKey(const QByteArray& privateKeyPem, const QByteArray& passphrase,
                           const QByteArray& iv)
    : m_privateKeyPem(privateKeyPem)
    , m_passphrase(passphrase)
    , m_iv(iv)
{
}

VynBundleKey VynBundleKey::builtIn()
{
    static const bool registered = (registerKeyResource(), true);
    Q_UNUSED(registered)
    QFile file(QStringLiteral(":/libvyn/private_key"));
    const QByteArray pem = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return VynBundleKey(pem,
                        QByteArray(VynKeyMaterial::passphrase, sizeof VynKeyMaterial::passphrase),
                        QByteArray(reinterpret_cast<const char*>(VynKeyMaterial::iv),
                                   sizeof VynKeyMaterial::iv));
}
