#include "vyntestproxy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

VynTestProxy::VynTestProxy(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &VynTestProxy::accept);
}

bool VynTestProxy::start(const QString& logPath)
{
    m_log.setFileName(logPath);
    return m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)
        && m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 VynTestProxy::port() const
{
    return m_server.serverPort();
}

void VynTestProxy::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void VynTestProxy::read(QTcpSocket* socket)
{
    QByteArray& request = m_pending[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    const QByteArray requestLine = request.left(request.indexOf("\r\n"));
    m_pending.remove(socket);
    m_log.write(requestLine + '\n');
    m_log.flush();
    answer(socket, requestLine);
}

void VynTestProxy::answer(QTcpSocket* socket, const QByteArray& requestLine)
{
    const QByteArray quoted =
        QJsonDocument(QJsonArray{QString::fromLatin1(requestLine)}).toJson(QJsonDocument::Compact);
    const QByteArray body = "proxyProbeAnswered(" + quoted + "[0]);\n";
    socket->write("HTTP/1.1 200 OK\r\n"
                  "Content-Type: application/javascript\r\n"
                  "Cache-Control: no-store\r\n"
                  "Connection: close\r\n"
                  "Content-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}
