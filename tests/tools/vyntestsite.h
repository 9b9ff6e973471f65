#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QVariantMap>

class QTcpSocket;
class QUrl;

// A small web site on two loopback origins (127.0.0.1 on two ports), for tests of what pages of
// different origins see. Both serve the files of one folder and share these addresses:
//   /report?row=NAME&vyn=VALUE   records VALUE for NAME (a page tells what it saw)
//   /reports                     a script that calls reportsArrived({NAME: VALUE, ...})
//   /redirect?to=URL             302 to URL
// Every request line and every report is appended to a log file.
class VynTestSite : public QObject
{
    Q_OBJECT

public:
    explicit VynTestSite(const QString& root, QObject* parent = nullptr);

    // Listens on two free loopback ports; false when listening or opening the log fails.
    bool start(const QString& logPath);
    QList<quint16> ports() const;

private:
    struct Response
    {
        QByteArray status;
        QByteArray headers;
        QByteArray body;
    };

    void listen(QTcpServer& server);
    void accept(QTcpServer& server);
    void read(QTcpSocket* socket);
    Response respond(const QByteArray& method, const QUrl& target);
    Response report(const QUrl& target);
    Response reports() const;
    Response file(const QString& path) const;
    void log(const QByteArray& line);

    QDir m_root;
    QTcpServer m_first;
    QTcpServer m_second;
    QFile m_log;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QVariantMap m_reports;
};
