#pragma once

#include "vyninstancechannel.h"

#include <QObject>
#include <QString>

// One running instance per application and user. The first launch listens on a local socket in
// the user's runtime folder, named after the application's id (VynInstanceChannel); a later
// launch hands its arguments, its file and its URL to it and ends.
class VynSingleInstance : public QObject
{
    Q_OBJECT

public:
    using Message = VynInstanceChannel::Message;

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
    QString socketPath() const { return m_channel->path(); }
    // Takes no more launches, for the end of the run.
    void close() { m_channel->close(); }

signals:
    void messageReceived(const QStringList& arguments, const QString& file, const QString& url);

private:
    QString m_id;
    VynInstanceChannel* m_channel;
};
