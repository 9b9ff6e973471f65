#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariant>

// The file-system service `Vyn.io`: paths, reading, writing, listing, deletion and file dialogs.
// One instance per process, shared by every root script object.
class VynApiIO : public QObject
{
    Q_OBJECT

public:
    explicit VynApiIO(QObject* parent);
    ~VynApiIO() override;

    static VynApiIO* instance(QObject* parent = nullptr);

    // Script data as bytes, shared by writing files and computing digests.
    QByteArray dataToBytes(const QVariant& data) const;

public slots:
    // The path rule: a path that begins with "-/" lies in the user data directory.
    QString canonicalizePath(const QString& path) const;

private:
    static QPointer<VynApiIO> s_instance;
};
