#pragma once

#include "vynscriptobject.h"

#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class VynProgress;

// One call of a promise form: work of the core that runs on a thread of a pool while the page goes
// on, and its result, handed to script from the page's event loop. A service's start slot makes
// it; script connects to its signals and starts it; the runtime's document script makes the
// promise forms of the services out of these (promise-forms.js).
//
// A call begins with start(): from the event loop, not inside the script call, it prepares on the
// GUI thread what the work needs (a path, or the user's choice in a file dialog), then runs the
// work on a thread of the pool with the input that script added in pieces before. While the work
// runs, `progress` tells how far it has come, at most every 50 ms. Its result is the value that the
// synchronous form returns; large values in it (bytes, text, a listing) reach script in `part`s,
// one per turn of the event loop, so that no turn converts more than a piece, and then `finished`
// hands over the rest. cancel() stops the work at its next chance (a read between pieces, a
// program with its process group, a write before its contents replace the file); `finished` then
// says that it was cancelled.
//
// A call belongs to the document of the service that made it, a child of the object that holds
// the document's script objects: when the document goes, its calls are cancelled and their
// connections cut, and a result that comes later is dropped. Once it has finished, a call is
// deleted under the lifetime rule.
class VynCall : public VynScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynCall")

public:
    // What the work gives: the result for script, and whether the work stopped because it was
    // cancelled (rather than ending first).
    struct Outcome
    {
        QVariant result;
        bool cancelled = false;
    };
    // The work, run on a thread of the pool (or, for a synchronous form, at once, with no
    // progress). `inputs` holds the value of each key that script gave in pieces. Nothing in it
    // may touch script objects or widgets.
    using Work = std::function<Outcome(const QVariantMap& inputs, VynProgress* progress)>;
    // Prepares the work on the GUI thread when the call starts.
    using Preparation = std::function<Work()>;

    // A call of the document of `service`, which made it.
    VynCall(Preparation preparation, const VynScriptObject& service);
    ~VynCall() override;

    // Cancels every call and waits until none of their work runs any more, at the end of the run.
    // Work that cannot stop half done (a write in place) is waited for.
    static void endAll();

public slots:
    // Adds a piece of the input value `key`, before start(): the value is the pieces in order,
    // strings joined into one string, or the bytes of other data joined into one byte array. False,
    // and the piece not added, after start(), for a piece of the other kind than those before, and
    // when the value would pass what one string or byte array holds (1 073 741 759 characters,
    // 2 146 435 072 bytes).
    bool addInput(const QString& key, const QVariant& piece);
    void start();
    void cancel();

signals:
    // `done` of `total` (bytes read, written or digested, entries deleted of those found so far).
    void progress(double done, double total);
    // A piece of the large value at `key` of the result ("" for the result itself), in order:
    // `form` "bytes" (a byte array; `total` is the value's size), "text" (a string; `total` its
    // length) or "names" (names separated by U+0000; `total` the number of names).
    void part(const QString& key, const QString& form, const QVariant& piece, double total);
    // The result, without the values that came in parts; `cancelled` when the work stopped
    // because the call was cancelled.
    void finished(const QVariant& result, bool cancelled);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Shared;
    struct Part;
    // The pieces of one input value, all text or all bytes, and their size in characters or bytes.
    struct Input
    {
        QList<QVariant> pieces;
        bool text = false;
        qint64 size = 0;
    };

    void prepare();
    void dispatch(Work work);
    void workDone(Outcome outcome);
    // Takes the large values out of the result, to be handed over in parts.
    void splitIntoParts();
    void deliverNextPart();
    void finish();
    void reportProgress();
    static QVariantMap merged(const QHash<QString, Input>& inputs);

    enum class State { Created, Starting, Preparing, Running, Delivering, Finished };

    Preparation m_preparation;
    std::shared_ptr<Shared> m_shared;
    QHash<QString, Input> m_inputs;
    State m_state = State::Created;
    QBasicTimer m_timer;  // progress while running, the next part while delivering
    qint64 m_reportedDone = -1;
    Outcome m_outcome;
    QList<Part> m_parts;
};
