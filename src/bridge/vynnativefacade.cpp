#include "vynnativefacade.h"

#include "vynlifetime.h"

VynNativeFacade::VynNativeFacade(QObject& native)
    : VynScriptObject(nullptr)
    , m_native(native)
{
}

void VynNativeFacade::destroyRequested()
{
    VynLifetime::instance().deleteLater(&m_native);
}

QString VynNativeFacade::nativeName() const
{
    return m_native.objectName();
}

void VynNativeFacade::setNativeName(const QString& name)
{
    m_native.setObjectName(name);
}

QObject& VynNativeFacade::native() const
{
    return m_native;
}
