#include "vynapiutility.h"

#include "vyndocumentcontext.h"
#include "vynframe.h"
#include "vynframeaccess.h"
#include "vyngeometry.h"
#include "vynpage.h"
#include "vynurlrules.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QImage>
#include <QUrl>

namespace {

const QString frameNameKey = QStringLiteral("frameName");

// A line of the log is for people to read: a longer message is cut, and saying so.
const int maximumLogLength = 1 << 24;
// A character of a value's debug form may be shown escaped, in up to six.
const int charactersPerShownCharacter = 6;

// Takes the text that the debug form of `value` shows (its strings, byte arrays and keys, and a
// little for everything else) from `budget`; false once the budget is spent.
bool spendOnShownText(const QVariant& value, qint64& budget)
{
    const qint64 otherValue = 32;
    switch (value.type()) {
    case QVariant::String:
        budget -= value.toString().size();
        break;
    case QVariant::ByteArray:
        budget -= value.toByteArray().size();
        break;
    case QVariant::List:
        for (const QVariant& element : value.toList()) {
            if (!spendOnShownText(element, budget))
                return false;
        }
        break;
    case QVariant::Map: {
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            budget -= entry.key().size();
            if (!spendOnShownText(entry.value(), budget))
                return false;
        }
        break;
    }
    default:
        budget -= otherValue;
    }
    return budget >= 0;
}

}  // namespace

VynApiUtility::VynApiUtility(VynDocumentContext& document, QObject* parent)
    : VynScriptObject(parent)
    , m_document(document)
{
}

VynFrame* VynApiUtility::frameFor(const QVariantMap& options) const
{
    const VynFrame* caller = m_document.frame();
    if (!caller)
        return nullptr;
    VynPage& page = caller->page();
    if (options.contains(frameNameKey)) {
        if (VynFrame* child = page.childFrame(options.value(frameNameKey).toString()))
            return child;
    }
    return &page.mainFrame();
}

QString VynApiUtility::clipboardText(const QString& mode) const
{
    const QClipboard* clipboard = QApplication::clipboard();
    if (mode == QLatin1String("selection"))
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    return clipboard->text(QClipboard::Clipboard);
}

void VynApiUtility::copySelected()
{
    if (const VynFrame* caller = m_document.frame())
        caller->page().copySelection();
}

void VynApiUtility::debug(const QVariant& data)
{
    if (data.type() == QVariant::String)
        return log(data.toString());
    qint64 budget = maximumLogLength / charactersPerShownCharacter;
    if (!spendOnShownText(data, budget))
        return log(QStringLiteral("Vyn.util.debug: a %1 too large to show")
                       .arg(QLatin1String(data.typeName())));
    QString text;
    QDebug(&text).nospace() << data;
    log(text);
}

QVariant VynApiUtility::eval(const QString& script)
{
    return eval(QVariantMap{{QStringLiteral("script"), script}});
}

QVariant VynApiUtility::eval(const QVariantMap& options)
{
    const QString script = options.value(QStringLiteral("script")).toString();
    return VynFrameAccess::evaluate(frameFor(options), script, "Vyn.util.eval");
}

void VynApiUtility::log(const QString& message)
{
    const QString shown = message.size() <= maximumLogLength
                              ? message
                              : message.left(maximumLogLength)
                                    + QStringLiteral(" [%1 more characters not logged]")
                                          .arg(message.size() - maximumLogLength);
    qDebug("%s", shown.toLocal8Bit().constData());
}

void VynApiUtility::openUrl(const QString& url)
{
    QString refusal;
    const std::optional<QUrl> target = VynUrlRules::applicationUrlForSystemHandler(url, &refusal);
    if (!target)
        qDebug("Vyn.util.openUrl: not opening \"%s\": %s", url.toLocal8Bit().constData(),
               refusal.toLocal8Bit().constData());
    else if (!QDesktopServices::openUrl(*target))
        qDebug("Could not open %s: the system has no handler for it",
               target->toDisplayString().toLocal8Bit().constData());
}

void VynApiUtility::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

static bool hasCropRectangle(const QVariantMap& options)
{
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!options.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

bool VynApiUtility::takeScreenshot(const QVariantMap& options)
{
    VynFrame* frame = frameFor(options);
    if (!frame || !VynFrameAccess::allows(*frame, "Vyn.util.takeScreenshot"))
        return false;
    // The image holds the whole contents, so a very tall page would need gigabytes.
    if (!VynGeometry::fitsScreenshotBudget(frame->contentsSize()))
        return false;
    QImage image = frame->render();
    if (image.isNull())
        return false;
    if (hasCropRectangle(options)) {
        image = image.copy(options.value(QStringLiteral("x")).toInt(),
                           options.value(QStringLiteral("y")).toInt(),
                           options.value(QStringLiteral("width")).toInt(),
                           options.value(QStringLiteral("height")).toInt());
    }
    return image.save(options.value(QStringLiteral("filePath")).toString());
}
