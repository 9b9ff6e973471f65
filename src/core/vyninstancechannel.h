#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// The local socket through which a later launch of an application hands its arguments, its file
// and its URL to the instance that runs. The running instance listens on it (the socket is its
// user's alone), a later launch connects, and each side checks that the other runs as the same
// user. A message is a 4-byte big-endian length and a JSON object {"arguments": [...], "file":
// "...", "url": "..."} ("url" only when there is one, so that an instance of an earlier version
// takes the other messages); the running instance answers one byte once it took it.
class VynInstanceChannel : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        QStringList arguments;
        QString file;
        QString url;  // the URL to open; sent only when there is one
    };

    enum class HandOver {
        Taken,    // the running instance took the message
        NoAnswer, // it is connected but did not take the message within answerTimeoutMs
        Dropped,  // it closed the connection without taking the message (it is ending, say)
        Unheard,  // nobody listens at the path
        Refused,  // what is there is not this user's: `error` says what
    };

    explicit VynInstanceChannel(const QString& path, QObject* parent = nullptr);
    ~VynInstanceChannel() override;

    // The path of the socket named `name` in `runtimeFolder` (empty: the platform's runtime
    // folder), from a digest of the name where the name would make it longer than every Unix
    // takes; empty when there is no runtime folder.
    static QString pathFor(const QString& name, const QString& runtimeFolder);
    QString path() const { return m_path; }

    HandOver handOver(const Message& message, QString* error) const;
    // Whether something other than a socket of this user is at the path (a link counts as
    // foreign): it is left alone.
    bool isForeign() const;
    // Takes the messages of later launches (messageReceived) from now on, in place of a socket
    // that an instance which ended without closing it left behind.
    bool listen(QString* error);
    // Takes no more messages: later launches find nobody listening.
    void close();

    static QByteArray encode(const Message& message);
    // The message of one frame's JSON text; nothing when it is not one.
    static std::optional<Message> decode(const QByteArray& json);

    static constexpr int maxMessageSize = 4 * 1024 * 1024;
    static constexpr int answerTimeoutMs = 5000;

signals:
    void messageReceived(const QStringList& arguments, const QString& file, const QString& url);

private:
    void serve(QLocalSocket* connection);

    const QString m_path;
    QLocalServer* m_server = nullptr;
};
