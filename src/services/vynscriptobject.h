#pragma once

#include <QDeadlineTimer>
#include <QObject>

// An object that one document's script reaches: a service, the root object `Vyn`, or the facade of a
// native object. Its invokable members, properties and signals are its script interface. The
// engine's bridge keeps each function that script connects to one of its signals as a child object
// of it, so the connections go with it: cut at once when its document goes, deleted with it.
// Script's deleteLater() asks for what the object stands for to be destroyed, under the lifetime
// rule. The object's own children are those connection objects alone.
class VynScriptObject : public QObject
{
    Q_OBJECT

public:
    explicit VynScriptObject(QObject* parent);
    ~VynScriptObject() override;

    // Script asked for this object to be destroyed (Vyn.destroy, deleteLater): by default the
    // object itself goes under the lifetime rule; a facade destroys its native object instead.
    virtual void destroyRequested();
    // No function that script connected to this object's signals is called any more.
    void cutScriptConnections();
    // Deletes the engine's objects of connections cut before, newest first, until `deadline`; true
    // once none is left. The engine finds each one it deletes among all those of its sender, so a
    // thousand on one object take a while: a slice at a time keeps the application answering.
    bool deleteConnections(const QDeadlineTimer& deadline);

protected:
    bool event(QEvent* event) override;
};
