#pragma once

#include <QList>
#include <QUrl>

class QDropEvent;
class QMimeData;

// The local files that a drag carries, whatever the engine of the view it crosses: the views take
// such drags whether or not their page does, and tell the window of the files dropped.
class VynDroppedFiles
{
public:
    // The URLs of the local files in `data`; none for null.
    static QList<QUrl> of(const QMimeData* data);
    // Accepts a drag or drop (enter, move, drop) that nobody took and that carries local files.
    static void takeUnclaimed(QDropEvent* event);
};
