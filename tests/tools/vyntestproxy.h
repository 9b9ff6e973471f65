#pragma once

#include <QFile>
#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// Listens on 127.0.0.1 only. For every request it appends the request line to a log file and
// answers 200 with a script that hands the request line to the page's proxyProbeAnswered().
class VynTestProxy : public QObject
{
    Q_OBJECT

public:
    explicit VynTestProxy(QObject* parent = nullptr);

    // Listens on a free loopback port; false when listening or opening the log fails.
    bool start(const QString& logPath);
    quint16 port() const;

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& requestLine);

    QTcpServer m_server;
    QFile m_log;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
