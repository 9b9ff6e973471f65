#include "vynpack.h"
#include "vynversion.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vyn-pack"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VYN_VERSION));
    return VynPack::run(QCoreApplication::arguments());
}
