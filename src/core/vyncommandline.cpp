#include "vyncommandline.h"

#include "vynlocaltext.h"
#include "vynspawnsetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <climits>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <unistd.h>
extern char** environ;
#else
#include <QProcess>
#endif

namespace {

const QByteArray applicationSeparator("--");

QStringList decoded(const QList<QByteArray>& words)
{
    QStringList text;
    text.reserve(words.size());
    for (const QByteArray& word : words)
        text.append(VynLocalText::fromBytes(word));
    return text;
}

}  // namespace

VynCommandLine::VynCommandLine(int argc, const char* const* argv)
{
    for (int i = 0; i < argc; ++i)
        m_words.append(QByteArray(argv[i]));
    m_applicationStart = m_words.indexOf(applicationSeparator, 1);
    if (m_applicationStart < 0)
        m_applicationStart = m_words.size();
    m_toolkitWords = m_words.mid(0, m_applicationStart);
    for (QByteArray& word : m_toolkitWords)
        m_toolkitArgv.push_back(word.data());
    m_toolkitArgv.push_back(nullptr);
    m_toolkitArgc = m_applicationStart;
}

QStringList VynCommandLine::list(const QString& appFilePath) const
{
    QList<QByteArray> words;
    for (int i = 0; i < m_toolkitArgc; ++i)
        words.append(QByteArray(m_toolkitArgv[size_t(i)]));
    words.append(m_words.mid(m_applicationStart));
    return withoutExecutable(decoded(words), appFilePath);
}

QStringList VynCommandLine::withoutExecutable(const QStringList& words, const QString& appFilePath)
{
    QStringList result = words;
    if (result.isEmpty())
        return result;
#if defined(Q_OS_WIN)
    const QString appPath = appFilePath.toLower();
    const bool namesThisExecutable =
        appPath.endsWith(QLatin1String(".exe")) && appPath.contains(result.first().toLower());
#else
    const bool namesThisExecutable =
        QFileInfo(result.first()).fileName() == QFileInfo(appFilePath).fileName();
#endif
    if (namesThisExecutable)
        result.removeFirst();
    return result;
}

#if defined(Q_OS_UNIX)

QByteArray VynCommandLine::executable()
{
#if defined(Q_OS_LINUX)
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && size_t(length) < sizeof path)
        return QByteArray(path, int(length));
#endif
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

QByteArray VynCommandLine::currentDirectory()
{
    char path[PATH_MAX];
    if (::getcwd(path, sizeof path))
        return QByteArray(path);
    return QFile::encodeName(QDir::currentPath());
}

bool VynCommandLine::startAgain(const QByteArray& program, const QByteArray& workingDirectory,
                                QString* error) const
{
    QList<QByteArray> words = m_words;
    if (words.isEmpty())
        words.append(program);
    words.first() = program;
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    VynSpawnSetup setup;
    posix_spawn_file_actions_addchdir_np(&setup.actions, workingDirectory.constData());
    // A session of its own, as a detached program; no blocked signals and the default SIGPIPE,
    // whatever ours are.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&setup.attributes, &signalSet);
    sigaddset(&signalSet, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &signalSet);
    posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(),
                                   environ);
    if (result != 0 && error)
        *error = VynLocalText::fromBytes(std::strerror(result));
    return result == 0;
}

#else

QByteArray VynCommandLine::executable()
{
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

QByteArray VynCommandLine::currentDirectory()
{
    return QFile::encodeName(QDir::currentPath());
}

bool VynCommandLine::startAgain(const QByteArray& program, const QByteArray& workingDirectory,
                                QString* error) const
{
    const bool started = QProcess::startDetached(VynLocalText::fromBytes(program),
                                                 decoded(m_words.mid(1)),
                                                 VynLocalText::fromBytes(workingDirectory));
    if (!started && error)
        *error = QStringLiteral("the program could not be started");
    return started;
}

#endif
