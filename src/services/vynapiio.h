#pragma once

#include "vynscriptobject.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class VynDocumentContext;

// The file-system service `Vyn.io`: paths, reading, writing, listing, deletion and file dialogs.
// Each document that has `Vyn` has one of its own. Every path that script passes
// goes through the path rule first; operations given no path ask the user with a file dialog.
// Every result record whose "success" is false also says why: an "error" code and a "message".
class VynApiIO : public VynScriptObject
{
    Q_OBJECT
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
    QVariantList listDirectory(const QString& path);
    QVariantList listDirectory(QVariantMap options);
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

private:
    // The path after the path rule, or, when `path` is empty, the file the user picks in a
    // dialog of `type` shaped by `options` (empty when cancelled).
    QString pathOrChoice(const QString& path, QVariantMap options, const QString& type);

    VynDocumentContext& m_document;
};
