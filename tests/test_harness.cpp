// The test support itself: what it gives every offscreen test binary, and how it fails.
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

#include "platform/modal.h"
#include "support/testapp.h"

class HarnessTest : public QObject {
    Q_OBJECT
private slots:
    void runtimeDirectoryIsPrivate();
    void typingALetterWithoutAKeyFailsOnlyThatCase();
    void aModalLoopWithNoBoxToAnswerFailsAtOnce();
};

void HarnessTest::runtimeDirectoryIsPrivate()
{
#ifndef Q_OS_UNIX
    QSKIP("Qt keeps a runtime directory on Unix only");
#endif
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY2(!dir.isEmpty(), "no XDG_RUNTIME_DIR: Qt would make a shared one of its own");
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), dir);
    const QFileInfo info(dir);
    QVERIFY(info.isDir());
    QTemporaryFile mine;
    QVERIFY(mine.open());
    QCOMPARE(info.ownerId(), QFileInfo(mine.fileName()).ownerId());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(info.permissions() & others, QFile::Permissions());
    // Not the session's directory, nor the one Qt falls back to.
    QVERIFY2(info.fileName().startsWith(QLatin1String("pelko-test-")), qPrintable(dir));
}

void HarnessTest::typingALetterWithoutAKeyFailsOnlyThatCase()
{
    TestApp t;
    t.OpenExercise(1);
    t.Click(QStringLiteral("p03d1"), QStringLiteral("Command1"));
    // Typed as it stands instead of through the key map: no key gives "ő".
    QEXPECT_FAIL("", "this case fails with a message and the binary goes on", Abort);
    t.Type(QStringLiteral("p03d1"), QStringLiteral("Text2"), QString::fromUtf8("ő"));
    QVERIFY(t.Ctl<QLineEdit>(QStringLiteral("p03d1"), QStringLiteral("Text2"))->text().isEmpty());
}

// A modal loop whose box the harness cannot find (here a dialog that is no message box) is ended
// after the limit, and the case fails with a message instead of waiting in exec() for ever.
void HarnessTest::aModalLoopWithNoBoxToAnswerFailsAtOnce()
{
    RealBoxes boxes(300);
    QElapsedTimer clock;
    clock.start();
    {
        platform::ModalScope open;
        QDialog stray;
        stray.exec();
    }
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!boxes.failure.isEmpty());
    QVERIFY(boxes.seen.empty());
}

QTEST_MAIN(HarnessTest)
#include "test_harness.moc"
