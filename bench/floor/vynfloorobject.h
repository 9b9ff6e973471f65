#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QWebFrame;

// The object that the floor program puts into its page as `Floor`: one slot of each call shape
// that the runtime's script interface uses, each doing no more than its shape requires, and, for
// the shapes where the runtime's closest slot has a job of its own, that job done the plainest way
// (evaluating script in this page, the MD5 digest of bytes, one read of a whole file, a synced
// write, the names of a folder in order). The engine's bridge looks a slot up among all methods of the object on every call, so
// this class keeps to the shapes: the harness is VynFloorHost.
class VynFloorObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version)

public:
    explicit VynFloorObject(QWebFrame* frame);
    ~VynFloorObject() override;

public slots:
    void noArgument();
    QString version() const;
    QString echo(const QString& text) const;
    void takeRecord(const QVariantMap& record);
    QVariantMap record() const;
    QByteArray bytes() const;
    int byteCount(const QVariant& data) const;

    QVariant eval(const QString& script);
    QString md5Hash(const QVariant& data) const;
    QByteArray readFile(const QString& path) const;
    bool writeFile(const QString& path, const QVariant& data) const;
    QStringList listDirectory(const QString& path) const;

private:
    QWebFrame* m_frame;
    QVariantMap m_record;
    QByteArray m_bytes;
    bool m_useSystem = false;
};
