// The notice at the end of an unattended run, sent to the desktop's
// notification service: on a private session bus (a dbus-daemon of the test's
// own) where the test registers a stand-in for the service, and without any
// bus, where nothing is sent and nothing fails.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "folders/FolderQueries.h"
#include "ui/DesktopNotification.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// The bus name and object path of the desktop notification service; the service object below is
// registered under exactly these.
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

}  // namespace

// Stands in for the desktop's notification service and keeps what it is sent.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    // Holds the parts of one Notify call that the test checks; the icon, actions and hints
    // arguments are dropped.
    struct Notice {
        QString appName;
        QString summary;
        QString body;
        int timeout = 0;
    };
    QList<Notice> received;

  public slots:
    // The parameters follow the notification specification's Notify: application name, replaced
    // id, icon, summary, body, actions, hints and timeout. The returned id is the count so far, so
    // ids start at 1.
    uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int timeout) {
        received.append({appName, summary, body, timeout});
        return static_cast<uint>(received.size());
    }
};

class DesktopNotificationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void anUnattendedRunTellsTheDesktopHowItEnded();
    void withoutABusNothingIsSent();

  private:
    // One private daemon serves the whole test case; service_ must outlive the "service"
    // connection that exports it, which cleanupTestCase drops.
    QProcess daemon_;
    QString address_;
    NotificationService service_;
};

void DesktopNotificationTest::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY2(!program.isEmpty(), "dbus-daemon is missing: scripts/install-deps.sh installs it");
    // --print-address=1 writes the bus address as one line on standard output, which is read
    // below; --nofork keeps the daemon a direct child that kill() can stop.
    daemon_.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    QVERIFY(daemon_.waitForStarted());
    // The address can appear some time after the process starts, so the line is polled for up to
    // ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(daemon_.canReadLine(), 10000);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    // The program's own connection to the session bus goes to this daemon.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    // A separately named connection registers the service, so the notice travels through the
    // daemon rather than within one connection.
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("service"));
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerService(QString::fromLatin1(kService)));
    // ExportAllSlots makes Notify callable over the bus.
    QVERIFY(
        bus.registerObject(QString::fromLatin1(kPath), &service_, QDBusConnection::ExportAllSlots));
}

void DesktopNotificationTest::cleanupTestCase() {
    // The connection is dropped before the daemon is killed.
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    daemon_.kill();
    daemon_.waitForFinished();
}

void DesktopNotificationTest::anUnattendedRunTellsTheDesktopHowItEnded() {
    LastRun last;
    TempTree& tree = last.tree;
    const Setup& kept = last.kept;
    MainWindowHarness harness("nightly");
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
    QVERIFY(FileExists(tree.Path("tgt/a.txt")));

    // The notice is sent when the unattended run ends, so the count is polled rather than checked
    // once.
    QTRY_COMPARE(service_.received.size(), 1);
    const NotificationService::Notice& notice = service_.received.front();
    QCOMPARE(notice.summary, QStringLiteral("Back up new and modified: done"));
    QCOMPARE(notice.body.split('\n').first(), QStringLiteral("Number of files copied: 1"));
    QVERIFY2(notice.body.contains("\nReport file: " +
                                  QString::fromStdString(harness.CurrentSetup().ReportFile)),
             qPrintable(notice.body));
    // -1 asks the notification server to use its own default expiry.
    QCOMPARE(notice.timeout, -1);
    QVERIFY(!notice.appName.isEmpty());
}

void DesktopNotificationTest::withoutABusNothingIsSent() {
    // No bus can exist at this path, so the connection object stays unconnected, as on a desktop
    // without a session bus.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    QVERIFY(!none.isConnected());
    // Sending must report false when the connection is down.
    QVERIFY(!ui::SendDesktopNotification(none, "Tarnwell", "summary", "body"));
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::DesktopNotificationTest)
#include "DesktopNotificationTest.moc"
