#pragma once

// Small fixtures for the file tests: files and names made with plain system calls (so that names
// need not be UTF-8), a listing of raw names, the effective user switched for a scope, and mounts
// that only root can make.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VynFileFixture {

constexpr uid_t nobody = 65534;

// Bytes that differ from one position to the next, so that a piece out of place shows.
inline QByteArray patternOf(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

inline bool runsAsRoot()
{
    return ::geteuid() == 0;
}

inline QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Writes `bytes` to a new or emptied file at the raw path; false when that fails.
inline bool writeRaw(const QByteArray& path, const QByteArray& bytes, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

inline QByteArray readRaw(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<unreadable>");
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    ::close(fd);
    return bytes;
}

// Makes the directories of `path` and a file there holding "x".
inline void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(writeRaw(native(path), "x"));
}

inline void makeFifo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QCOMPARE(::mkfifo(native(path).constData(), 0600), 0);
}

// Every raw name in the directory, "." and ".." left out, sorted bytewise.
inline QList<QByteArray> rawEntries(const QByteArray& path)
{
    QList<QByteArray> names;
    DIR* directory = ::opendir(path.constData());
    if (!directory)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

inline QStringList allEntries(const QString& path)
{
    QStringList names;
    for (const QByteArray& name : rawEntries(native(path)))
        names.append(QFile::decodeName(name));
    return names;
}

// The effective user for the scope of the object; restored on destruction. Only root can switch.
class EffectiveUser
{
public:
    explicit EffectiveUser(uid_t user)
        : m_switched(runsAsRoot() && ::seteuid(user) == 0)
    {
    }
    ~EffectiveUser()
    {
        if (m_switched)
            ::seteuid(0);
    }
    bool switched() const { return m_switched; }

private:
    bool m_switched;
};

// A mount at `target` for the scope of the object, made with mount(2) (root only).
class Mount
{
public:
    Mount(const QByteArray& source, const QByteArray& target, const char* type,
          unsigned long flags, const char* options = nullptr)
        : m_target(target)
    {
        m_mounted = ::mount(source.constData(), target.constData(), type, flags, options) == 0;
    }
    ~Mount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_target;
    bool m_mounted = false;
};

}  // namespace VynFileFixture
