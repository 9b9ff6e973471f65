#pragma once

#include "vynnativefacade.h"

#include <QVariant>

class VynDocumentScope;
class VynPage;

// A window's web view as one document's script sees it.
class VynWebViewFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynWebView")
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    VynWebViewFacade(VynPage& page, VynDocumentScope& scope);

    // The address of the document the main frame shows.
    QString url() const;

public slots:
    // A relative URL is resolved against the document that holds this object; returns this object.
    QObject* load(const QString& url);
    // Evaluates in the main frame; refused (the invalid value) where its document is not trusted.
    QVariant eval(const QString& script);
    // The engine hooks every frame itself; script holds no frame, so from script this changes
    // nothing.
    void frameCreated(QObject* frame);

private:
    VynPage& m_page;
    VynDocumentScope& m_scope;
};
