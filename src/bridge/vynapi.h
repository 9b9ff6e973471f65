#pragma once

#include "vynscriptobject.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

class VynApiCrypto;
class VynApiIO;
class VynApiNet;
class VynApiSystem;
class VynApiUI;
class VynApiUtility;
class VynAppFacade;
class VynDocumentScope;

// The root script object `Vyn` of one document. It leads to the application, the six services and
// the window that shows the document, all of them this document's own, and offers a few operations
// of its own. A service that script destroyed is made again when script next reads it, with its
// promise forms.
class VynApi : public VynScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* app READ app)
    Q_PROPERTY(QObject* crypto READ crypto)
    Q_PROPERTY(QString engine READ engine CONSTANT)
    Q_PROPERTY(QObject* io READ io)
    Q_PROPERTY(QObject* net READ net)
    Q_PROPERTY(QObject* sys READ sys)
    Q_PROPERTY(QObject* ui READ ui)
    Q_PROPERTY(QObject* util READ util)
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QObject* window READ window)

public:
    explicit VynApi(VynDocumentScope& scope);
    ~VynApi() override;

    QObject* app();
    QObject* crypto();
    QObject* io();
    QObject* net();
    QObject* sys();
    QObject* ui();
    QObject* util();
    // The web engine the runtime was built with: "webkit" or "webengine".
    QString engine() const;
    // The window that shows this document; null once that window is closing or gone.
    QObject* window() const;

public slots:
    // The engine puts `Vyn` into each frame whose document may have it; script holds no frame, so
    // from script this changes nothing.
    void addToWebFrame(QObject* sender);
    void debug(const QVariant& data);
    // Destroys what a script object stands for (a window, a menu, an action, a service), under
    // the lifetime rule.
    void destroy(QObject* obj);
    QString exec(const QString& command, const QStringList& args = QStringList());
    void exit(int returnCode = 0);
    void log(const QString& message);
    void restart();
    QString version() const;

private:
    template <typename Service, typename... Context>
    Service* service(QPointer<Service>& held, Context&... context);
    VynApiSystem* system();
    VynApiUtility* utility();

    VynDocumentScope& m_scope;
    QPointer<VynAppFacade> m_app;
    QPointer<VynApiCrypto> m_crypto;
    QPointer<VynApiIO> m_io;
    QPointer<VynApiNet> m_net;
    QPointer<VynApiSystem> m_sys;
    QPointer<VynApiUI> m_ui;
    QPointer<VynApiUtility> m_util;
    QSet<const QMetaObject*> m_madeServices;
};
