#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The process's command line as the host handed it over, kept byte for byte.
//
// The toolkit reads only its own part: the program and the words before the first "--". The
// application's arguments after it are never taken for the toolkit's options (`-platform`,
// `-reverse`, `-style`, ...), and a restart starts the very same command line again, whatever
// bytes its words hold.
class VynCommandLine
{
public:
    VynCommandLine(int argc, const char* const* argv);
    VynCommandLine(const VynCommandLine&) = delete;
    VynCommandLine& operator=(const VynCommandLine&) = delete;

    // The toolkit's part as an argument count and vector for the application object, which takes
    // its own options out of them; both stay valid while this object lives.
    int& toolkitArgc() { return m_toolkitArgc; }
    char** toolkitArgv() { return m_toolkitArgv.data(); }

    // The command-line list that script sees: what the toolkit left of its part, then "--" and the
    // application's arguments, each word as local 8-bit text; the first word is left out when it
    // names the executable at `appFilePath`.
    QStringList list(const QString& appFilePath) const;
    static QStringList withoutExecutable(const QStringList& words, const QString& appFilePath);

    // Starts `program` again, detached, with the original words after the first as its arguments
    // and `workingDirectory` as its working directory. False with `error` set when it could not be
    // started.
    bool startAgain(const QByteArray& program, const QByteArray& workingDirectory,
                    QString* error) const;
    // This executable's path and the current directory, as the system spells them.
    static QByteArray executable();
    static QByteArray currentDirectory();

private:
    QList<QByteArray> m_words;
    int m_applicationStart;  // index of the first "--", or the number of words
    QList<QByteArray> m_toolkitWords;
    std::vector<char*> m_toolkitArgv;
    int m_toolkitArgc;
};
