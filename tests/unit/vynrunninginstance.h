#pragma once

#include "vyninstancechannel.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <functional>

// The running instance of an application (a VynSingleInstance or a VynDataFolderInstance), in a
// thread of its own so that the test's launches can talk to it: `make` constructs it there, and
// `started`, when given, runs there once it has started. It keeps the role it started in and the
// messages it received.
template <typename Instance>
class RunningInstance : public QThread
{
public:
    using Role = typename Instance::Role;

    explicit RunningInstance(std::function<Instance*()> make,
                             std::function<void(Instance&)> started = nullptr)
        : m_make(std::move(make))
        , m_started(std::move(started))
    {
        start();
        m_ready.acquire();
    }
    ~RunningInstance() override
    {
        quit();
        wait();
    }

    Role role() const { return m_role; }
    QList<VynInstanceChannel::Message> received() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_received;
    }

protected:
    void run() override
    {
        const std::unique_ptr<Instance> instance(m_make());
        QString text;
        m_role = instance->start({}, &text);
        QObject::connect(instance.get(), &Instance::messageReceived,
                         [this](const QStringList& arguments, const QString& file,
                                const QString& url) {
                             const QMutexLocker locker(&m_mutex);
                             m_received << VynInstanceChannel::Message{ arguments, file, url };
                         });
        if (m_started)
            m_started(*instance);
        m_ready.release();
        exec();
    }

private:
    const std::function<Instance*()> m_make;
    const std::function<void(Instance&)> m_started;
    QSemaphore m_ready;
    Role m_role{};
    mutable QMutex m_mutex;
    QList<VynInstanceChannel::Message> m_received;
};
