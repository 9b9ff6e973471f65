#pragma once

#include "vynsharedservice.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

class QWebFrame;
class QWebPage;
class VynWindowManager;

// The utility service `Vyn.util`: logging, evaluation in a named frame, screenshots, the clipboard,
// the desktop's URL handler and the page's edit actions.
// One instance per process, shared by every root script object.
//
// The page operations (eval, takeScreenshot, copySelected) work on the main window's page,
// whichever window's script calls them. Once the main window (or its web view) is gone, the page is
// that of the active window, or else of any remaining window; with no window left these
// operations do nothing and give the empty result.
class VynApiUtility : public QObject, public VynSharedService<VynApiUtility>
{
    Q_OBJECT

public:
    VynApiUtility(VynWindowManager& windows, QObject* parent);

public slots:
    // The clipboard's text: the clipboard for "clipboard" (the default), the primary selection for
    // "selection" where the platform has one; "" when it holds no text.
    QString clipboardText(const QString& mode = QStringLiteral("clipboard")) const;
    // Copies the page's selection to the clipboard.
    void copySelected();
    void debug(const QVariant& data);
    // Evaluates in the page's current frame.
    QVariant eval(const QString& script);
    // Evaluates "script" in the child of the main frame named "frameName", else the current frame.
    QVariant eval(const QVariantMap& options);
    void log(const QString& message);
    void openUrl(const QString& url);
    void setClipboardText(const QString& text);
    // Renders the chosen frame's whole contents, cropped to "x", "y", "width" and "height" when all
    // four are given, into "filePath" in the format its suffix names; true when it was written.
    // Contents beyond the pixel budget (VynGeometry::maximumScreenshotPixels) are not rendered.
    bool takeScreenshot(const QVariantMap& options);

private:
    QWebPage* targetPage() const;
    QWebFrame* frameFor(const QVariantMap& options) const;

    VynWindowManager& m_windows;
};
