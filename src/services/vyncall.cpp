#include "vyncall.h"

#include "vynbytes.h"
#include "vynlifetime.h"
#include "vynprogress.h"

#include <QMutex>
#include <QRunnable>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimerEvent>

#include <limits>
#include <utility>

namespace {

constexpr int progressIntervalMs = 50;
// The most a turn of the event loop hands to script: each piece is copied once more by the
// engine's conversion, and a few milliseconds of that keep the page's frames coming.
constexpr int bytesPerPart = 16 << 20;
constexpr int charactersPerPart = 8 << 20;
constexpr int namesPerPart = 100000;
// The longest text input: what one string holds.
constexpr qint64 maximumInputLength = std::numeric_limits<int>::max() / 2 - 64;

// The pool of every call's work. Work that waits (a program, a pipe) holds its thread, so the pool
// has more threads than the machine has cores, within a bound. It is never deleted: at the end of
// the run endAll() waits until it is idle.
QThreadPool& workers()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(qBound(8, 2 * QThread::idealThreadCount(), 32));
        return made;
    }();
    return *pool;
}

// Every call not yet deleted, for the end of the run. GUI thread only.
QSet<VynCall*>& liveCalls()
{
    static QSet<VynCall*> calls;
    return calls;
}

}  // namespace

// What the call and its work share: the progress, and the call to hand the outcome to, which
// forgets the call when the call goes first.
struct VynCall::Shared
{
    VynProgress progress;
    QMutex mutex;
    VynCall* receiver = nullptr;

    void deliver(Outcome outcome)
    {
        const QMutexLocker locker(&mutex);
        if (!receiver)
            return;
        VynCall* const call = receiver;
        const auto done = [call, outcome = std::move(outcome)]() mutable {
            call->workDone(std::move(outcome));
        };
        QMetaObject::invokeMethod(call, done, Qt::QueuedConnection);
    }
};

// A large value of the result, handed to script a piece at a time. Bytes begin with an empty
// piece, so that script makes the array for all of them (which the engine clears) in a turn of its
// own.
struct VynCall::Part
{
    QString key;
    QString form;
    QVariant value;
    qint64 total = 0;
    qint64 next = 0;  // where the next piece begins, in bytes, characters or names
    bool begun = false;
};

VynCall::VynCall(Preparation preparation, const VynScriptObject& service)
    : VynScriptObject(service.parent())
    , m_preparation(std::move(preparation))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
    liveCalls().insert(this);
}

VynCall::~VynCall()
{
    liveCalls().remove(this);
    m_shared->progress.cancel();
    const QMutexLocker locker(&m_shared->mutex);
    m_shared->receiver = nullptr;
}

void VynCall::endAll()
{
    for (VynCall* call : qAsConst(liveCalls()))
        call->cancel();
    workers().waitForDone();
}

bool VynCall::addInput(const QString& key, const QVariant& piece)
{
    if (m_state != State::Created)
        return false;
    // Text stays text until the work joins it; anything else becomes its bytes at once.
    const bool text = piece.type() == QVariant::String;
    const QVariant added = text ? piece : QVariant(VynBytes::fromScriptValue(piece).bytes);
    Input& input = m_inputs[key];
    if (!input.pieces.isEmpty() && input.text != text)
        return false;
    const qint64 size = text ? added.toString().size() : added.toByteArray().size();
    if (input.size + size > (text ? maximumInputLength : qint64(VynBytes::maximumUtf8Size)))
        return false;
    input.text = text;
    input.size += size;
    input.pieces.append(added);
    return true;
}

void VynCall::start()
{
    if (m_state != State::Created)
        return;
    m_state = State::Starting;
    m_timer.start(0, this);
}

void VynCall::cancel()
{
    m_shared->progress.cancel();
    // Work that is prepared or runs stops by itself; a call that has not started, or is handing
    // over a result that script has not had whole yet, ends at the next turn of the loop.
    const bool unstarted = m_state == State::Created || m_state == State::Starting;
    const bool partsLeft = m_state == State::Delivering && !m_parts.isEmpty();
    if (unstarted || partsLeft) {
        m_outcome = Outcome{QVariant(), true};
        m_parts.clear();
        m_state = State::Delivering;
        m_timer.start(0, this);
    }
}

void VynCall::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return VynScriptObject::timerEvent(event);
    switch (m_state) {
    case State::Starting:
        m_timer.stop();
        m_state = State::Preparing;
        prepare();
        break;
    case State::Running:
        reportProgress();
        break;
    case State::Delivering:
        deliverNextPart();
        break;
    case State::Created:
    case State::Preparing:
    case State::Finished:
        m_timer.stop();
        break;
    }
}

void VynCall::prepare()
{
    // The preparation may wait for the user in a dialog, and the call may be cancelled meanwhile.
    const Work work = m_preparation();
    m_preparation = nullptr;
    if (m_shared->progress.isCancelled()) {
        workDone(Outcome{QVariant(), true});
        return;
    }
    dispatch(work);
}

void VynCall::dispatch(Work work)
{
    m_state = State::Running;
    m_timer.start(progressIntervalMs, this);
    std::shared_ptr<Shared> shared = m_shared;
    QHash<QString, Input> inputs = std::exchange(m_inputs, {});
    workers().start(QRunnable::create([shared, inputs = std::move(inputs), work = std::move(work)] {
        shared->deliver(work(merged(inputs), &shared->progress));
    }));
}

void VynCall::workDone(Outcome outcome)
{
    m_outcome = std::move(outcome);
    m_state = State::Delivering;
    if (!m_outcome.cancelled)
        splitIntoParts();
    m_timer.start(0, this);
}

void VynCall::splitIntoParts()
{
    QVariant& result = m_outcome.result;
    if (result.type() == QVariant::StringList) {
        const QStringList names = result.toStringList();
        if (!names.isEmpty())
            m_parts.append(Part{QString(), QStringLiteral("names"), names, names.size()});
        result = QVariantList();
        return;
    }
    if (result.type() == QVariant::String && result.toString().size() > charactersPerPart) {
        const int length = result.toString().size();
        m_parts.append(Part{QString(), QStringLiteral("text"), result, length});
        result = QString();
        return;
    }
    if (result.type() != QVariant::Map)
        return;
    QVariantMap record = result.toMap();
    for (auto value = record.begin(); value != record.end();) {
        const bool bytes =
            value->type() == QVariant::ByteArray && value->toByteArray().size() > bytesPerPart;
        const bool text =
            value->type() == QVariant::String && value->toString().size() > charactersPerPart;
        if (!bytes && !text) {
            ++value;
            continue;
        }
        const int size = bytes ? value->toByteArray().size() : value->toString().size();
        m_parts.append(Part{value.key(), bytes ? QStringLiteral("bytes") : QStringLiteral("text"),
                            *value, size});
        value = record.erase(value);
    }
    result = record;
}

void VynCall::deliverNextPart()
{
    if (m_parts.isEmpty()) {
        finish();
        return;
    }
    Part& part = m_parts.first();
    QVariant piece;
    if (part.form == QLatin1String("bytes") && !part.begun) {
        piece = QByteArray("", 0);
        part.begun = true;
    } else if (part.form == QLatin1String("bytes")) {
        piece = part.value.toByteArray().mid(int(part.next), bytesPerPart);
        part.next += bytesPerPart;
    } else if (part.form == QLatin1String("text")) {
        piece = part.value.toString().mid(int(part.next), charactersPerPart);
        part.next += charactersPerPart;
    } else {
        piece = QStringList(part.value.toStringList().mid(int(part.next), namesPerPart))
                    .join(QChar(0));
        part.next += namesPerPart;
    }
    const Part delivered = part;
    if (part.next >= part.total)
        m_parts.removeFirst();
    emit this->part(delivered.key, delivered.form, piece, double(delivered.total));
}

void VynCall::finish()
{
    m_state = State::Finished;
    m_timer.stop();
    // A slot's null string reaches script as the empty string; so it does here.
    if (m_outcome.result.type() == QVariant::String && m_outcome.result.toString().isNull())
        m_outcome.result = QString(QLatin1String(""));
    emit finished(m_outcome.result, m_outcome.cancelled);
    VynLifetime::instance().deleteLater(this);
}

void VynCall::reportProgress()
{
    const qint64 done = m_shared->progress.done();
    const qint64 total = m_shared->progress.total();
    // Nothing to tell before the work's first report, nor when nothing has changed since the last.
    if ((done == 0 && total == 0) || done == m_reportedDone)
        return;
    m_reportedDone = done;
    emit progress(double(done), double(total));
}

QVariantMap VynCall::merged(const QHash<QString, Input>& inputs)
{
    QVariantMap values;
    for (auto input = inputs.cbegin(); input != inputs.cend(); ++input) {
        if (input->text) {
            QString joined;
            joined.reserve(int(input->size));
            for (const QVariant& piece : input->pieces)
                joined += piece.toString();
            values.insert(input.key(), joined);
        } else {
            QByteArray joined;
            joined.reserve(int(input->size));
            for (const QVariant& piece : input->pieces)
                joined += piece.toByteArray();
            values.insert(input.key(), joined);
        }
    }
    return values;
}
