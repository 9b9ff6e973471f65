#include "vynfloorhost.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <QWebView>

VynFloorHost::VynFloorHost(const QStringList& arguments)
    : m_arguments(arguments)
{
}

VynFloorHost::~VynFloorHost() = default;

QStringList VynFloorHost::arguments() const
{
    return m_arguments;
}

void VynFloorHost::log(const QString& message)
{
    qDebug("%s", message.toLocal8Bit().constData());
}

void VynFloorHost::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

QString VynFloorHost::readText(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void VynFloorHost::createView(const QString& url, int width, int height)
{
    auto view = std::make_unique<QWebView>();
    view->resize(width, height);
    connect(view.get(), &QWebView::loadFinished, this, &VynFloorHost::viewLoaded);
    view->load(QUrl(url));
    view->show();
    m_views.push_back(std::move(view));
}

void VynFloorHost::closeViews()
{
    m_views.clear();
}
