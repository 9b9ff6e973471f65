#include "vynapiutility.h"

#include "vyngeometry.h"
#include "vynurlrules.h"
#include "vynwindowmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSecurityOrigin>
#include <QWidget>

namespace {

const QString frameNameKey = QStringLiteral("frameName");

// A line of the log is for people to read: a longer message is cut, and saying so.
const int maximumLogLength = 1 << 24;
// A character of a value's debug form may be shown escaped, in up to six.
const int charactersPerShownCharacter = 6;

// Takes the text that the debug form of `value` shows (its strings, byte arrays and keys, and a
// little for everything else) from `budget`; false once the budget is spent.
bool spendOnShownText(const QVariant& value, qint64& budget)
{
    const qint64 otherValue = 32;
    switch (value.type()) {
    case QVariant::String:
        budget -= value.toString().size();
        break;
    case QVariant::ByteArray:
        budget -= value.toByteArray().size();
        break;
    case QVariant::List:
        for (const QVariant& element : value.toList()) {
            if (!spendOnShownText(element, budget))
                return false;
        }
        break;
    case QVariant::Map: {
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            budget -= entry.key().size();
            if (!spendOnShownText(entry.value(), budget))
                return false;
        }
        break;
    }
    default:
        budget -= otherValue;
    }
    return budget >= 0;
}

// `text` as a script string literal, every character kept (lone surrogates too).
QString scriptLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            literal += QLatin1Char('\\') + c;
        else if (unit < 0x20 || c.isSurrogate() || unit == 0x2028 || unit == 0x2029)
            literal += QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
        else
            literal += c;
    }
    literal += QLatin1Char('"');
    return literal;
}

bool sameOrigin(const QWebFrame* one, const QWebFrame* other)
{
    const QWebSecurityOrigin a = one->securityOrigin();
    const QWebSecurityOrigin b = other->securityOrigin();
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// The indexes of `frame` in window.frames of each of its ancestors, from the main frame down.
QStringList framePath(const QWebFrame* frame)
{
    QStringList path;
    for (; frame->parentFrame(); frame = frame->parentFrame())
        path.prepend(QString::number(frame->parentFrame()->childFrames().indexOf(
            const_cast<QWebFrame*>(frame))));
    return path;
}

// The engine's evaluation in a frame goes on using the frame after the script has run, and the
// script may have taken the frame out of its page (removed its element, rewritten the parent's
// document): a child frame's script is therefore run from the main frame, through the child's own
// eval, which runs it in the child's global scope as the child's evaluation would. A frame of
// another origin, which the main frame may not reach, and whose script cannot reach its parent's
// document either, evaluates by itself.
QVariant evaluateIn(QWebFrame* frame, const QString& script)
{
    QWebFrame* main = frame->page()->mainFrame();
    if (frame == main || !sameOrigin(frame, main))
        return frame->evaluateJavaScript(script);
    return main->evaluateJavaScript(
        QStringLiteral("(function (path, script) {"
                       "  var target = window;"
                       "  for (var i = 0; i < path.length; ++i) target = target.frames[path[i]];"
                       "  return target.eval(script);"
                       "})([%1], %2)")
            .arg(framePath(frame).join(QLatin1Char(',')), scriptLiteral(script)));
}

}  // namespace

VynApiUtility::VynApiUtility(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
}

QWebPage* VynApiUtility::targetPage() const
{
    if (QWebPage* page = m_windows.pageOf(m_windows.mainWindow()))
        return page;
    const QList<QWidget*> windows = m_windows.windows();
    for (const QWidget* window : windows) {
        if (window->isActiveWindow() && m_windows.pageOf(window))
            return m_windows.pageOf(window);
    }
    for (const QWidget* window : windows) {
        if (QWebPage* page = m_windows.pageOf(window))
            return page;
    }
    return nullptr;
}

QWebFrame* VynApiUtility::frameFor(const QVariantMap& options) const
{
    QWebPage* page = targetPage();
    if (!page)
        return nullptr;
    if (options.contains(frameNameKey)) {
        const QString name = options.value(frameNameKey).toString();
        const QList<QWebFrame*> children = page->mainFrame()->childFrames();
        for (QWebFrame* child : children) {
            if (child->frameName() == name)
                return child;
        }
    }
    return page->currentFrame();
}

QString VynApiUtility::clipboardText(const QString& mode) const
{
    const QClipboard* clipboard = QApplication::clipboard();
    if (mode == QLatin1String("selection"))
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    return clipboard->text(QClipboard::Clipboard);
}

void VynApiUtility::copySelected()
{
    if (QWebPage* page = targetPage())
        page->triggerAction(QWebPage::Copy);
}

void VynApiUtility::debug(const QVariant& data)
{
    if (data.type() == QVariant::String)
        return log(data.toString());
    qint64 budget = maximumLogLength / charactersPerShownCharacter;
    if (!spendOnShownText(data, budget))
        return log(QStringLiteral("Vyn.util.debug: a %1 too large to show")
                       .arg(QLatin1String(data.typeName())));
    QString text;
    QDebug(&text).nospace() << data;
    log(text);
}

QVariant VynApiUtility::eval(const QString& script)
{
    return eval(QVariantMap{{QStringLiteral("script"), script}});
}

QVariant VynApiUtility::eval(const QVariantMap& options)
{
    QWebFrame* frame = frameFor(options);
    if (!frame)
        return QVariant();
    // The script may reach that page's root object; the page that asked stays the caller.
    const QPointer<QWebPage> caller = m_windows.callingPage();
    const QVariant result = evaluateIn(frame, options.value(QStringLiteral("script")).toString());
    m_windows.setCallingPage(caller);
    return result;
}

void VynApiUtility::log(const QString& message)
{
    const QString shown = message.size() <= maximumLogLength
                              ? message
                              : message.left(maximumLogLength)
                                    + QStringLiteral(" [%1 more characters not logged]")
                                          .arg(message.size() - maximumLogLength);
    qDebug("%s", shown.toLocal8Bit().constData());
}

void VynApiUtility::openUrl(const QString& url)
{
    QString refusal;
    const std::optional<QUrl> target = VynUrlRules::applicationUrlForSystemHandler(url, &refusal);
    if (!target)
        qDebug("Vyn.util.openUrl: not opening \"%s\": %s", url.toLocal8Bit().constData(),
               refusal.toLocal8Bit().constData());
    else if (!QDesktopServices::openUrl(*target))
        qDebug("Could not open %s: the system has no handler for it",
               target->toDisplayString().toLocal8Bit().constData());
}

void VynApiUtility::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

static bool hasCropRectangle(const QVariantMap& options)
{
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!options.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

bool VynApiUtility::takeScreenshot(const QVariantMap& options)
{
    QWebFrame* frame = frameFor(options);
    if (!frame)
        return false;
    // The image holds the whole contents, so a very tall page would need gigabytes.
    if (!VynGeometry::fitsScreenshotBudget(frame->contentsSize()))
        return false;
    // Pixels the frame does not paint stay transparent.
    QImage image(frame->contentsSize(), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A child frame paints itself at its place in the parent; move that place to the origin.
    painter.translate(-frame->geometry().topLeft());
    frame->render(&painter);
    painter.end();
    if (hasCropRectangle(options)) {
        image = image.copy(options.value(QStringLiteral("x")).toInt(),
                           options.value(QStringLiteral("y")).toInt(),
                           options.value(QStringLiteral("width")).toInt(),
                           options.value(QStringLiteral("height")).toInt());
    }
    return image.save(options.value(QStringLiteral("filePath")).toString());
}
