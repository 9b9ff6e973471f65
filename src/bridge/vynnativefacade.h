#pragma once

#include "vynscriptobject.h"

#include <QString>

// The facade of a native object (a window, web view, menu bar, menu, action or tray icon), owned by
// the document scope that made it (not as a child: a scope may hold very many). Its name is the
// native object's own, so that every document reads the name that one gave it
// (facades declare `objectName` as a property with these accessors); script's request to destroy
// it destroys the native object under the lifetime rule.
class VynNativeFacade : public VynScriptObject
{
    Q_OBJECT

public:
    explicit VynNativeFacade(QObject& native);

    void destroyRequested() override;
    QString nativeName() const;
    void setNativeName(const QString& name);

protected:
    QObject& native() const;

private:
    QObject& m_native;
};
