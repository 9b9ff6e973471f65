#pragma once

#include "vynscriptobject.h"

#include <QVariant>
#include <QVariantMap>

class VynDocumentContext;
class VynFrame;

// The utility service `Vyn.util`: logging, evaluation in a named frame, screenshots, the clipboard,
// the desktop's URL handler and the page's edit actions.
// Each document that has `Vyn` has one of its own.
//
// The page operations (eval, takeScreenshot, copySelected) work on the page of the calling
// document's own window: its main frame, or the child of the main frame that "frameName" names.
// Once the document has gone they do nothing and give the empty result; eval and takeScreenshot
// refuse a document that is not trusted (VynFrameAccess).
class VynApiUtility : public VynScriptObject
{
    Q_OBJECT

public:
    VynApiUtility(VynDocumentContext& document, QObject* parent);

public slots:
    // The clipboard's text: the clipboard for "clipboard" (the default), the primary selection for
    // "selection" where the platform has one; "" when it holds no text.
    QString clipboardText(const QString& mode = QStringLiteral("clipboard")) const;
    // Copies the page's selection to the clipboard.
    void copySelected();
    void debug(const QVariant& data);
    // Evaluates in the main frame.
    QVariant eval(const QString& script);
    // Evaluates "script" in the child of the main frame named "frameName", else the main frame.
    QVariant eval(const QVariantMap& options);
    void log(const QString& message);
    void openUrl(const QString& url);
    void setClipboardText(const QString& text);
    // Renders the chosen frame's whole contents, cropped to "x", "y", "width" and "height" when all
    // four are given, into "filePath" in the format its suffix names; true when it was written.
    // Contents beyond the pixel budget (VynGeometry::maximumScreenshotPixels) are not rendered.
    bool takeScreenshot(const QVariantMap& options);

private:
    VynFrame* frameFor(const QVariantMap& options) const;

    VynDocumentContext& m_document;
};
