#include "vynapiutility.h"

#include "vynwebview.h"
#include "vynwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

static const QString frameNameKey = QStringLiteral("frameName");

// The page of a window, or null for another widget or a window whose web view script destroyed.
static QWebPage* pageOf(QWidget* widget)
{
    const VynWindow* window = qobject_cast<VynWindow*>(widget);
    const VynWebView* view = window ? window->view() : nullptr;
    return view ? view->page() : nullptr;
}

QWebPage* VynApiUtility::targetPage() const
{
    if (const QWebView* view = qobject_cast<QWebView*>(parent()))
        return view->page();
    if (QWebPage* page = pageOf(QApplication::activeWindow()))
        return page;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (QWebPage* page = pageOf(window))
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
    return frame->evaluateJavaScript(options.value(QStringLiteral("script")).toString());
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
