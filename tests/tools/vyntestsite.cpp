#include "vyntestsite.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QByteArray endOfHeaders = "\r\n\r\n";

// The length of the body that follows the headers; 0 when none is announced.
int contentLength(const QByteArray& headers)
{
    for (const QByteArray& line : headers.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toInt();
    }
    return 0;
}

QByteArray contentType(const QString& path)
{
    static const QList<QPair<QString, QByteArray>> types{
        {QStringLiteral(".html"), "text/html; charset=utf-8"},
        {QStringLiteral(".js"), "application/javascript"},
        {QStringLiteral(".css"), "text/css"},
        {QStringLiteral(".svg"), "image/svg+xml"},
        {QStringLiteral(".txt"), "text/plain; charset=utf-8"},
    };
    for (const auto& type : types) {
        if (path.endsWith(type.first))
            return type.second;
    }
    return "application/octet-stream";
}

}  // namespace

VynTestSite::VynTestSite(const QString& root, QObject* parent)
    : QObject(parent)
    , m_root(QFileInfo(root).canonicalFilePath())
{
    listen(m_first);
    listen(m_second);
}

void VynTestSite::listen(QTcpServer& server)
{
    connect(&server, &QTcpServer::newConnection, this, [this, &server] { accept(server); });
}

bool VynTestSite::start(const QString& logPath)
{
    m_log.setFileName(logPath);
    return m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)
        && m_first.listen(QHostAddress::LocalHost, 0)
        && m_second.listen(QHostAddress::LocalHost, 0);
}

QList<quint16> VynTestSite::ports() const
{
    return {m_first.serverPort(), m_second.serverPort()};
}

void VynTestSite::accept(QTcpServer& server)
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void VynTestSite::read(QTcpSocket* socket)
{
    QByteArray& request = m_pending[socket];
    request += socket->readAll();
    const int headersEnd = request.indexOf(endOfHeaders);
    if (headersEnd < 0)
        return;
    const QByteArray headers = request.left(headersEnd);
    if (request.size() < headersEnd + endOfHeaders.size() + contentLength(headers))
        return;  // the body of a form post is still on its way
    m_pending.remove(socket);

    const QByteArray requestLine = headers.left(headers.indexOf("\r\n"));
    log(requestLine + " (port " + QByteArray::number(socket->localPort()) + ')');
    const QList<QByteArray> parts = requestLine.split(' ');
    const Response response =
        parts.size() == 3
            ? respond(parts.at(0), QUrl(QString::fromLatin1(parts.at(1))))
            : Response{"400 Bad Request", QByteArray(), QByteArray()};
    socket->write("HTTP/1.1 " + response.status + "\r\nCache-Control: no-store\r\n"
                  "Connection: close\r\n" + response.headers
                  + "Content-Length: " + QByteArray::number(response.body.size()) + endOfHeaders
                  + response.body);
    socket->disconnectFromHost();
}

VynTestSite::Response VynTestSite::respond(const QByteArray& method, const QUrl& target)
{
    const QString path = target.path();
    if (path == QLatin1String("/report"))
        return report(target);
    if (path == QLatin1String("/reports"))
        return reports();
    if (path == QLatin1String("/redirect")) {
        const QUrl to(QUrlQuery(target).queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded));
        return {"302 Found", "Location: " + to.toEncoded() + "\r\n", QByteArray()};
    }
    if (method == "GET" || method == "POST")
        return file(path);
    return {"405 Method Not Allowed", QByteArray(), QByteArray()};
}

VynTestSite::Response VynTestSite::report(const QUrl& target)
{
    const QUrlQuery query(target);
    const QString row = query.queryItemValue(QStringLiteral("row"), QUrl::FullyDecoded);
    const QString seen = query.queryItemValue(QStringLiteral("vyn"), QUrl::FullyDecoded);
    m_reports.insert(row, seen);
    log("report " + row.toUtf8() + ' ' + seen.toUtf8());
    return {"200 OK", "Content-Type: text/plain\r\n", "recorded\n"};
}

VynTestSite::Response VynTestSite::reports() const
{
    const QByteArray json =
        QJsonDocument(QJsonObject::fromVariantMap(m_reports)).toJson(QJsonDocument::Compact);
    return {"200 OK", "Content-Type: application/javascript\r\n",
            "reportsArrived(" + json + ");\n"};
}

VynTestSite::Response VynTestSite::file(const QString& path) const
{
    // Only files inside the folder: the canonical path must stay under it.
    const QString canonical = QFileInfo(m_root.filePath(path.mid(1))).canonicalFilePath();
    QFile content(canonical);
    if (canonical.isEmpty() || !canonical.startsWith(m_root.path() + QLatin1Char('/'))
        || !QFileInfo(canonical).isFile() || !content.open(QIODevice::ReadOnly))
        return {"404 Not Found", "Content-Type: text/plain\r\n", "no such file\n"};
    return {"200 OK", "Content-Type: " + contentType(canonical) + "\r\n", content.readAll()};
}

void VynTestSite::log(const QByteArray& line)
{
    m_log.write(line + '\n');
    m_log.flush();
}
