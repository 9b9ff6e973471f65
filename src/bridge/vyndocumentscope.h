#pragma once

#include "vyndocumentcontext.h"
#include "vynscriptcontext.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class VynApi;
class VynPage;
class VynScriptObject;

// Everything that page script of one document reaches: its root object `Vyn`, its service objects
// and the facades of the native objects it has been handed (one facade per native object, so that
// script may compare them). The engine backend makes a scope for each document that gets `Vyn` and
// ends it when the document goes (its frame shows another document, is removed, or its page is
// destroyed): from then on no function that the document's script connected is called, the calls
// it started are cancelled, the menus, actions and tray icons it made are taken away, and the scope
// with all its objects is deleted under the lifetime rule, the engine's connection objects first,
// a slice at a time while the application is idle. Windows it made stay; their own pages decide.
class VynDocumentScope : public QObject, public VynDocumentContext
{
    Q_OBJECT

public:
    VynDocumentScope(VynFrame& frame, const VynScriptContext& context);
    ~VynDocumentScope() override;

    // `Vyn` for this document; a new one when script destroyed the last.
    VynApi* root();
    void end();
    bool hasEnded() const;
    // Ends every scope still alive, at the end of the run: no script runs any more, and what the
    // scopes hold is left to the end of the process.
    static void endAll();

    QUrl baseUrl() const override;
    VynFrame* frame() const override;
    VynNativeWindow* window() const override;
    VynWindowManager& windows() const override;
    VynNativeApp& app() const override;
    QObject* scriptObjectFor(VynNativeWindow* window) override;
    QObject* scriptObjectFor(VynNativeTrayIcon* icon) override;
    QObject* scriptObjectFor(QMenu* menu) override;
    QObject* scriptObjectFor(QAction* action) override;
    QObject* nativeOf(const QObject* scriptObject) const override;
    void adopt(QObject* made) override;

    // The facades of the other kinds of native objects that script meets.
    QObject* scriptObjectFor(VynPage* page);
    QObject* scriptObjectFor(QMenuBar* bar);

private:
    // The facade of `native`, made by `make` the first time; it goes when `native` goes.
    template <typename Make>
    QObject* facadeOf(QObject* native, Make make);
    void forget(QObject* native);
    // Deletes the connection objects of this scope's script objects for a few milliseconds; true
    // once none is left and the scope itself is on its way.
    bool reapSlice();
    // The root object, the services and the facades.
    QList<VynScriptObject*> scriptObjects() const;
    // Takes away what the document made, at once for the user, deleted under the lifetime rule.
    void removeWhatWasMade();

    VynFrame* m_frame;
    const VynScriptContext m_context;
    QPointer<VynApi> m_root;
    QHash<const QObject*, QPointer<VynScriptObject>> m_facades;
    QList<QPointer<QObject>> m_made;
    bool m_ended = false;
};
