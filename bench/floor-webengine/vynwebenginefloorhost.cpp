/*
 * Answers JSON calls from page script in stages: answer() checks the origin and notes the
 * document's token, answerProbe() takes the methods that work on views or reply for themselves,
 * and shape() and fileShape() compute the rest as a value or an error text. m_views and m_loaded
 * run in parallel by index, and view 0 is the page given to load(). That page also sets the
 * trusted origin, so load() has to come before any call can be accepted.
 */
#include "vynwebenginefloorhost.h"

#include "vynfloorfiles.h"
#include "vynwebenginefloorpage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

namespace {

// 1048576 bytes, which bytesValue() turns into 1398104 base64 characters.
constexpr int bytesSize = 1 << 20;
constexpr int recordCount = 1000;

// The ten keys of the benchmark pages' record: strings and numbers.
QJsonObject tenKeyRecord()
{
    return {{QStringLiteral("script"), QStringLiteral("BENCH_RECORD")},
            {QStringLiteral("a"), QStringLiteral("alpha")},
            {QStringLiteral("b"), 2},
            {QStringLiteral("c"), QStringLiteral("gamma")},
            {QStringLiteral("d"), 4.5},
            {QStringLiteral("e"), QStringLiteral("epsilon")},
            {QStringLiteral("f"), 6},
            {QStringLiteral("g"), QStringLiteral("eta")},
            {QStringLiteral("h"), 8},
            {QStringLiteral("i"), QStringLiteral("iota")}};
}

QJsonObject bytesValue(const QByteArray& bytes)
{
    return {{QStringLiteral("$bytes"), QString::fromLatin1(bytes.toBase64())}};
}

QByteArray bytesArgument(const QJsonValue& value)
{
    // A value that is no object, or has no such string, falls through the defaults to an empty
    // array; byteCount then answers 0.
    return QByteArray::fromBase64(value.toObject().value(QStringLiteral("$bytes")).toString().toLatin1());
}

QByteArray replyValue(const QJsonValue& value)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("v"), value}}).toJson(QJsonDocument::Compact);
}

QByteArray replyError(const QString& error)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("e"), error}}).toJson(QJsonDocument::Compact);
}

// The origin of a URL as scheme, host and port: the part that the trust rule compares.
QString originOf(const QUrl& url)
{
    return url.scheme() + QStringLiteral("://") + url.host()
        + (url.port() < 0 ? QString() : QStringLiteral(":%1").arg(url.port()));
}

void line(const char* kind, const QString& text)
{
    std::fprintf(stderr, "%s\t%s\n", kind, qUtf8Printable(text));
}

} // namespace

VynWebEngineFloorHost::VynWebEngineFloorHost(QWebEngineProfile* profile,
                                             const QStringList& arguments)
    : m_profile(profile)
    , m_arguments(arguments)
    , m_record(tenKeyRecord())
    , m_bytes(bytesValue(QByteArray(bytesSize, 'x')))
{
    // Each copy gets its own index as "b", 0 to 999, so the records differ from one another while
    // the other nine keys stay the same.
    for (int i = 0; i < recordCount; ++i) {
        QJsonObject record = m_record;
        record.insert(QStringLiteral("b"), i);
        m_records.append(record);
    }
}

// The views, and with them their pages, go before the profile that the caller owns.
VynWebEngineFloorHost::~VynWebEngineFloorHost() = default;

void VynWebEngineFloorHost::load(const QUrl& page)
{
    // Set before the view starts to load, because trusted() compares the very first call of the
    // page with it.
    m_page = page;
    // Hidden, as the runtime's main window is until its page shows it.
    createView(page);
}

QWebEngineView* VynWebEngineFloorHost::createView(const QUrl& url)
{
    auto view = std::make_unique<QWebEngineView>();
    view->setPage(new VynWebEngineFloorPage(this, m_profile));
    // The page is built without a parent, and setPage() does not take ownership. As a child it is
    // deleted together with its view.
    view->page()->setParent(view.get());
    // The index is taken and the flag's slot added before the connection is made, so the lambda
    // has a valid slot to write to whenever the load ends. A later load in the same view
    // overwrites the flag.
    const std::size_t index = m_views.size();
    m_loaded.push_back(false);
    connect(view->page(), &QWebEnginePage::loadFinished, this, [this, index](bool ok) {
        m_loaded[index] = ok;
        if (index > 0)
            signalViewLoaded(ok);
    });
    view->load(url);
    m_views.push_back(std::move(view));
    return m_views.back().get();
}

// As the QtWebKit floor's viewLoaded signal: the first view's page hears of every other view's load.
void VynWebEngineFloorHost::signalViewLoaded(bool ok)
{
    // The script is queued and not waited for. For a good load it reads
    // FloorChannel.signal('viewLoaded', [true]).
    m_views.front()->page()->runJavaScript(
        QStringLiteral("FloorChannel.signal('viewLoaded', [%1])").arg(ok ? QLatin1String("true") : QLatin1String("false")));
}

bool VynWebEngineFloorHost::trusted(const QUrl& origin) const
{
    // Before load() m_page is empty and gives "://", as an empty origin would; the first two tests
    // keep such an origin from matching it.
    return origin.isValid() && !origin.scheme().isEmpty() && originOf(origin) == originOf(m_page);
}

void VynWebEngineFloorHost::answer(const QString& channel, const QUrl& origin,
                                   const QByteArray& message, const Reply& reply)
{
    // Checked before the message is parsed, so a refused document leaves no token in m_documents.
    if (!trusted(origin)) {
        line("REFUSED", channel + QLatin1Char('\t') + origin.toString());
        reply(replyError(
            QStringLiteral("refused: the origin %1 is not trusted").arg(origin.toString())));
        return;
    }
    // A message that is not a JSON object gives an empty method name, which no branch knows; the
    // caller gets the "no method" error.
    const QJsonObject call = QJsonDocument::fromJson(message).object();
    const QString method = call.value(QStringLiteral("m")).toString();
    const QJsonArray args = call.value(QStringLiteral("a")).toArray();
    const QString token = call.value(QStringLiteral("t")).toString();
    // The first origin seen with a token stays; later calls with that token change nothing.
    if (!m_documents.contains(token))
        m_documents.insert(token, origin.toString());
    // True means that the probe has replied or will do so itself, so going on from here would
    // reply twice.
    if (answerProbe(method, args, reply))
        return;
    QString error;
    const QJsonValue value = shape(method, args, &error);
    // An empty error text counts as success, so a method can fail only by filling it in.
    reply(error.isEmpty() ? replyValue(value) : replyError(error));
}

QJsonValue VynWebEngineFloorHost::shape(const QString& method, const QJsonArray& args,
                                        QString* error)
{
    if (method == QLatin1String("noArgument"))
        return QJsonValue();
    if (method == QLatin1String("echo"))
        return args.at(0);
    // A missing key reads as false, which is also the answer for the prepared record, since it has
    // no "use_system".
    if (method == QLatin1String("takeRecord"))
        return args.at(0).toObject().value(QStringLiteral("use_system")).toBool();
    if (method == QLatin1String("record"))
        return m_record;
    if (method == QLatin1String("bytes"))
        return m_bytes;
    // Counts decoded bytes, not base64 characters: "eHh4" answers 3.
    if (method == QLatin1String("byteCount"))
        return bytesArgument(args.at(0)).size();
    if (method == QLatin1String("records"))
        return m_records;
    if (method == QLatin1String("takeRecords"))
        return args.at(0).toArray().size();
    if (method == QLatin1String("version"))
        return QStringLiteral("1.2.0");
    return fileShape(method, args, error);
}

// The shapes that do the job of the runtime's closest call: a digest, a read, a look-up, a listing;
// and the harness.
QJsonValue VynWebEngineFloorHost::fileShape(const QString& method, const QJsonArray& args,
                                            QString* error)
{
    if (method == QLatin1String("md5Hash")) {
        return QString::fromLatin1(
            QCryptographicHash::hash(bytesArgument(args.at(0)), QCryptographicHash::Md5).toHex());
    }
    // A file that cannot be read answers with empty bytes, not with an error.
    if (method == QLatin1String("readFile"))
        return bytesValue(VynFloorFiles::readWhole(args.at(0).toString()));
    if (method == QLatin1String("pathExists"))
        return QFileInfo::exists(args.at(0).toString());
    if (method == QLatin1String("listDirectory"))
        return QJsonArray::fromStringList(VynFloorFiles::sortedNames(args.at(0).toString()));
    if (method == QLatin1String("readText")) {
        // Files of /proc tell no size: read to the end.
        QFile file(args.at(0).toString());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    if (method == QLatin1String("log")) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(args.at(0).toString()));
        return QJsonValue();
    }
    if (method == QLatin1String("arguments"))
        return QJsonArray::fromStringList(m_arguments);
    if (method == QLatin1String("exit")) {
        const int code = args.at(0).toInt();
        // The zero timer fires once control is back in an event loop, so answer() hands over the
        // reply to this call before the program is told to leave.
        QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
        return QJsonValue();
    }
    *error = QStringLiteral("no method %1").arg(method);
    return QJsonValue();
}

// The probes' calls: views of their own, script evaluated in them from inside a call, script
// sent to the calling page during a call, the documents seen so far, and lines for the log.
bool VynWebEngineFloorHost::answerProbe(const QString& method, const QJsonArray& args,
                                        const Reply& reply)
{
    if (method == QLatin1String("createView")) {
        QWebEngineView* view = createView(QUrl(args.at(0).toString()));
        // With fewer than three arguments the view loads but stays hidden.
        if (args.size() >= 3) {
            view->resize(args.at(1).toInt(), args.at(2).toInt());
            view->show();
        }
        // The new view's index, which viewLoaded and evalIn take: the first view made by a call
        // gets 1.
        reply(replyValue(int(m_views.size()) - 1));
    } else if (method == QLatin1String("closeViews")) {
        // Every view but the first, whose page made the call.
        m_views.resize(1);
        // The views go first and take their loadFinished connections with them, so no lambda is
        // left that could write to a slot dropped here.
        m_loaded.resize(1);
        reply(replyValue(QJsonValue()));
    } else if (method == QLatin1String("viewLoaded")) {
        const int index = args.at(0).toInt();
        // False covers three cases: no such view, a load still running and a load that failed.
        reply(replyValue(index >= 0 && index < int(m_loaded.size()) && m_loaded[size_t(index)]));
    } else if (method == QLatin1String("evalIn")) {
        evalIn(args, reply);
    } else if (method == QLatin1String("signalLater")) {
        m_views.front()->page()->runJavaScript(args.at(0).toString());
        reply(replyValue(QJsonValue()));
    } else if (method == QLatin1String("documents")) {
        QJsonArray origins;
        // Iterating the map yields its values in token order. Equal origins are repeated, so the
        // list is as long as the count.
        for (const QString& origin : m_documents)
            origins.append(origin);
        reply(replyValue(QJsonObject{{QStringLiteral("count"), m_documents.size()},
                                     {QStringLiteral("origins"), origins}}));
    } else if (method == QLatin1String("probe")) {
        QStringList words;
        // Going through QVariant turns numbers and booleans into text as well, where
        // QJsonValue::toString() would give an empty string.
        for (const QJsonValue& word : args)
            words << word.toVariant().toString();
        line("PROBE", words.join(QLatin1Char('\t')));
        reply(replyValue(QStringLiteral("ok")));
    } else {
        // Nothing has been replied at this point; the caller has to answer.
        return false;
    }
    return true;
}

// Evaluates args[1] in view args[0] and answers with its result once the view has given it, or
// with an error after args[2] milliseconds.
void VynWebEngineFloorHost::evalIn(const QJsonArray& args, const Reply& reply)
{
    const int index = args.at(0).toInt();
    if (index < 0 || index >= int(m_views.size())) {
        reply(replyError(QStringLiteral("no view %1").arg(index)));
        return;
    }
    // Shared by the timer and the script's callback, both of which can run after this function has
    // returned. Whichever comes first sets it and replies, and the other then does nothing.
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [reply, answered, timer] {
        // The timer is not stopped by an answer, so it runs out in either case and is deleted
        // here.
        timer->deleteLater();
        if (*answered)
            return;
        *answered = true;
        reply(replyError(QStringLiteral("the other view did not answer in time")));
    });
    // 3000 milliseconds when the call gives no number. A script aimed at the page that is itself
    // waiting in prompt() cannot run until that call returns, and this timer is what ends the
    // wait.
    timer->start(args.at(2).toInt(3000));
    m_views[size_t(index)]->page()->runJavaScript(args.at(1).toString(),
                                                  [reply, answered](const QVariant& result) {
        if (*answered)
            return;
        *answered = true;
        reply(replyValue(QJsonValue::fromVariant(result)));
    });
}
