// A host of its own, built outside the project against the installed runtime: it starts the
// application in BUNDLE at ENTRY with the arguments that follow.
//   outside-host BUNDLE ENTRY [ARG...]
#include <vyn/vyninit.h>

#include <QStringList>
#include <QVariantMap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: outside-host BUNDLE ENTRY [ARG...]\n");
        return 2;
    }
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QVariantMap settings{ { QStringLiteral("applicationName"), QStringLiteral("Outside Host") },
                          { QStringLiteral("vynResources"), QVariantList{ QString::fromLocal8Bit(argv[1]) } },
                          { QStringLiteral("applicationEntryPoint"), QString::fromLocal8Bit(argv[2]) },
                          { QStringLiteral("arguments"), arguments } };
    return vyn_init(argc, argv, &settings, 1);
}
