#include "vynapiutility.h"

#include "vyngeometry.h"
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
#include <QWidget>

static const QString frameNameKey = QStringLiteral("frameName");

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
        log(data.toString());
    else
        qDebug() << data;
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
    const QVariant result
        = frame->evaluateJavaScript(options.value(QStringLiteral("script")).toString());
    m_windows.setCallingPage(caller);
    return result;
}

void VynApiUtility::log(const QString& message)
{
    qDebug("%s", message.toLocal8Bit().constData());
}

void VynApiUtility::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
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
