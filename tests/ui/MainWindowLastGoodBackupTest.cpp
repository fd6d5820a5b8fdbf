// The window notes each backup that ends well in the per-user store, where
// tarnwell-cli status reads it.

#include <QPushButton>
#include <QtTest>

#include "engine/LastGoodBackup.h"
#include "platform/SettingsStore.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {

class MainWindowLastGoodBackupTest : public QObject {
    Q_OBJECT

  private slots:
    void unattendedBackupIsNotedOnlyWhenItEndsWell();
};

void MainWindowLastGoodBackupTest::unattendedBackupIsNotedOnlyWhenItEndsWell() {
    LastRun last;
    const Setup& kept = last.kept;
    MainWindowHarness harness("nightly");
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
    SettingsStore store = SettingsStore::ForCurrentUser();
    QCOMPARE(LastGoodBackup(store, kept.SourceFolder, kept.TargetFolder),
             std::optional<std::time_t>(HarnessStartTime()));

    // A check afterwards is no backup: the time stays.
    harness.clock.Set(HarnessStartTime() + 3600);
    QTest::mouseClick(harness.Window().cmdCheckBackupState, Qt::LeftButton);
    QCOMPARE(LastGoodBackup(store, kept.SourceFolder, kept.TargetFolder),
             std::optional<std::time_t>(HarnessStartTime()));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowLastGoodBackupTest)
#include "MainWindowLastGoodBackupTest.moc"
