#include "vynapiutility.h"

#include "vynsharedservice.h"

#include <QDebug>

QPointer<VynApiUtility> VynApiUtility::s_instance;

VynApiUtility::VynApiUtility(QObject* parent)
    : QObject(parent)
{
}

VynApiUtility::~VynApiUtility() = default;

VynApiUtility* VynApiUtility::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}

void VynApiUtility::debug(const QVariant& data)
{
    if (data.type() == QVariant::String)
        log(data.toString());
    else
        qDebug() << data;
}

void VynApiUtility::log(const QString& message)
{
    qDebug("%s", message.toLocal8Bit().constData());
}
