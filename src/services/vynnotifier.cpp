#include "vynnotifier.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QUrl>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The action the service invokes when the notification itself is clicked.
const QString defaultAction = QStringLiteral("default");

// An image handed over as pixels, for icons the service cannot open itself (those in the
// resources): the "image-data" hint, (iiibiiay) in RGBA order.
struct ImageData
{
    QImage image;
};

}  // namespace

Q_DECLARE_METATYPE(ImageData)

static QDBusArgument& operator<<(QDBusArgument& argument, const ImageData& data)
{
    const QImage rgba = data.image.convertToFormat(QImage::Format_RGBA8888);
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                           int(rgba.sizeInBytes()));
    argument.endStructure();
    return argument;
}

static const QDBusArgument& operator>>(const QDBusArgument& argument, ImageData&)
{
    return argument;  // the runtime only sends images
}

namespace {

bool isResource(const QString& icon)
{
    return icon.startsWith(QLatin1String(":/")) || icon.startsWith(QLatin1String("qrc:/"));
}

// The icon as the service takes it: a file path as "app_icon", a resource as pixels.
void addIcon(const QString& icon, QString& appIcon, QVariantMap& hints)
{
    if (icon.isEmpty())
        return;
    if (!isResource(icon)) {
        appIcon = QFileInfo(icon).absoluteFilePath();
        return;
    }
    const QImage image(icon.startsWith(QLatin1String("qrc:")) ? icon.mid(3) : icon);
    if (!image.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData{image}));
}

}  // namespace

VynNotifier& VynNotifier::instance()
{
    static QPointer<VynNotifier> instance;
    if (!instance)
        instance = new VynNotifier(QCoreApplication::instance());
    return *instance;
}

VynNotifier::VynNotifier(QObject* parent)
    : QObject(parent)
{
    qDBusRegisterMetaType<ImageData>();
}

bool VynNotifier::show(const Notification& notification, const std::function<void()>& clicked)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !listen())
        return false;
    QString appIcon;
    QVariantMap hints;
    addIcon(notification.icon, appIcon, hints);
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                       QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << uint(0) << appIcon << notification.title
         << notification.body << QStringList{defaultAction, QStringLiteral("Open")} << hints
         << notification.timeoutMs;
    const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    m_clickHandlers.insert(reply.arguments().first().toUInt(), clicked);
    return true;
}

bool VynNotifier::listen()
{
    if (m_listening)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_listening = bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                              SLOT(onActionInvoked(uint, QString)))
        && bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                       SLOT(onClosed(uint, uint)));
    return m_listening;
}

void VynNotifier::onActionInvoked(uint serverId, const QString& action)
{
    // The handler's script may show further notifications meanwhile.
    const std::function<void()> clicked = m_clickHandlers.value(serverId);
    if (clicked && action == defaultAction)
        clicked();
}

void VynNotifier::onClosed(uint serverId, uint)
{
    m_clickHandlers.remove(serverId);
}
