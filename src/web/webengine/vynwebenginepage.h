#pragma once

#include "vynpage.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

#include "vynlifetime.h"

class QWebEnginePage;
class VynWebEngineEngine;
class VynWebEngineFrame;
class VynWebEngineView;

// A window's Qt WebEngine page behind the engine seam, a child of the view it stands for. It keeps
// the frames that its documents have introduced (VynWebEngineFrame), main frame first, and wakes
// its documents when signals wait for them.
class VynWebEnginePage : public QObject, public VynPage
{
    Q_OBJECT

public:
    VynWebEnginePage(VynWebEngineView& view, const VynWebEngineEngine& engine, bool polyfills);
    ~VynWebEnginePage() override;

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

    QWebEnginePage& webEnginePage() const;
    bool polyfills() const { return m_polyfills; }
    // Whether a document of the page is inside a call to the runtime, which blocks the page's
    // script.
    bool insideCall() const;
    // Runs `source` in the main frame and gives its value once the page has given it; an invalid
    // value when it threw, or when the page gave none in time (with a line that says so).
    QVariant runScript(const QString& source);
    // Wakes the page's documents from the event loop, once it is not inside a call: they take
    // their signals.
    void wake();
    // A document of the page made a call: the script task that made it is in progress until the
    // page runs its next task, and objects whose deletion it asks for wait till then, as they do
    // for script that the toolkit runs (VynLifetime).
    void scriptTaskStarted();

    // A document introduced itself with `request` ({main, path, name, url, ancestors}), the engine
    // naming `origin` for it: its frame starts it, trusted or not.
    QJsonObject introduce(const QJsonObject& request, const QUrl& origin);
    // The documents of the page that the main frame's document still finds (their tokens): the
    // frames of those of its origin that it no longer finds are gone.
    void keepFrames(const QJsonArray& live);

private:
    static QString pathKey(const QList<int>& path);
    VynWebEngineFrame& frame(const QList<int>& path);
    void dropFramesUnder(const QList<int>& path);

    VynWebEngineView& m_view;
    const VynWebEngineEngine& m_engine;
    const bool m_polyfills;
    VynWebEngineFrame* m_mainFrame;
    QHash<QString, VynWebEngineFrame*> m_childFrames;
    bool m_wakeScheduled = false;
    std::unique_ptr<VynLifetime::Delivery> m_scriptTask;
};
