#pragma once
// Sends a notice to the desktop's notification service (the freedesktop
// org.freedesktop.Notifications interface) on the session bus. Without a
// session bus, or without the service, nothing happens: the notice is a
// courtesy, never a condition of the run.

#include <QDBusConnection>
#include <QString>

namespace tarnwell::ui {

// Sends the notice without waiting for the answer; false when `bus` is not
// connected (no session bus), so nothing was sent.
bool SendDesktopNotification(const QDBusConnection& bus, const QString& appName,
                             const QString& summary, const QString& body);

}  // namespace tarnwell::ui
