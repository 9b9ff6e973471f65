#include "vynpolyfills.h"

#include <QFile>

bool VynPolyfills::requested(const QVariantMap& options)
{
    return options.value(QStringLiteral("polyfills")).toBool();
}

const QString& VynPolyfills::source()
{
    static const QString bundle = [] {
        QFile file(QStringLiteral(":/vyn-runtime/polyfills.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            qDebug("vyn: polyfills were asked for, but this runtime library holds no polyfill bundle");
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return bundle;
}
