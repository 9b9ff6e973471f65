/*
 * Adapts a QtWebKit view to the engine-neutral VynPage interface, so that window code such as the
 * developer tools can load, reload, inspect and observe a page without naming a QtWebKit type.
 * Calls go from the window through this object to the view, and news from the page comes back
 * through the handlers given to the on... methods.
 */
#pragma once

#include "vynpage.h"

#include <QObject>

class VynWebView;

// A window's QtWebKit page behind the engine seam, a child of the web view it stands for.
class VynWebKitPage : public QObject, public VynPage
{
    Q_OBJECT

public:
    // Called from the view's initialiser list, before the view has set its VynWebPage: the
    // constructor can keep the reference but cannot count on that page yet.
    explicit VynWebKitPage(VynWebView& view);
    ~VynWebKitPage() override;

    QWidget* view() override;
    void load(const QUrl& url) override;
    void reload() override;
    QUrl url() const override;
    QString loadFailure() const override;
    VynFrame& mainFrame() const override;
    VynFrame* childFrame(const QString& name) const override;
    void copySelection() override;
    QWidget* createInspector(QWidget* parent) override;
    void fitToView() override;
    bool print(QPrinter& printer, bool backgrounds) override;
    QMetaObject::Connection onTitleChanged(const QObject* context,
                                           const TitleHandler& handler) override;
    QMetaObject::Connection onCloseRequested(const QObject* context,
                                             const std::function<void()>& handler) override;
    QMetaObject::Connection onPrintRequested(const QObject* context,
                                             const std::function<void()>& handler) override;
    QMetaObject::Connection onFilesDropped(const QObject* context,
                                           const DropHandler& handler) override;
    QMetaObject::Connection onLoadFinished(const QObject* context,
                                           const std::function<void(bool ok)>& handler) override;
    QMetaObject::Connection onScriptError(const QObject* context,
                                          const ScriptErrorHandler& handler) override;

private:
    // Not owned. As a child, this object is deleted by the view's QObject destructor, when the
    // VynWebView part is already gone, so destruction must not use the reference.
    VynWebView& m_view;
};
