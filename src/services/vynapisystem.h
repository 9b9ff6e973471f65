#pragma once

#include "vynsharedservice.h"

#include <QObject>
#include <QStringList>

// The system service `Vyn.sys`: platform facts fixed at build time, running programs and the
// environment. One instance per process, shared by every root script object.
class VynApiSystem : public QObject, public VynSharedService<VynApiSystem>
{
    Q_OBJECT
    Q_PROPERTY(int bitness READ bitness)
    Q_PROPERTY(QString os READ os)

public:
    explicit VynApiSystem(QObject* parent)
        : QObject(parent)
    {
    }

public slots:
    // The library's own word size.
    int bitness() const;
    // A program's standard output as Latin-1, up to its first zero byte; the empty string when it
    // cannot be started. Without `args` the command runs through the command interpreter. At most
    // 30 seconds, then the program is killed.
    QString exec(const QString& command, const QStringList& args = QStringList());
    // The null string when the variable is not set, the empty string when it is set but empty.
    QString getEnv(const QString& variableName) const;
    QString os() const;
};
