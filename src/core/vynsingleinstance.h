#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// One running instance per application and user. The first launch listens on a local socket in
// the user's runtime folder (owner-only), named after the application's id; a later launch hands
// its arguments, its file and its URL to it and ends. Each side checks that the other runs as the
// same user. A message is a 4-byte big-endian length and a JSON object {"arguments": [...],
// "file": "...", "url": "..."} ("url" only when there is one, so that an instance of an earlier
// version takes the other messages); the running instance answers one byte once it took it.
class VynSingleInstance : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        QStringList arguments;
        QString file;
        QString url;  // the URL to open; sent only when there is one
    };

    enum class Role {
        Running,     // this process listens: it is the application's running instance
        HandedOver,  // the running instance took the message; this process ends
        NoAnswer,    // a running instance is there but did not take the message
        Unavailable, // no single instance here (see the error); this process runs on its own
    };

    // Socket and lock live in `runtimeFolder`; empty means the platform's runtime folder.
    explicit VynSingleInstance(const QString& applicationId, const QString& runtimeFolder = QString(),
                               QObject* parent = nullptr);
    ~VynSingleInstance() override;

    // Hands `message` to the running instance, or becomes it. `error` says why for NoAnswer and
    // Unavailable.
    Role start(const Message& message, QString* error);
    // The socket's path; empty when the id is no reverse-DNS name or there is no runtime folder.
    QString socketPath() const { return m_path; }

    static QByteArray encode(const Message& message);
    // The message of one frame's JSON text; nothing when it is not one.
    static std::optional<Message> decode(const QByteArray& json);

    static constexpr int maxMessageSize = 4 * 1024 * 1024;
    static constexpr int answerTimeoutMs = 5000;

signals:
    void messageReceived(const QStringList& arguments, const QString& file, const QString& url);

private:
    // True when a running instance was reached (`role` then says how it went).
    bool handOver(const Message& message, Role* role, QString* error) const;
    bool listen(QString* error);
    void serve(QLocalSocket* connection);

    QString m_id;
    QString m_path;
    QLocalServer* m_server = nullptr;
};
