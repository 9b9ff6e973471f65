#include "vyndroppedfiles.h"

#include <QDropEvent>
#include <QMimeData>

QList<QUrl> VynDroppedFiles::of(const QMimeData* data)
{
    QList<QUrl> files;
    if (!data)
        return files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files << url;
    }
    return files;
}

void VynDroppedFiles::takeUnclaimed(QDropEvent* event)
{
    if (!event->isAccepted() && !of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}
