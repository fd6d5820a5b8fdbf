#include "ui/DesktopNotification.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace tarnwell::ui {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
// The desktop decides how long the notice stays.
constexpr int kDefaultTimeout = -1;

}  // namespace

bool SendDesktopNotification(const QDBusConnection& bus, const QString& appName,
                             const QString& summary, const QString& body) {
    if (!bus.isConnected()) return false;
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kService), QStringLiteral("Notify"));
    message << appName << quint32{0} << QString() << summary << body << QStringList()
            << QVariantMap() << qint32{kDefaultTimeout};
    // Not waited for: a missing or slow service must not hold the window.
    message.setAutoStartService(false);
    return QDBusConnection(bus).send(message);
}

}  // namespace tarnwell::ui
