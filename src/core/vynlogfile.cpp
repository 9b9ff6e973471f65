/*
 * Copies debug output into a size-limited file. Once open() has succeeded and copyDebugChannel()
 * has installed the handler, a message goes to the handler that was there before and then to
 * write(), which stamps it, cuts it if needed and lets makeRoomFor() start a new file first. The
 * static handler finds its object through one process-wide pointer.
 */
#include "vynlogfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

VynLogFile* copyingFile = nullptr;

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

VynLogFile::VynLogFile(const QString& path, qint64 maximumSize)
    : m_path(path)
    , m_maximumSize(maximumSize)
    , m_file(path)
{
}

VynLogFile::~VynLogFile()
{
    if (m_copying) {
        qInstallMessageHandler(m_previous);
        copyingFile = nullptr;
    }
}

bool VynLogFile::open(QString* error)
{
    // Asked before opening, because opening creates a missing file.
    const bool existed = QFileInfo::exists(m_path);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = m_file.errorString();
        return false;
    }
    if (!existed)
        m_file.setPermissions(ownerOnly);
    return true;
}

void VynLogFile::copyDebugChannel()
{
    if (copyingFile)
        return;
    copyingFile = this;
    m_copying = true;
    m_previous = qInstallMessageHandler(&VynLogFile::handleMessage);
}

void VynLogFile::handleMessage(QtMsgType type, const QMessageLogContext& context,
                               const QString& message)
{
    VynLogFile* file = copyingFile;
    if (!file)
        return;
    if (file->m_previous)
        file->m_previous(type, context, message);
    file->write(message);
}

void VynLogFile::write(const QString& message)
{
    // Messages come from whichever thread prints them; the lock keeps one message's lines together
    // and covers the change of files.
    const QMutexLocker locker(&m_mutex);
    if (!m_file.isOpen())
        return;
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    // "a\nb" gives two lines with the same stamp; an empty message still gives one.
    const QStringList lines = message.split(QLatin1Char('\n'));
    QByteArray text;
    for (const QString& line : lines)
        text += (stamp + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8();
    if (text.size() > m_maximumSize) {
        const QByteArray note = QStringLiteral(" [%1 more bytes not logged]\n")
                                    .arg(text.size() - m_maximumSize)
                                    .toUtf8();
        // Cut to leave room for the note, so both together fill the limit exactly.
        text = text.left(int(m_maximumSize - note.size())) + note;
    }
    makeRoomFor(text.size());
    m_file.write(text);
    m_file.flush();
}

void VynLogFile::makeRoomFor(qint64 bytes)
{
    // With a limit of 100 and 90 bytes in the file, 10 more still fit; 11 begin a new file.
    if (m_file.size() == 0 || m_file.size() + bytes <= m_maximumSize)
        return;
    m_file.close();
    const QString older = m_path + QStringLiteral(".1");
    // QFile::rename does not overwrite, so the older file has to go first.
    QFile::remove(older);
    QFile::rename(m_path, older);
    m_file.setFileName(m_path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        m_file.setPermissions(ownerOnly);
}
