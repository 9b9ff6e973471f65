/*
 * Decodes system bytes with a rule chosen at compile time.
 */
#include "vynlocaltext.h"

QString VynLocalText::fromBytes(const QByteArray& bytes)
{
#if defined(Q_OS_UNIX)
    return QString::fromUtf8(bytes);
#else
    return QString::fromLocal8Bit(bytes);
#endif
}
