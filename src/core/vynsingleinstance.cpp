#include "vynsingleinstance.h"

#include "vynappmanifest.h"

#include <QLockFile>

namespace {

const int lockTimeoutMs = 5000;

QString socketPathFor(const QString& id, const QString& runtimeFolder)
{
    if (!VynAppManifest::isReverseDnsName(id))
        return QString();
    return VynInstanceChannel::pathFor(id, runtimeFolder);
}

} // namespace

VynSingleInstance::VynSingleInstance(const QString& applicationId, const QString& runtimeFolder,
                                     QObject* parent)
    : QObject(parent)
    , m_id(applicationId)
    , m_channel(new VynInstanceChannel(socketPathFor(applicationId, runtimeFolder), this))
{
    connect(m_channel, &VynInstanceChannel::messageReceived, this,
            &VynSingleInstance::messageReceived);
}

VynSingleInstance::~VynSingleInstance() = default;

VynSingleInstance::Role VynSingleInstance::start(const Message& message, QString* error)
{
    if (!VynAppManifest::isReverseDnsName(m_id)) {
        *error = QStringLiteral("singleInstance needs an applicationId such as org.example.notes, "
                                "got \"%1\"").arg(m_id);
        return Role::Unavailable;
    }
    if (socketPath().isEmpty()) {
        *error = QStringLiteral("there is no runtime folder (XDG_RUNTIME_DIR) for the socket");
        return Role::Unavailable;
    }
    // One launch at a time decides, so that two launches at once do not both start listening.
    const QString lockPath = socketPath() + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    if (!lock.tryLock(lockTimeoutMs)) {
        *error = QStringLiteral("cannot lock %1").arg(lockPath);
        return Role::Unavailable;
    }
    switch (m_channel->handOver(message, error)) {
    case VynInstanceChannel::HandOver::Taken:
        return Role::HandedOver;
    case VynInstanceChannel::HandOver::NoAnswer:
    case VynInstanceChannel::HandOver::Dropped:
        *error = QStringLiteral("the running instance of %1 did not take the arguments within %2 s")
                     .arg(m_id)
                     .arg(VynInstanceChannel::answerTimeoutMs / 1000);
        return Role::NoAnswer;
    case VynInstanceChannel::HandOver::Refused:
        return Role::Unavailable;
    case VynInstanceChannel::HandOver::Unheard:
        break;
    }
    return m_channel->listen(error) ? Role::Running : Role::Unavailable;
}
