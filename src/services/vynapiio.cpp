#include "vynapiio.h"

#include "vynbytes.h"
#include "vynsharedservice.h"
#include "vynstandardpaths.h"

QPointer<VynApiIO> VynApiIO::s_instance;

VynApiIO::VynApiIO(QObject* parent)
    : QObject(parent)
{
}

VynApiIO::~VynApiIO() = default;

VynApiIO* VynApiIO::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}

QByteArray VynApiIO::dataToBytes(const QVariant& data) const
{
    return VynBytes::fromScriptValue(data);
}

QString VynApiIO::canonicalizePath(const QString& path) const
{
    if (path.startsWith(QLatin1String("-/")))
        return VynStandardPaths::userDataPath() + path.mid(2);
    return path;
}
