// The desktop program's own command line, run as a person types it: options
// are answered on the terminal and never start a backup or a shutdown.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class ProgramArgumentsTest : public QObject {
    Q_OBJECT

  private slots:
    void optionsAreAnsweredWithoutARun_data();
    void optionsAreAnsweredWithoutARun();
};

void ProgramArgumentsTest::optionsAreAnsweredWithoutARun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: tarnwell"
                            << "";
    QTest::newRow("-h after a word") << QStringList{"nightly", "-h"} << 0 << "Usage: tarnwell"
                                     << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "tarnwell " TARNWELL_VERSION
                               << "";
    QTest::newRow("--no-shutdown") << QStringList{"--no-shutdown"} << 2 << ""
                                   << "unknown option --no-shutdown";
    QTest::newRow("nightly --shutdown") << QStringList{"nightly", "--shutdown"} << 2 << ""
                                        << "Usage: tarnwell";
}

void ProgramArgumentsTest::optionsAreAnsweredWithoutARun() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);
    // A home of its own: a run, had one started, would find no setup of ours.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(TARNWELL_BIN_DIR "/tarnwell", arguments);
    // A window would wait for the user: the program must end by itself.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitStatus);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    if (standardOutput.isEmpty())
        QVERIFY2(out.isEmpty(), qPrintable(out));
    else
        QVERIFY2(out.startsWith(standardOutput), qPrintable(out));
    QVERIFY2(err.contains(standardError), qPrintable(err));
    QVERIFY(QDir(home.path() + "/.config").isEmpty());
}

}  // namespace

QTEST_GUILESS_MAIN(ProgramArgumentsTest)
#include "ProgramArgumentsTest.moc"
