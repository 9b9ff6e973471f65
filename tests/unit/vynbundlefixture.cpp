#include "vynbundlefixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

namespace VynBundleFixture {

bool writeFolder(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

bool pack(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The scripts' check in the engine is vyn-pack's own business (tests/e2e); builds without the
    // runtime have no checker.
    process.start(QStringLiteral(VYN_PACK_EXECUTABLE),
                  QStringList{QStringLiteral("--no-check")} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QByteArray binaryContent(int extra)
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    for (int i = 0; i < extra; ++i)
        bytes.append(char(QRandomGenerator::global()->bounded(256)));
    return bytes;
}

} // namespace VynBundleFixture
