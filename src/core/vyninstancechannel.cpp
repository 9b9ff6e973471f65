/*
 * Carries one message from a later launch to the running instance over a local socket. The later
 * launch calls handOver, which checks the path and the peer, sends one frame and blocks until the
 * answer byte, a closed connection or the time limit. The running instance calls listen once; from
 * then on the event loop drives serve for each connection, which collects bytes until a frame is
 * complete, answers, closes and emits messageReceived. Both ends share the framing, the JSON form
 * and the answer byte, so a change to one of these has to be made on both sides.
 */
#include "vyninstancechannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <memory>

#if defined(Q_OS_UNIX)
#  include <sys/socket.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace {

const char answer = '\x01';
const int connectTimeoutMs = 1000;
// The longest socket path that every Unix takes (sun_path holds 104 to 108 bytes).
const int maxSocketPathBytes = 100;

// Whether the process at the other end of `socket` runs as this process's user.
bool peerIsThisUser(const QLocalSocket& socket)
{
#if defined(Q_OS_LINUX)
    // The kernel supplies these credentials, not the peer's own messages; a failed query counts as
    // another user.
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size)
               == 0
           && credentials.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(int(socket.socketDescriptor()), &uid, &gid) == 0 && uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;  // local servers there are the session's own
#endif
}

QByteArray frame(const QByteArray& payload)
{
    // The length counts the payload alone: 300 bytes of JSON are preceded by 00 00 01 2C and make
    // a frame of 304 bytes.
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), length.data());
    return length + payload;
}

} // namespace

VynInstanceChannel::VynInstanceChannel(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
}

VynInstanceChannel::~VynInstanceChannel() = default;

QString VynInstanceChannel::pathFor(const QString& name, const QString& runtimeFolder)
{
    const QString folder = runtimeFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                               : runtimeFolder;
    if (folder.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("vyn-") + name);
    // The limit is on bytes, so the path is measured as UTF-8, where one character can take
    // several.
    if (path.toUtf8().size() <= maxSocketPathBytes)
        return path;
    // The digest depends on the name alone, so every launch with the same name and folder arrives
    // at the same path. The file name is then 36 characters, "vyn-" and 32 hex digits, however
    // long the name was.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return QDir(folder).filePath(QStringLiteral("vyn-")
                                 + QString::fromLatin1(digest.toHex().left(32)));
}

QByteArray VynInstanceChannel::encode(const Message& message)
{
    QJsonObject object{
        { QStringLiteral("arguments"), QJsonArray::fromStringList(message.arguments) },
        { QStringLiteral("file"), message.file }
    };
    if (!message.url.isEmpty())
        object.insert(QStringLiteral("url"), message.url);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<VynInstanceChannel::Message> VynInstanceChannel::decode(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // For text that is no JSON object this is an empty object, so the lookups below are harmless
    // before the check that rejects it.
    const QJsonObject object = document.object();
    const QJsonValue arguments = object.value(QStringLiteral("arguments"));
    const QJsonValue file = object.value(QStringLiteral("file"));
    const QJsonValue url = object.value(QStringLiteral("url"));
    // The exact number of keys is required, so an unknown key makes the message invalid:
    // "arguments", "file" and "x" are 3 keys where 2 are expected without "url".
    const int size = url.isUndefined() ? 2 : 3;
    if (parseError.error != QJsonParseError::NoError || !document.isObject()
        || object.size() != size || !arguments.isArray() || !file.isString()
        || !(url.isUndefined() || url.isString()))
        return std::nullopt;
    Message message;
    message.file = file.toString();
    message.url = url.toString();
    for (const QJsonValue& argument : arguments.toArray()) {
        // One element that is not text rejects the whole message instead of being skipped, which
        // would shift the arguments after it.
        if (!argument.isString())
            return std::nullopt;
        message.arguments << argument.toString();
    }
    return message;
}

bool VynInstanceChannel::isForeign() const
{
#if defined(Q_OS_UNIX)
    struct stat status = {};
    // lstat looks at a link itself, not at its target, which is why a link to a socket still
    // counts as foreign. When nothing can be examined at the path, nothing foreign is reported.
    if (lstat(QFile::encodeName(m_path).constData(), &status) != 0)
        return false;
    return !S_ISSOCK(status.st_mode) || status.st_uid != geteuid();
#else
    return false;
#endif
}

VynInstanceChannel::HandOver VynInstanceChannel::handOver(const Message& message,
                                                           QString* error) const
{
    if (isForeign()) {
        *error = QStringLiteral("%1 is not a socket of this user; it is left alone").arg(m_path);
        return HandOver::Refused;
    }
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return HandOver::Unheard;  // a socket file that is left over, or none at all
    // The owner of the socket file does not tell who listens on it, so the process is checked as
    // well, before anything is sent.
    if (!peerIsThisUser(socket)) {
        *error = QStringLiteral("the process listening on %1 runs as another user").arg(m_path);
        return HandOver::Refused;
    }
    socket.write(frame(encode(message)));
    QByteArray reply;
    QElapsedTimer waited;
    waited.start();
    while (reply.isEmpty() && socket.state() == QLocalSocket::ConnectedState
           && waited.elapsed() < answerTimeoutMs) {
        // Each wait gets only what is left of the limit: after 1200 ms it is at most 3800 ms.
        socket.waitForReadyRead(int(answerTimeoutMs - waited.elapsed()));
        reply = socket.read(1);
    }
    // The answer is judged before the connection's state, because serve closes the connection
    // right after answering, and a closed connection with the byte received is still Taken.
    if (reply == QByteArray(1, answer))
        return HandOver::Taken;
    return socket.state() == QLocalSocket::ConnectedState ? HandOver::NoAnswer : HandOver::Dropped;
}

bool VynInstanceChannel::listen(QString* error)
{
    // Meant for when handOver has found nobody listening: removing the socket file of a live
    // instance would make it unreachable for later launches.
    QLocalServer::removeServer(m_path);  // left over by an instance that ended without closing it
    m_server = new QLocalServer(this);
    // Has to come before listen, which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(m_path, m_server->errorString());
        close();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* connection = m_server->nextPendingConnection())
            serve(connection);
    });
    return true;
}

void VynInstanceChannel::close()
{
    // The connections are children of the server, so one that is still being read ends here too,
    // without an answer.
    delete m_server;
    m_server = nullptr;
}

// Reads one message from `connection`, answers it and passes it on. A connection from another
// user, an oversized or malformed message, or one that does not arrive in time is dropped.
void VynInstanceChannel::serve(QLocalSocket* connection)
{
    // abort also leads to this signal, so each way out of serve ends in the connection's deletion.
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    if (!peerIsThisUser(*connection)) {
        connection->abort();
        return;
    }
    // The timer is started once and not restarted by arriving data, so the limit covers the whole
    // message. As a child of the connection it goes away with it.
    auto* deadline = new QTimer(connection);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, connection, &QLocalSocket::abort);
    deadline->start(answerTimeoutMs);
    // The handler below runs once per arrival and a frame may come in pieces; the handler's copy
    // of the pointer keeps the bytes between calls.
    auto buffer = std::make_shared<QByteArray>();
    connect(connection, &QLocalSocket::readyRead, this, [this, connection, buffer] {
        buffer->append(connection->readAll());
        if (buffer->size() < 4)
            return;
        const quint32 length = qFromBigEndian<quint32>(buffer->constData());
        // Checked as soon as the length is known, before waiting for the body; it also keeps 4 +
        // length within an int below.
        if (length > quint32(maxMessageSize)) {
            connection->abort();
            return;
        }
        if (buffer->size() < int(4 + length))
            return;
        const auto message = decode(buffer->mid(4, int(length)));
        if (!message) {
            connection->abort();
            return;
        }
        // The answer goes out before the signal, so that a slot that takes long does not make the
        // later launch run into its time limit. The message is a copy by now and does not need the
        // connection.
        connection->write(QByteArray(1, answer));
        connection->flush();
        connection->disconnectFromServer();
        emit messageReceived(message->arguments, message->file, message->url);
    });
}
