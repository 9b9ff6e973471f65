#include "vynframeaccess.h"

#include "vynframe.h"
#include "vynurlrules.h"

bool VynFrameAccess::allows(const VynFrame& frame, const char* operation)
{
    if (frame.isTrusted())
        return true;
    const QUrl url = frame.url();
    qDebug("%s: refused for %s, a document that is not trusted", operation,
           url.isEmpty() ? "a blank page" : VynUrlRules::forLog(url).toLocal8Bit().constData());
    return false;
}

QVariant VynFrameAccess::evaluate(VynFrame* frame, const QString& script, const char* operation)
{
    return frame && allows(*frame, operation) ? frame->evaluate(script) : QVariant();
}
