#pragma once

#include "vynnativefacade.h"

#include <QVariant>
#include <QVariantMap>

class QWidget;
class VynDocumentScope;
class VynNativeWindow;

// A window as one document's script sees it. Operations that change the window return this object,
// so that script can chain calls. Sizes and positions are those of the client area.
class VynWindowFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynWindow")
    Q_PROPERTY(QVariantMap desktopSize READ desktopSize)
    Q_PROPERTY(QVariantMap dimensions READ dimensions)
    Q_PROPERTY(QVariantMap geometry READ geometry)
    Q_PROPERTY(bool managedCloseEvent READ managedCloseEvent)
    Q_PROPERTY(QObject* menuBar READ menuBar)
    Q_PROPERTY(QVariantMap position READ position)
    Q_PROPERTY(QString state READ state)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(QObject* webView READ webView)
    Q_PROPERTY(bool visible READ visible)
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    VynWindowFacade(VynNativeWindow& window, VynDocumentScope& scope);

public slots:
    QObject* center();
    QObject* close();
    QVariantMap desktopSize() const;
    QVariantMap dimensions() const;
    // Evaluates in the main frame; refused (the invalid value) where its document is not trusted.
    QVariant eval(const QString& script);
    QObject* fullscreen();
    QVariantMap geometry() const;
    QObject* hide();
    // A relative URL is resolved against the document that holds this object.
    QObject* load(const QString& url);
    bool managedCloseEvent() const;
    QObject* maximize();
    // Null once the bar is gone or going.
    QObject* menuBar() const;
    QObject* minimize();
    QVariantMap position() const;
    // Prints the page: after the print dialog unless "dialog" is false (VynPrinting).
    QVariantMap print(const QVariantMap& options = QVariantMap());
    // Writes the page as a PDF document to "filePath" (the "-/" rule applies; empty or missing:
    // a save dialog), laid out as VynPrinting::pageLayout reads the options; the result record of
    // Vyn.io.writeFile, or a failure of the options or the printing.
    QVariantMap printToPdf(const QVariantMap& options);
    QObject* resetState();
    QObject* setDimensions(int w, int h);
    QObject* setDimensions(const QVariantMap& size);
    QObject* setGeometry(int x, int y, int w, int h);
    QObject* setGeometry(const QVariantMap& geometry);
    QObject* setIcon(const QString& iconPath);
    QObject* setManagedCloseEvent(bool managedCloseEvent);
    QObject* setPosition(int x, int y);
    QObject* setPosition(const QVariantMap& position);
    QObject* setState(const QString& state = QString());
    QObject* setTitle(const QString& title = QString());
    QObject* setType(const QString& type = QString());
    // A window on its way out stays hidden.
    QObject* show();
    QString state() const;
    QString title() const;
    QString type() const;
    bool visible() const;
    // Null once the web view is gone or going.
    QObject* webView() const;

signals:
    void closing();
    // Files were dropped on the window, at (x, y) in its page.
    void filesDropped(const QStringList& paths, int x, int y);

private:
    QWidget& widget() const;
    QObject* applyState(Qt::WindowState state);
    static QVariantMap noPage();

    VynNativeWindow& m_window;
    VynDocumentScope& m_scope;
};
