#include "vynenginecompiler.h"

#include "vynwebenginesandbox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

const QString verdictPrefix = QStringLiteral("vyn-check-verdict:");
constexpr int verdictTimeoutMs = 30000;

// The page that compiles (vynenginecompiler.js), with the verdict that its console brings.
class CompilerPage : public QWebEnginePage
{
public:
    explicit CompilerPage(QWebEngineProfile* profile)
        : QWebEnginePage(profile)
    {
        connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] {
            m_ended = true;
            if (m_waiting)
                m_waiting->quit();
        });
    }

    // Runs `call` in the page and waits for its verdict; empty once the page's process has ended
    // or has given none in time, after which the page is given up.
    QJsonObject verdictOf(const QString& call)
    {
        m_verdict = QJsonObject();
        if (m_ended)
            return m_verdict;
        QEventLoop loop;
        m_waiting = &loop;
        QTimer::singleShot(verdictTimeoutMs, &loop, &QEventLoop::quit);
        runJavaScript(call);
        loop.exec();
        m_waiting = nullptr;
        m_ended = m_verdict.isEmpty();
        return m_verdict;
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override
    {
        if (!m_waiting || !message.startsWith(verdictPrefix))
            return;
        m_verdict = QJsonDocument::fromJson(message.mid(verdictPrefix.size()).toUtf8()).object();
        m_waiting->quit();
    }

private:
    QEventLoop* m_waiting = nullptr;
    QJsonObject m_verdict;
    bool m_ended = false;
};

// The engine of the checker: a profile that keeps nothing on disk and one page in it, made on first
// use and deleted with the application object (the page before its profile). The page's security
// policy, which its frames inherit, loads nothing that a checked script names: the checker reads
// files, never the network, and runs nothing of the application (not even a data: module).
class CompilerEngine : public QObject
{
public:
    static CompilerEngine& instance()
    {
        static QPointer<CompilerEngine> engine;
        if (!engine) {
            VynWebEngineSandbox::prepare();
            engine = new CompilerEngine(QCoreApplication::instance());
        }
        return *engine;
    }

    QJsonObject verdictOf(const QString& call) { return m_page.verdictOf(call); }

private:
    explicit CompilerEngine(QObject* parent)
        : QObject(parent)
    {
        QEventLoop loop;
        connect(&m_page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        m_page.setHtml(QStringLiteral(
            "<!DOCTYPE html><meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
            "'none'; script-src 'unsafe-inline' 'unsafe-eval'\"><title>vyn-check</title><body></body>"));
        loop.exec();
        QFile script(QStringLiteral(":/vyn-engine-compiler/vynenginecompiler.js"));
        script.open(QIODevice::ReadOnly);
        m_page.runJavaScript(QString::fromUtf8(script.readAll()));
    }

    QWebEngineProfile m_profile;
    CompilerPage m_page{ &m_profile };
};

// `text` as a script string literal.
QString literal(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{ text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

VynEngineCompiler::Verdict compileAs(const QString& text, bool strict, bool module)
{
    const QJsonObject verdict = CompilerEngine::instance().verdictOf(
        QStringLiteral("vynCompile(%1, %2, %3)")
            .arg(literal(text), QLatin1String(strict ? "true" : "false"),
                 QLatin1String(module ? "true" : "false")));
    if (verdict.isEmpty())
        return { QStringLiteral("the engine gave no verdict on the script within %1 s, or its "
                                "page's process ended")
                     .arg(verdictTimeoutMs / 1000),
                 1, 1 };
    return { verdict.value(QStringLiteral("message")).toString(),
             verdict.value(QStringLiteral("line")).toInt(),
             verdict.value(QStringLiteral("column")).toInt() };
}

}  // namespace

VynEngineCompiler::Verdict VynEngineCompiler::compile(const QString& text, bool strict)
{
    return compileAs(text, strict, false);
}

VynEngineCompiler::Verdict VynEngineCompiler::compileModule(const QString& text)
{
    return compileAs(text, true, true);
}

bool VynEngineCompiler::holds(const QString& expression)
{
    return CompilerEngine::instance()
        .verdictOf(QStringLiteral("vynHolds(%1)").arg(literal(expression)))
        .value(QStringLiteral("holds"))
        .toBool();
}
