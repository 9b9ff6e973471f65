/*
 * Passes a native object's signal, with its arguments, to the queue of the frame that connected
 * it. The constructor connects the signal to a method index just past QObject's own, so the
 * emission lands in qt_metacall, which hands it to relay.
 */
#include "vynwebenginesignalrelay.h"

#include "vynwebengineframe.h"
#include <QMetaMethod>

namespace {

// The index of the relay's one slot: the first after QObject's own methods.
const int relaySlot = QObject::staticMetaObject.methodCount();

}  // namespace

VynWebEngineSignalRelay::VynWebEngineSignalRelay(QObject& sender, int signalIndex,
                                                 VynWebEngineFrame& frame, qint64 handle)
    : QObject(&sender)
    , m_sender(sender)
    , m_signalIndex(signalIndex)
    , m_frame(&frame)
    , m_token(frame.token())
    , m_handle(handle)
{
    m_connected = bool(QMetaObject::connect(&sender, signalIndex, this, relaySlot,
                                            Qt::DirectConnection));
}

int VynWebEngineSignalRelay::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    // QObject subtracts the count of its own methods, so relaySlot comes back as 0.
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id == 0)
        relay(args);
    return id - 1;
}

void VynWebEngineSignalRelay::relay(void** args)
{
    // The handle belongs to the document that connected, so a frame with another token gets
    // nothing.
    if (!m_frame || m_frame->token() != m_token)
        return;
    const QMetaMethod signal = m_sender.metaObject()->method(m_signalIndex);
    QVariantList values;
    // args[0] is the place of the return value, so parameter 0 lies at args[1].
    for (int p = 0; p < signal.parameterCount(); ++p) {
        const QMetaType type = signal.parameterMetaType(p);
        values.append(type.id() == QMetaType::QVariant ? *static_cast<const QVariant*>(args[p + 1])
                                                       : QVariant(type, args[p + 1]));
    }
    m_frame->queueSignal(m_handle, m_signalIndex, values);
}
