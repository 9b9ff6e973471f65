#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// A copy of the debug channel in a file: every line the runtime and the pages print (qDebug and
// its siblings) also goes to the file, each with the local time in front
// ("2027-01-02T17:26:03.120 text"), while it still goes to standard error as before. The file is
// the user's alone (mode 0600) and is kept below `maximumSize`: before a line would take it past,
// it becomes FILE.1 (the one before that goes) and a new FILE begins; a line longer than the
// limit is cut, saying so.
class VynLogFile
{
public:
    static constexpr qint64 defaultMaximumSize = 4 * 1024 * 1024;

    explicit VynLogFile(const QString& path, qint64 maximumSize = defaultMaximumSize);
    // Stops copying the channel, when this file did.
    ~VynLogFile();
    VynLogFile(const VynLogFile&) = delete;
    VynLogFile& operator=(const VynLogFile&) = delete;

    // Opens the file for appending, making its folder when missing; false, with `error` set, when
    // it cannot be written.
    bool open(QString* error);
    // From now on, until this object goes, the debug channel is copied here. One file at a time.
    void copyDebugChannel();
    // Appends `message`, each of its lines stamped.
    void write(const QString& message);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext& context,
                              const QString& message);
    // Begins a new file when `bytes` more would pass the limit.
    void makeRoomFor(qint64 bytes);

    const QString m_path;
    const qint64 m_maximumSize;
    QFile m_file;
    QMutex m_mutex;
    QtMessageHandler m_previous = nullptr;
    bool m_copying = false;
};
