// Writes the script interface of every script-visible class, as their meta-objects give it, to the
// file named on the command line. Run at build time: the host prints the result for --api-json.
#include "vynapidescription.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vyn-api-description OUTPUT.json\n");
        return 2;
    }
    const QByteArray json =
        QJsonDocument(VynApiDescription::describe(VynApiDescription::scriptClasses())).toJson();
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Not every build tool makes the folders of a command's output.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        std::fprintf(stderr, "vyn-api-description: cannot write %s: %s\n", argv[1],
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
