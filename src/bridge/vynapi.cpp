#include "vynapi.h"

#include "vynapicrypto.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"
#include "vynwindowmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebFrame>

VynApi::VynApi(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
    // Creates the shared services on first use, in this order.
    crypto();
    io();
    net();
    sys();
    ui();
    util();
}

VynApi::~VynApi() = default;

QObject* VynApi::app() const
{
    return QCoreApplication::instance();
}

QObject* VynApi::crypto() const
{
    return VynApiCrypto::instance();
}

QObject* VynApi::io() const
{
    return VynApiIO::instance(m_windows);
}

QObject* VynApi::net() const
{
    return VynApiNet::instance();
}

QObject* VynApi::sys() const
{
    return VynApiSystem::instance();
}

QObject* VynApi::ui() const
{
    return VynApiUI::instance(m_windows);
}

QObject* VynApi::util() const
{
    return VynApiUtility::instance(m_windows);
}

void VynApi::addToWebFrame(QObject* sender)
{
    if (QWebFrame* frame = qobject_cast<QWebFrame*>(sender)) {
        frame->addToJavaScriptWindowObject(QStringLiteral("Vyn"), this, QWebFrame::QtOwnership);
        installPageScripts(frame);
    }
}

void VynApi::installPageScripts(QWebFrame* frame)
{
    static const QString notification = [] {
        Q_INIT_RESOURCE(vynbridgescripts);
        QFile file(QStringLiteral(":/vyn-runtime/notification.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    frame->evaluateJavaScript(notification);
}

void VynApi::debug(const QVariant& data)
{
    VynApiUtility::instance(m_windows)->debug(data);
}

void VynApi::destroy(QObject* obj)
{
    // The application object cannot be destroyed while its own event loop runs.
    if (!obj || obj == QCoreApplication::instance())
        return;
    // Destroying our own window, web view or page (or this object) now would pull the page out
    // from under the running script, so that waits until control is back in the event loop.
    if (isOwnAncestor(obj))
        obj->deleteLater();
    else
        delete obj;
}

bool VynApi::isOwnAncestor(const QObject* obj) const
{
    for (const QObject* o = this; o; o = o->parent()) {
        if (o == obj)
            return true;
    }
    return false;
}

QString VynApi::exec(const QString& command, const QStringList& args)
{
    return VynApiSystem::instance()->exec(command, args);
}

void VynApi::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

void VynApi::log(const QString& message)
{
    VynApiUtility::instance(m_windows)->log(message);
}

void VynApi::restart()
{
    m_windows.restart();
}

QString VynApi::version() const
{
    return QStringLiteral("1.2.0");
}
