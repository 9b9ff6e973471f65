#pragma once

#include "vyncall.h"
#include "vynscriptobject.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class VynDocumentContext;

// The file-system service `Vyn.io`: paths, reading, writing, listing, deletion and file dialogs.
// Each document that has `Vyn` has one of its own. Every path that script passes
// goes through the path rule first; operations given no path ask the user with a file dialog.
// Every result record whose "success" is false also says why: an "error" code and a "message".
// Each long operation has a start slot beside it, with the same arguments, which makes a call
// (VynCall) that does the same work off the GUI thread; the runtime's document script makes the
// promise forms named in "VynPromiseForms" of them ("readFileAsync" of startReadFile, ...).
class VynApiIO : public VynScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("VynPromiseForms", "readFile writeFile listDirectory deletePath pathExists")
    Q_PROPERTY(QString tempPath READ tempPath)
    Q_PROPERTY(QString userDataPath READ userDataPath)
    Q_PROPERTY(QString userDesktopPath READ userDesktopPath)
    Q_PROPERTY(QString userDocsPath READ userDocsPath)
    Q_PROPERTY(QString userHomePath READ userHomePath)

public:
    VynApiIO(VynDocumentContext& document, QObject* parent);

    // Script data as bytes, shared by writing files and computing digests; no bytes for an
    // array-like object too long to convert.
    QByteArray dataToBytes(const QVariant& data) const;

public slots:
    QVariantMap browseDirectories(QVariantMap options);
    QVariantMap browseFiles(QVariantMap options);
    // The path rule: a path that begins with "-/" lies in the user data directory.
    QString canonicalizePath(const QString& path) const;
    bool deletePath(const QString& path);
    QStringList listDirectory(const QString& path);
    QStringList listDirectory(QVariantMap options);
    bool pathExists(const QString& path) const;
    QVariantMap readFile(const QString& filePath);
    QVariantMap readFile(QVariantMap options);
    QString tempPath() const;
    QString userDataPath() const;
    QString userDesktopPath() const;
    QString userDocsPath() const;
    QString userHomePath() const;
    QVariantMap writeFile(const QString& filePath, const QVariant& data);
    QVariantMap writeFile(QVariantMap options);

    QObject* startDeletePath(const QString& path);
    QObject* startListDirectory(const QString& path);
    QObject* startListDirectory(const QVariantMap& options);
    QObject* startPathExists(const QString& path);
    QObject* startReadFile(const QString& filePath);
    QObject* startReadFile(const QVariantMap& options);
    QObject* startWriteFile(const QString& filePath, const QVariant& data);
    QObject* startWriteFile(const QVariantMap& options);

private:
    // Each operation as the work it does once its path is known: what the slot and the call of the
    // same name share. Preparing it may ask the user for the path in a dialog.
    static VynCall::Work deletion(const QString& path);
    static VynCall::Work listing(VynDocumentContext& document, QVariantMap options);
    static VynCall::Work existence(const QString& path);
    static VynCall::Work reading(VynDocumentContext& document, const QVariantMap& options);
    static VynCall::Work writing(VynDocumentContext& document, const QVariantMap& options);
    // A call of this document that prepares `preparation` when it starts.
    QObject* call(VynCall::Preparation preparation);

    static QVariantMap browse(VynDocumentContext& document, QVariantMap options);
    // The path after the path rule, or, when `path` is empty, the file the user picks in a
    // dialog of `type` shaped by `options` (empty when cancelled).
    static QString pathOrChoice(VynDocumentContext& document, const QString& path,
                                QVariantMap options, const QString& type);

    VynDocumentContext& m_document;
};
