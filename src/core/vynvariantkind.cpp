/*
 * Goes by the type a variant stores and not by what it converts to, so a lone string yields no
 * elements.
 */
#include "vynvariantkind.h"

#include <QMetaType>

bool VynVariantKind::isText(const QVariant& value)
{
    return value.userType() == QMetaType::QString;
}

bool VynVariantKind::isList(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantList
        || value.userType() == QMetaType::QStringList;
}

QVariantList VynVariantKind::elements(const QVariant& value)
{
    return isList(value) ? value.toList() : QVariantList();
}
