#include "vyndocumentscripts.h"

#include "vynpolyfills.h"

#include <QFile>

QStringList VynDocumentScripts::forDocument(bool mainFrame, bool polyfills)
{
    static const QString notification = runtimeScript(QStringLiteral("notification.js"));
    static const QString windowClose = runtimeScript(QStringLiteral("window-close.js"));
    QStringList scripts{notification, promiseForms()};
    // A child frame's window.close() closes nothing, as in browsers.
    if (mainFrame)
        scripts.append(windowClose);
    if (polyfills && !VynPolyfills::source().isEmpty())
        scripts.append(VynPolyfills::source());
    return scripts;
}

const QString& VynDocumentScripts::promiseForms()
{
    static const QString script = runtimeScript(QStringLiteral("promise-forms.js"));
    return script;
}

QString VynDocumentScripts::runtimeScript(const QString& fileName)
{
    Q_INIT_RESOURCE(vynbridgescripts);
    QFile file(QStringLiteral(":/vyn-runtime/") + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
