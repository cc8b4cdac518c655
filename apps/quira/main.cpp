// quira — the command line of Quira Advies 2015. `quira calc <name>` reads one JSON object on
// standard input, runs the same store and engine code as the windows, and writes one JSON
// object on standard output. `quira print erfbelasting|schenkbelasting ...` writes the printed
// forms of an inheritance or gift return as a PDF file.
#include "advies/CalcAdvies.h"
#include "advies/PrintAdvies.h"
#include "core/JsonInvoer.h"
#include "core/PriveMap.h"
#include "core/Tekst.h"
#include "core/Versie.h"
#include "db/Database.h"
#include "db/DatabaseOpdracht.h"
#include "resultatencontrole/ResultatenControle.h"
#include "db/JsonRij.h"
#include "fiscal/CalcFiscaal.h"
#include "schenking/CalcSchenkbelasting.h"
#include "schenking/PrintSchenkbelasting.h"
#include "successie/CalcErfbelasting.h"
#include "successie/PrintErfbelasting.h"
#include "update/DitProgramma.h"
#include "update/UpdatesOpdracht.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

using CalcFunctie = bool (*)(const QJsonObject &, QJsonObject &, QString &);

// One row of the calc table: `naam` is compared with the argument after `calc`, `functie` does the
// work, and `omschrijving` is the text shown in the help.
struct Berekening {
    const char *naam;
    CalcFunctie functie;
    const char *omschrijving;
};

// The one list that both the help text and the `calc` lookup in main read, so an entry added here
// is both listed and callable. Each function fills the result object and returns true, or sets the
// reason and returns false.
const Berekening berekeningen[] = {
    {"fiscaal", CalcFiscaal, "fiscale parameters en functies van 2015"},
    {"erfbelasting", CalcErfbelasting, "saldo, berekening en aanslagen van een aangifte erfbelasting"},
    {"schenkbelasting", CalcSchenkbelasting, "berekening van een aangifte schenkbelasting"},
    {"advies", CalcAdvies, "advies-, snel- en financiële berekeningen (\"calculator\": naam)"},
};

// Builds the usage text in a string rather than writing it directly, so the caller can send it
// with `schrijf` and check the write. `--help` sends it to stdout; a call without a command sends
// it to stderr.
QString hulp()
{
    QString tekst;
    QTextStream out(&tekst);
    out << "Gebruik: quira <opdracht> [argumenten]\n\n"
           "Opdrachten:\n"
           "  calc <naam>   leest een JSON-object van standaardinvoer en schrijft het resultaat\n"
           "                als JSON-object naar standaarduitvoer\n"
           "  print erfbelasting biljet|aanslagen|specvvr|toelichting --pdf BESTAND\n"
           "                [--klant KLANTCODE] [--datum JJJJ-MM-DD]\n"
           "                schrijft het biljet, alle aanslagen, de specificatie legaten vrij van\n"
           "                recht of de toelichting op de berekening per verkrijger als PDF; de\n"
           "                aangifte komt als JSON (zoals bij calc erfbelasting) van standaardinvoer,\n"
           "                of met --klant uit de ingestelde database\n"
           "  print schenkbelasting biljet|aanslag|toelichting --pdf BESTAND [--klant KLANTCODE\n"
           "                [--nr NR] [--bevestig]] [--datum JJJJ-MM-DD]\n"
           "                schrijft het biljet, de aanslagbrief of de toelichting op de berekening\n"
           "                van een aangifte schenkbelasting als PDF; de aangifte komt als JSON\n"
           "                (zoals bij calc schenkbelasting) van standaardinvoer, of met --klant uit\n"
           "                de ingestelde database\n"
           "  print advies SOORT --pdf BESTAND [--datum JJJJ-MM-DD] [opties van SOORT]\n"
           "                schrijft de adviesbrief of het aflossingsschema als PDF; de invoer komt\n"
           "                als JSON (zoals bij calc advies voor die berekening) van standaardinvoer\n";
    // The advice letters and schedules accepted by `print advies`, one per indented line.
    for (const QString &soort : adviesPrintSoorten())
        out << "                  " << soort << "\n";
    // The updates and database commands supply their own help lines, which sit between the print
    // and calc sections.
    out << UpdatesOpdracht::hulp() << DatabaseOpdracht::hulp() <<
           "  --help        toont deze hulp\n"
           "  --version     toont de versie en de uitgavedatum\n\n"
           "Berekeningen voor calc:\n";
    // The name is padded to 16 columns so the descriptions line up: "fiscaal" (7 characters) gets
    // 9 spaces.
    for (const auto &b : berekeningen)
        out << "  " << QString::fromLatin1(b.naam).leftJustified(16) << b.omschrijving << "\n";
    out << "\nVoorbeeld:\n"
           "  echo '{\"functie\":\"CalcTeBetalenBelasting\",\"grondslag\":121296,\"tariefgroep\":1}' "
           "| quira calc fiscaal\n\n"
           "Afsluitcode: 0 gelukt; 1 uitvoer kon niet geschreven worden (bij updates: de lijst kon niet\n"
           "gelezen worden; bij print: een controle weigerde; bij backup, terugzetten en controleer:\n"
           "geweigerd, mislukt of fouten gevonden); 2 onjuiste aanroep of invoer.\n";
    return tekst;
}

// Writes all of `tekst` to `stroom` and makes sure it arrived: a full disk or a closed pipe is
// a failure, not a silent success.
bool schrijf(FILE *stroom, const QString &tekst)
{
    // The text goes out as UTF-8 bytes, whatever the locale.
    const QByteArray b = tekst.toUtf8();
    // A short count from fwrite means only part of the text arrived.
    const bool ok = std::fwrite(b.constData(), 1, size_t(b.size()), stroom) == size_t(b.size());
    // Buffered bytes may only fail when flushed, so the flush result is checked too, and ferror
    // catches an earlier error on the stream. An empty text writes 0 of 0 bytes, so its result
    // depends on the flush alone.
    return std::fflush(stroom) == 0 && ok && !std::ferror(stroom);
}

// An error is one readable line: whitespace folded, control characters escaped, and a long
// echo of the input (a key of megabytes) cut.
QString eenRegel(const QString &tekst)
{
    // The longest error line, in characters, before the ellipsis.
    constexpr qsizetype MaxLengte = 400;
    QString uit;
    for (const QChar c : tekst.simplified()) {
        const auto cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            uit += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            uit += c;
        // Stops as soon as the output passes the limit, so a huge input is not walked to its end.
        if (uit.size() > MaxLengte)
            break;
    }
    // The overlong result is cut back to MaxLengte with `Tekst::afgekapt`, and an ellipsis marks
    // the cut.
    if (uit.size() > MaxLengte)
        uit = Tekst::afgekapt(uit, MaxLengte) + QStringLiteral("…");
    return uit;
}

// Reports a wrong call or bad input as one line on stderr and gives exit code 2. The write result
// is not checked, because the code is already an error.
int fout(const QString &tekst)
{
    schrijf(stderr, eenRegel(tekst) + u'\n');
    return 2;
}

// Exit code 1 is kept for output that could not be written, as the help text describes.
int uitvoerFout()
{
    schrijf(stderr, QStringLiteral("de uitvoer kan niet geschreven worden (schijf vol of uitvoer gesloten)\n"));
    return 1;
}

// quira print advies <soort> --pdf FILE [--datum YYYY-MM-DD], the input on standard input
int printAdvies(const QStringList &args)
{
    // `quira print advies --soorten` has exactly four arguments (program, print, advies,
    // --soorten) and lists only the first word of each kind.
    if (args.size() == 4 && args[3] == QStringLiteral("--soorten")) {
        // Every letter and schedule, one a line: what the golden print cases go through.
        QString tekst;
        for (const QString &s : adviesPrintSoorten())
            tekst += s.section(u' ', 0, 0) + u'\n';
        return schrijf(stdout, tekst) ? 0 : uitvoerFout();
    }
    // The message joins the names with commas and " of " before the last one: a, b, c gives "a, b
    // of c". A single name gets no " of ".
    if (args.size() < 4 || !isAdviesPrintSoort(args[3])) {
        QStringList soorten;
        for (const QString &s : adviesPrintSoorten())
            soorten << s.section(u' ', 0, 0);
        const QString laatste = soorten.size() > 1 ? soorten.takeLast() : QString();
        return fout(QStringLiteral("print advies verwacht: ") + soorten.join(QStringLiteral(", "))
                    + (laatste.isEmpty() ? QString() : QStringLiteral(" of ") + laatste));
    }
    AdviesPrintOpdracht opdracht;
    opdracht.soort = args[3];
    // The options after the kind come in pairs of name and value, starting at index 4.
    for (int i = 4; i < args.size(); i += 2) {
        // An option left at the end without a value is refused, not ignored.
        if (i + 1 >= args.size())
            return fout(QStringLiteral("%1 verwacht een waarde").arg(args[i]));
        if (args[i] == QStringLiteral("--pdf")) {
            opdracht.pdf = args[i + 1];
        } else if (args[i] == QStringLiteral("--datum")) {
            // Only an ISO date such as 2015-06-30 parses; anything else gives an invalid date and
            // exit 2.
            opdracht.datum = QDate::fromString(args[i + 1], Qt::ISODate);
            if (!opdracht.datum.isValid())
                return fout(QStringLiteral("--datum verwacht een datum JJJJ-MM-DD: %1").arg(args[i + 1]));
        } else if (args[i].startsWith(QStringLiteral("--"))) {
            // An option of this letter or schedule; the calculator refuses what it does not know.
            opdracht.opties << args[i] << args[i + 1];
        } else {
            // A word in option position that does not start with `--` is an error.
            return fout(QStringLiteral("onbekende optie: %1").arg(args[i]));
        }
    }
    if (opdracht.pdf.isEmpty())
        return fout(QStringLiteral("print verwacht --pdf BESTAND"));
    // `QFile` is opened on the existing stdin handle, and `readAll` reads up to end of input.
    QFile in;
    QJsonObject invoer;
    QString reden;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fout(QStringLiteral("standaardinvoer kan niet gelezen worden"));
    // A parse failure sets `reden`, which becomes the single-line error with exit 2.
    if (!JsonInvoer::leesObject(in.readAll(), invoer, reden))
        return fout(reden);
    QStringList meldingen;
    // The print function chooses the exit code itself. At 2 only the reason is reported; at any
    // other code its messages and reason are still written before that code is returned.
    const int code = PrintAdvies(invoer, opdracht, meldingen, reden);
    if (code == 2)
        return fout(reden);
    QString tekst;
    for (const QString &m : meldingen)
        tekst += eenRegel(m) + u'\n';
    if (!reden.isEmpty())
        tekst += eenRegel(reden) + u'\n';
    if (!tekst.isEmpty())
        schrijf(stderr, tekst);
    return code;
}

// quira print erfbelasting|schenkbelasting <soort> --pdf FILE [--klant CODE] [--datum YYYY-MM-DD]
int print(const QStringList &args)
{
    // The arguments are laid out as program, `print`, the tax or `advies` at index 2, and the form
    // at index 3.
    if (args.size() > 2 && args[2] == QStringLiteral("advies"))
        return printAdvies(args);
    // Chooses which kinds are valid, which options exist and which print function runs.
    const bool schenking = args.size() > 2 && args[2] == QStringLiteral("schenkbelasting");
    if (args.size() < 4 || (args[2] != QStringLiteral("erfbelasting") && !schenking))
        return fout(QStringLiteral("print verwacht: print erfbelasting biljet|aanslagen|specvvr|toelichting of print "
                                   "schenkbelasting biljet|aanslag|toelichting, met --pdf BESTAND (zie quira --help)"));
    PrintOpdracht opdracht;
    SchenkingPrintOpdracht schenkingOpdracht;
    opdracht.soort = args[3];
    if (schenking ? !isSchenkingPrintSoort(opdracht.soort) : !isPrintSoort(opdracht.soort))
        return fout(QStringLiteral("onbekend formulier: %1 (%2)")
                        .arg(opdracht.soort, schenking ? QStringLiteral("biljet, aanslag of toelichting")
                                                       : QStringLiteral("biljet, aanslagen, specvvr of toelichting")));
    QString klantcode;
    bool metKlant = false;
    // The loop advances `i` itself, because `--bevestig` takes no value while every other option
    // consumes the next argument.
    for (int i = 4; i < args.size(); ++i) {
        const QString &optie = args[i];
        // `--bevestig` exists only for the gift return. For an inheritance return it falls
        // through, takes a value and is then refused as unknown.
        if (schenking && optie == QStringLiteral("--bevestig")) {
            schenkingOpdracht.bevestig = true;
            continue;
        }
        if (i + 1 >= args.size())
            return fout(QStringLiteral("%1 verwacht een waarde").arg(optie));
        const QString waarde = args[++i];
        if (optie == QStringLiteral("--pdf")) {
            opdracht.pdf = waarde;
        } else if (optie == QStringLiteral("--klant")) {
            klantcode = waarde;
            metKlant = true;
        } else if (optie == QStringLiteral("--datum")) {
            opdracht.datum = QDate::fromString(waarde, Qt::ISODate);
            if (!opdracht.datum.isValid())
                return fout(QStringLiteral("--datum verwacht een datum JJJJ-MM-DD: %1").arg(waarde));
        } else if (optie == QStringLiteral("--inspecties")) {
            opdracht.inspecties = waarde;
        } else if (schenking && optie == QStringLiteral("--nr")) {
            bool getal = false;
            // Only a positive whole number passes: "0", "-3" and "abc" all exit with 2.
            schenkingOpdracht.nr = waarde.toLongLong(&getal);
            if (!getal || schenkingOpdracht.nr <= 0)
                return fout(QStringLiteral("--nr verwacht het nummer van een aangifte: %1").arg(waarde));
        } else {
            return fout(QStringLiteral("onbekende optie: %1").arg(optie));
        }
    }
    if (opdracht.pdf.isEmpty())
        return fout(QStringLiteral("print verwacht --pdf BESTAND"));
    // `--nr` and `--bevestig` select and confirm a return stored in the database, so they need
    // `--klant`.
    if (!metKlant && (schenkingOpdracht.nr != 0 || schenkingOpdracht.bevestig))
        return fout(QStringLiteral("--nr en --bevestig horen bij --klant (in de JSON-invoer: \"bevestig\")"));
    // The shared fields are copied only after parsing, so the gift order carries the same file,
    // date and inspections as the inheritance order.
    schenkingOpdracht.soort = opdracht.soort;
    schenkingOpdracht.pdf = opdracht.pdf;
    schenkingOpdracht.datum = opdracht.datum;
    schenkingOpdracht.inspecties = opdracht.inspecties;

    OpnameMeldingen meldingen;
    QString reden;
    int code = 0;
    // With `--klant` the return comes from the configured database and stdin is never read.
    if (metKlant) {
        code = schenking ? PrintSchenkbelastingKlant(klantcode, schenkingOpdracht, meldingen, reden)
                         : PrintErfbelastingKlant(klantcode, opdracht, meldingen, reden);
    } else {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return fout(QStringLiteral("standaardinvoer kan niet gelezen worden"));
        QJsonObject invoer;
        if (!JsonInvoer::leesObject(in.readAll(), invoer, reden))
            return fout(reden);
        code = schenking ? PrintSchenkbelasting(invoer, schenkingOpdracht, meldingen, reden)
                         : PrintErfbelasting(invoer, opdracht, meldingen, reden);
    }
    // Every message the checks and the print showed, in order, one per line.
    QString tekst;
    // Each message is prefixed with the name of its kind, and its text is folded onto one line.
    for (const auto &m : meldingen.meldingen())
        tekst += OpnameMeldingen::soortNaam(m.soort) + QStringLiteral(": ") + eenRegel(m.tekst) + u'\n';
    if (!reden.isEmpty())
        tekst += eenRegel(reden) + u'\n';
    if (!tekst.isEmpty())
        schrijf(stderr, tekst);
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    // A closed pipe is reported as a failed write, not by ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    // The scratch database of calc and print lives in memory, unless a server database is named
    // for it (to run the same work against the server back end); nothing stays behind there.
    if (const QString plaats = qEnvironmentVariable("QUIRA_REKENPLAATS"); !plaats.isEmpty()) {
        // Checked before any command runs, so a bad value stops calc, print and every other
        // command alike with exit 2.
        if (!Database::isServer(plaats))
            return fout(QStringLiteral("QUIRA_REKENPLAATS moet het adres van een serverdatabase zijn "
                                       "(postgresql://gebruiker@server/database)"));
        // Set before any command runs, so every later command uses this server as its scratch
        // database.
        Database::zetRekenplaats(plaats);
    }
    // Printing lays out text with the report fonts, which needs the GUI part of Qt, though
    // never a screen.
    if (argc > 1 && QByteArray(argv[1]) == "print") {
        // A platform the user has already chosen is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform wants a runtime folder only to complain that it has none.
        // A folder there that is not ours alone (another user's, or a link) is not used.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // The folder name carries the user id, so each user gets a separate one: user 1000
            // gets `quira-runtime-1000` under the temp folder. The variable is set only when
            // `PriveMap::maak` succeeds.
            const QString map = QDir::tempPath() + QStringLiteral("/quira-runtime-") + QString::number(getuid());
            if (PriveMap::maak(map))
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(map));
        }
        // Printing uses `QGuiApplication` instead of `QCoreApplication` for the fonts, and its
        // arguments are handed to `print` as QStrings.
        QGuiApplication app(argc, argv);
        return print(app.arguments());
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        // Without a command: the help, as a usage error.
        schrijf(stderr, hulp());
        return 2;
    }
    if (args[1] == "--help" || args[1] == "-h" || args[1] == "help")
        return schrijf(stdout, hulp()) ? 0 : uitvoerFout();
    // The date shown comes from the installed version of the program.
    if (args[1] == "--version")
        return schrijf(stdout, Versie::regel(QStringLiteral("quira"), DitProgramma::geinstalleerdeVersie().date()) + u'\n')
                   ? 0
                   : uitvoerFout();
    // The command writes into strings first. Errors go to stderr unchecked, and the stdout write
    // decides between the command's own code and 1.
    if (args[1] == "updates") {
        QString uit, fouten;
        QTextStream uitStroom(&uit), foutStroom(&fouten);
        const int code = UpdatesOpdracht::voerUit(args.mid(2), uitStroom, foutStroom);
        // QTextStream buffers, so without these flushes the strings could miss their last text.
        uitStroom.flush();
        foutStroom.flush();
        schrijf(stderr, fouten);
        return schrijf(stdout, uit) ? code : uitvoerFout();
    }
    // Unlike updates, the database command gets its own name at index 0, together with the results
    // check it can run.
    if (DatabaseOpdracht::kent(args[1])) {
        QString uit, fouten;
        QTextStream uitStroom(&uit), foutStroom(&fouten);
        const int code = DatabaseOpdracht::voerUit(args.mid(1), uitStroom, foutStroom, {ResultatenControle::controleer});
        uitStroom.flush();
        foutStroom.flush();
        schrijf(stderr, fouten);
        return schrijf(stdout, uit) ? code : uitvoerFout();
    }
    if (args[1] != "calc")
        return fout(QStringLiteral("onbekende opdracht: %1 (zie quira --help)").arg(args[1]));
    if (args.size() < 3)
        return fout(QStringLiteral("calc verwacht de naam van een berekening (zie quira --help)"));
    // A linear search over the table; with duplicate names the later entry would win.
    const Berekening *gekozen = nullptr;
    for (const auto &b : berekeningen)
        if (args[2] == QLatin1String(b.naam))
            gekozen = &b;
    if (!gekozen)
        return fout(QStringLiteral("onbekende berekening: %1").arg(args[2]));

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fout(QStringLiteral("standaardinvoer kan niet gelezen worden"));
    QJsonObject invoer;
    QString reden;
    if (!JsonInvoer::leesObject(in.readAll(), invoer, reden))
        return fout(reden);

    QJsonObject resultaat;
    // The chosen function either fills `resultaat` or sets `reden`, which gives exit 2.
    if (!gekozen->functie(invoer, resultaat, reden))
        return fout(reden);
    // The result is written as one JSON line on stdout, and a failed write gives exit 1.
    return schrijf(stdout, QString::fromUtf8(JsonRij::schrijf(resultaat)) + u'\n') ? 0 : uitvoerFout();
}
