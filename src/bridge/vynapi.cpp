#include "vynapi.h"

#include "vynapicrypto.h"
#include "vynapp.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"

#include <QCoreApplication>
#include <QWebFrame>

VynApi::VynApi(QObject* parent)
    : QObject(parent)
{
    // Creates the shared services on first use, in this order, as children of our web view.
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
    return VynApiCrypto::instance(parent());
}

QObject* VynApi::io() const
{
    return VynApiIO::instance(parent());
}

QObject* VynApi::net() const
{
    return VynApiNet::instance(parent());
}

QObject* VynApi::sys() const
{
    return VynApiSystem::instance(parent());
}

QObject* VynApi::ui() const
{
    return VynApiUI::instance(parent());
}

QObject* VynApi::util() const
{
    return VynApiUtility::instance(parent());
}

void VynApi::addToWebFrame(QObject* sender)
{
    if (QWebFrame* frame = qobject_cast<QWebFrame*>(sender))
        frame->addToJavaScriptWindowObject(QStringLiteral("Vyn"), this, QWebFrame::QtOwnership);
}

void VynApi::debug(const QVariant& data)
{
    VynApiUtility::instance(parent())->debug(data);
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
    return VynApiSystem::instance(parent())->exec(command, args);
}

void VynApi::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

void VynApi::log(const QString& message)
{
    VynApiUtility::instance(parent())->log(message);
}

void VynApi::restart()
{
    if (VynApp* app = VynApp::current())
        app->restart();
}

QString VynApi::version() const
{
    return QStringLiteral("1.2.0");
}
