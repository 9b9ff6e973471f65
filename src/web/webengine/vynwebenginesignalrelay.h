#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class VynWebEngineFrame;

// The connection of one signal of a native object to the document that connected it: a child of
// the object (VynScriptObject keeps its connections as children), called directly by the signal,
// it converts the signal's arguments for script and queues them in the frame while the frame still
// shows that document. It has no meta-object of its own: the signal reaches it through
// qt_metacall, as one slot beyond QObject's.
class VynWebEngineSignalRelay : public QObject
{
public:
    VynWebEngineSignalRelay(QObject& sender, int signalIndex, VynWebEngineFrame& frame,
                            qint64 handle);

    int signalIndex() const { return m_signalIndex; }
    bool connected() const { return m_connected; }
    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

private:
    void relay(void** args);

    QObject& m_sender;
    const int m_signalIndex;
    const QPointer<VynWebEngineFrame> m_frame;
    const QString m_token;
    const qint64 m_handle;
    bool m_connected = false;
};
