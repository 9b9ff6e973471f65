#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

// The utility service `Vyn.util`: logging, evaluation in a named frame, screenshots, the clipboard,
// the desktop's URL handler and the page's edit actions.
// One instance per process, shared by every root script object.
class VynApiUtility : public QObject
{
    Q_OBJECT

public:
    explicit VynApiUtility(QObject* parent);
    ~VynApiUtility() override;

    static VynApiUtility* instance(QObject* parent = nullptr);

public slots:
    void debug(const QVariant& data);
    void log(const QString& message);

private:
    static QPointer<VynApiUtility> s_instance;
};
