#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

class QWebFrame;
class QWebPage;
class QWebSecurityOrigin;
class VynWindowManager;

// The root script object `Vyn`, one per web view and the same in every frame of its page whose
// document comes from a trusted origin. It leads to the application object, the six shared
// services and the window of its page, and offers a few operations of its own. Script that
// reaches it makes its page the calling page, against which relative URLs are resolved.
class VynApi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* app READ app)
    Q_PROPERTY(QObject* crypto READ crypto)
    Q_PROPERTY(QObject* io READ io)
    Q_PROPERTY(QObject* net READ net)
    Q_PROPERTY(QObject* sys READ sys)
    Q_PROPERTY(QObject* ui READ ui)
    Q_PROPERTY(QObject* util READ util)
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QObject* window READ window)

public:
    // `parent` is the web view whose frames get this object.
    VynApi(VynWindowManager& windows, QObject* parent);
    ~VynApi() override;

    QObject* app() const;
    QObject* crypto() const;
    QObject* io() const;
    QObject* net() const;
    QObject* sys() const;
    QObject* ui() const;
    QObject* util() const;
    // The window that shows this root object's page; null once that window is closing or gone.
    QObject* window() const;

public slots:
    // Puts this object into `sender`, a frame, as `Vyn` when the frame's document has a trusted
    // origin; the web view calls it for each new frame and whenever a frame's window object is
    // cleared for a new document.
    void addToWebFrame(QObject* sender);
    void debug(const QVariant& data);
    void destroy(QObject* obj);
    QString exec(const QString& command, const QStringList& args = QStringList());
    void exit(int returnCode = 0);
    void log(const QString& message);
    void restart();
    QString version() const;

private:
    // A script of the runtime's own, from its resources.
    static QString runtimeScript(const QString& fileName);
    // Scripts of the runtime's own that each page gets with `Vyn`, before its own scripts run: the
    // page's Notification, and in the main frame window.close() through the window's close
    // handling.
    static void installPageScripts(QWebFrame* frame);
    // Takes `Vyn` and those scripts away from an untrusted document that inherited them.
    static void withdraw(QWebFrame* frame);
    // One line on the debug channel: which document got no `Vyn`, and its origin.
    static void reportWithheld(const QWebFrame* frame, const QWebSecurityOrigin& origin);
    QWebPage* page() const;
    // Notes this page as the one whose script is calling.
    void reached() const;

    VynWindowManager& m_windows;
};
