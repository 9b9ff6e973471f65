// A process that does nothing but Vyn.crypto's fileMd5Sum of one file, and reports its own peak
// resident memory: what the digest costs without the web engine around it.
#include "vyndigest.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString digest = VynDigest::fileMd5(QString::fromLocal8Bit(argv[1]));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %ld\n", qPrintable(digest), usage.ru_maxrss);
    return 0;
}
