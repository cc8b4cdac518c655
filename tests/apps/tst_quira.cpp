/*
 * Runs the quira command-line program as a child process and checks what reaches its caller: exit
 * codes, standard output and standard error, and the folders it touches. Most cases go through
 * draaiQuira or draaiCalc, whose results carry the exit code and both output streams. The output
 * and runtime-folder cases start the program with QProcess themselves, so they can control where
 * its output goes or what environment it sees. In these tests code 0 is an answer, 1 is output
 * that could not be written, and 2 is a usage error or invalid input.
 */
#include "QuiraProgramma.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A valid calculation request, fed to the program where only what happens to its answer matters.
const QByteArray Geldig = R"({"functie":"CalcTeBetalenBelasting","grondslag":200000,"tariefgroep":1})";

} // namespace

// What the command line does with its caller: exit codes, where its answer and its errors go,
// and what it refuses.
class TstQuira : public QObject
{
    Q_OBJECT
private slots:
    void hulp();
    void uitvoerDieNietAankomt_data();
    void uitvoerDieNietAankomt();
    void dubbeleSleutels_data();
    void dubbeleSleutels();
    void foutregelKortEnLeesbaar();
    void voorbeeldenUitDeDocumentatie();
    void eigenRuntimeMap();
};

void TstQuira::hulp()
{
    // Without a command the help is a usage error; asked for, it is the answer.
    const QuiraUitkomst zonder = draaiQuira({});
    QCOMPARE(zonder.code, 2);
    QVERIFY(zonder.uit.isEmpty());
    QVERIFY(zonder.fout.startsWith("Gebruik: quira"));
    const QuiraUitkomst gevraagd = draaiQuira({QStringLiteral("--help")});
    QCOMPARE(gevraagd.code, 0);
    QVERIFY(gevraagd.uit.startsWith("Gebruik: quira"));
    QVERIFY(gevraagd.fout.isEmpty());
}

void TstQuira::uitvoerDieNietAankomt_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("volleSchijf"); // else: the reader closed the pipe
    const QStringList calc{QStringLiteral("calc"), QStringLiteral("fiscaal")};
    QTest::newRow("volle schijf") << calc << true;
    QTest::newRow("gesloten pijp") << calc << false;
    // Even --help, which otherwise ends with code 0, must end with code 1 when its text cannot be
    // written.
    QTest::newRow("hulp naar volle schijf") << QStringList{QStringLiteral("--help")} << true;
}

void TstQuira::uitvoerDieNietAankomt()
{
    QFETCH(QStringList, args);
    QFETCH(bool, volleSchijf);
    // /dev/full is a device on which every write fails with no space left; where it is absent the
    // full-disk rows are skipped rather than failed.
    if (volleSchijf && !QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    QProcess p;
    if (volleSchijf) {
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
    } else {
        // Standard output is a pipe whose reader has already gone.
        p.setChildProcessModifier([] {
            // The modifier runs in the child after fork and before exec. It makes a fresh pipe,
            // puts the write end on standard output and closes both originals, so no process holds
            // the read end and the first write fails with a broken pipe.
            int fds[2];
            if (::pipe(fds) == 0) {
                ::dup2(fds[1], STDOUT_FILENO);
                ::close(fds[0]);
                ::close(fds[1]);
            }
        });
    }
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"), args);
    QVERIFY(p.waitForStarted());
    p.write(Geldig);
    // Closing the write channel gives the program end of input, so it reads the whole request and
    // then tries to write its answer.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    // NormalExit means the program was not killed by the broken-pipe signal that a write to a
    // readerless pipe raises by default; it must end on its own with code 1 and exactly this one
    // line on standard error.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardError(), QByteArray("de uitvoer kan niet geschreven worden (schijf vol of uitvoer gesloten)\n"));
}

void TstQuira::dubbeleSleutels_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QByteArray>("invoer");
    QTest::addColumn<QByteArray>("melding");
    // Duplicate keys are reported with their path: a top-level key by its name, and a key inside
    // the second array element as SchGegevens[1].Bedrag, counting from 0.
    QTest::newRow("bovenaan") << "fiscaal" << QByteArray(R"({"functie":"CalcTeBetalenBelasting","grondslag":200000,"grondslag":2,"tariefgroep":1})")
                              << QByteArray("ongeldige JSON: de sleutel grondslag komt twee keer voor\n");
    QTest::newRow("in een rij van een lijst") << "schenkbelasting"
                                              << QByteArray(R"({"SchAlgemeen":{},"SchGegevens":[{"Bedrag":1},{"Bedrag":1,"Bedrag":2}]})")
                                              << QByteArray("ongeldige JSON: de sleutel SchGegevens[1].Bedrag komt twee keer voor\n");
    // The second key is spelled with a JSON unicode escape, yet the expected message still names
    // SchAlgemeen.Nr, so keys are compared after unescaping.
    QTest::newRow("zelfde sleutel anders geschreven") << "schenkbelasting"
                                                      << QByteArray(R"({"SchAlgemeen":{"Nr":1,"\u004er":2}})")
                                                      << QByteArray("ongeldige JSON: de sleutel SchAlgemeen.Nr komt twee keer voor\n");
    // The parser's own (English) reasons are told in Dutch.
    QTest::newRow("geen UTF-8") << "fiscaal" << QByteArray("{\"functie\":\"\xff\"}")
                                << QByteArray("ongeldige JSON: een tekst is geen geldige UTF-8 (positie 12)\n");
    // Positions count bytes from 0. The text {"functie": plus the opening quote is 12 bytes, so in
    // the row above the invalid byte sits at 12; here the input ends after 12 bytes, while the
    // number 1 is still open.
    QTest::newRow("houdt op in een getal") << "fiscaal" << QByteArray("{\"functie\":1")
                                           << QByteArray("ongeldige JSON: de invoer houdt midden in een getal op (positie 12)\n");
}

void TstQuira::dubbeleSleutels()
{
    QFETCH(QString, naam);
    QFETCH(QByteArray, invoer);
    QFETCH(QByteArray, melding);
    const QuiraUitkomst u = draaiQuira({QStringLiteral("calc"), naam}, invoer);
    // Invalid input is a usage error, code 2, with nothing on standard output and the reason as a
    // single line on standard error.
    QCOMPARE(u.code, 2);
    QVERIFY(u.uit.isEmpty());
    QCOMPARE(u.fout, melding);
    // The same key in different objects, and keys that only look alike inside strings, are fine.
    const QuiraUitkomst goed = draaiQuira({QStringLiteral("calc"), QStringLiteral("schenkbelasting")},
                                          R"({"SchAlgemeen":{"Toelichting":"{\"a\":1,\"a\":2}"},)"
                                          R"("SchGegevens":[{"Bedrag":1},{"Bedrag":2}]})");
    // Only the exit code is checked here; it shows the duplicate check did not reject this input.
    QCOMPARE(goed.code, 0);
}

void TstQuira::foutregelKortEnLeesbaar()
{
    // A key of a megabyte with control bytes in it: the error is one short line without them.
    QByteArray invoer = "{\"SchAlgemeen\":{},\"x\x01\x1b[2J";
    // 1 << 20 is 1,048,576 bytes of 'k', so the message has to cut the key short, not only escape
    // it.
    invoer += QByteArray(1 << 20, 'k');
    invoer += "\":1}";
    const QuiraUitkomst u = draaiQuira({QStringLiteral("calc"), QStringLiteral("schenkbelasting")}, invoer);
    QCOMPARE(u.code, 2);
    QVERIFY2(u.fout.size() < 500, QByteArray::number(u.fout.size()));
    QCOMPARE(u.fout.count('\n'), 1);
    QVERIFY(u.fout.endsWith("…\n"));
    QVERIFY(u.fout.contains("x\\u0001\\u001b[2Jkkk"));
    // Every byte except the final newline must be 0x20 or higher; the bytes of a UTF-8 character
    // such as the ellipsis are all 0x80 or higher, so they pass.
    for (char c : u.fout.chopped(1))
        QVERIFY(static_cast<unsigned char>(c) >= 0x20);
}

void TstQuira::voorbeeldenUitDeDocumentatie()
{
    // The examples of the documentation give the results it quotes.
    auto lees = [](const char *naam) {
        // The files are read from the source tree; a missing file gives empty input, and the
        // checks below then fail on the result.
        QFile f(QStringLiteral(QUIRA_SOURCE_DIR "/docs/voorbeelden/") + QLatin1String(naam));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const CalcUitkomst erf = draaiCalc(QStringLiteral("erfbelasting"), lees("erfbelasting.json"));
    QCOMPARE(erf.code, 0);
    QVERIFY(erf.uit.value("ok").toBool());
    QVERIFY(erf.uit.value("meldingen").toArray().isEmpty());
    const QJsonObject totaal = erf.uit.value("SucTotaal").toObject();
    QCOMPARE(totaal.value("SaldoNalatenschap").toDouble(), 314750.0);
    // The net estate is 7,400 below the gross estate (314,750 to 307,350), and each of the two
    // heirs below receives half of it: 153,675.
    QCOMPARE(totaal.value("ZuiverSaldoNalatenschap").toDouble(), 307350.0);
    const QJsonArray erfgenamen = erf.uit.value("SucErfgenamen").toArray();
    QCOMPARE(erfgenamen.size(), 2);
    for (const QJsonValue &e : erfgenamen) {
        const QJsonObject o = e.toObject();
        QCOMPARE(o.value("Verkrijging").toDouble(), 153675.0);
        QCOMPARE(o.value("Vrijstelling").toDouble(), 20047.0);
        // Each heir's taxable base is the acquisition minus the exemption: 153,675 − 20,047 =
        // 133,628.
        QCOMPARE(o.value("Belastinggrondslag").toDouble(), 133628.0);
        QCOMPARE(o.value("TotaalTeBetalen").toDouble(), 14595.0);
    }

    const CalcUitkomst sch = draaiCalc(QStringLiteral("schenkbelasting"), lees("schenkbelasting.json"));
    QCOMPARE(sch.code, 0);
    QVERIFY(sch.uit.value("ok").toBool());
    QVERIFY(sch.uit.value("meldingen").toArray().isEmpty());
    const QJsonObject a = sch.uit.value("SchAlgemeen").toObject();
    // The figures chain: 30,000 + 8,500 = 38,500, minus the exemption 5,277 gives 33,223, and the
    // gross gift 41,822 is 38,500 plus the 3,322 tax.
    const QList<QPair<const char *, double>> verwacht{{"TotaalCat1", 30000}, {"TotaalCat4", 8500}, {"Subtotaal", 38500},
                                                      {"Vrijstelling", 5277}, {"Belastinggrondslag", 33223},
                                                      {"TotaalTeBetalen", 3322}, {"TotaalSchenkingBruto", 41822}};
    for (const auto &[veld, waarde] : verwacht)
        QVERIFY2(a.value(QLatin1String(veld)).toDouble() == waarde, veld);
}

// Printing needs a runtime folder of its own in the shared temporary folder. A link planted
// there by someone else is not followed: the folder it points at keeps its permissions and is
// not used.
void TstQuira::eigenRuntimeMap()
{
    QTemporaryDir tmp, elders;
    // The target folder gets fixed permissions (owner everything, others read and execute), so any
    // change the program makes to them shows up in the comparison at the end.
    QVERIFY(QFile::setPermissions(elders.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QFileDevice::Permissions voor = QFileInfo(elders.path()).permissions();
    // The link takes the name the program looks for as its runtime folder under TMPDIR, built from
    // the user id.
    const QString link = tmp.filePath(QStringLiteral("quira-runtime-%1").arg(::getuid()));
    QVERIFY(QFile::link(elders.path(), link));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    // With XDG_RUNTIME_DIR removed and TMPDIR pointing at tmp, the program has to look for its
    // runtime folder in tmp, where it meets the link.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUIRA_BINARY_DIR "/apps/quira/quira"),
            {QStringLiteral("print"), QStringLiteral("erfbelasting"), QStringLiteral("biljet"), QStringLiteral("--pdf"),
             tmp.filePath(QStringLiteral("uit.pdf"))});
    // Only the effect on the linked folder is checked; the exit code and the PDF are not.
    p.write("{}");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QFileInfo(elders.path()).permissions(), voor);
    // The link itself is still there as a link.
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(TstQuira)
#include "tst_quira.moc"
