#pragma once

#include <QVariantMap>

class QWidget;

// The file dialogs that script opens: one modal dialog chosen by the option "type" ("open",
// "save" or "directory"), and the user's choice as a result record with "success" and
// "selectedFile" (and "selectedFiles" for an open dialog that allows several files).
class VynFileDialogs
{
public:
    static QVariantMap browse(const QVariantMap& options, QWidget* parent);

    // Whether the options' "type" names one of the dialogs.
    static bool namesDialog(const QVariantMap& options);

    // The key that names the dialog, and its values.
    static const QString typeKey;
    static const QString typeOpen;
    static const QString typeSave;
    static const QString typeDirectory;
    // The result key that holds the chosen file or directory.
    static const QString selectedFileKey;
};
