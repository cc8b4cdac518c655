/*
 * Runs the update check from the command line. Options are applied over the settings the check
 * already holds, then Init fetches the list and UpdateBeschikbaar judges it. The verdict goes to
 * uit and failures go to fout.
 */
#include "update/UpdatesOpdracht.h"

#include "update/DitProgramma.h"
#include "update/TUpdateCheck.h"

#include <QTextStream>
#include <QUrl>

namespace UpdatesOpdracht {

namespace {

QString regels(QString tekst)
{
    // Windows breaks from messages and notes become plain "\n" for the console.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return tekst.trimmed();
}

} // namespace

QString hulp()
{
    return QStringLiteral("  updates [--http URL] [--ftp URL] [--forceer]\n"
                          "                controleert of er een update van Quira Advies 2015 is; --http en --ftp\n"
                          "                wijzen een andere lijst aan, --forceer haalt de lijst opnieuw op ook als\n"
                          "                die vandaag al is opgehaald of het ophalen kort geleden mislukte\n");
}

int voerUit(const QStringList &args, QTextStream &uit, QTextStream &fout)
{
    TUpdateCheck check(DitProgramma::Produkt, DitProgramma::geinstalleerdeVersie(), DitProgramma::Module,
                       DitProgramma::Belastingjaar);
    // Starts from the check's own settings; options replace only the two addresses.
    UpdateInstellingen inst = check.instellingen();
    bool forceer = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--forceer") {
            forceer = true;
        } else if ((a == u"--http" || a == u"--ftp") && i + 1 < args.size()) {
            const QString adres = args[++i];
            // The scheme must match the option: http or https for --http, ftp for --ftp. A host is
            // required as well.
            const QUrl u(adres, QUrl::StrictMode);
            const bool http = a == u"--http";
            const bool goed = u.isValid() && !u.host().isEmpty()
                              && (http ? (u.scheme() == u"http" || u.scheme() == u"https") : u.scheme() == u"ftp");
            if (!goed) {
                fout << QStringLiteral("geen geldig %1-adres: %2\n").arg(http ? u"http" : u"ftp", adres);
                return 2;
            }
            (http ? inst.httpAdres : inst.ftpAdres) = adres;
        } else {
            fout << QStringLiteral("onbekend argument voor updates: %1 (zie quira --help)\n").arg(a);
            return 2;
        }
    }
    // Must come before Init, or the fetch would still use the stored addresses.
    check.zetInstellingen(inst);

    QString resultaat;
    // forceer is passed on so Init fetches again despite an earlier fetch or failure.
    if (!check.Init(forceer, resultaat)) {
        fout << "Controleren op updates is niet gelukt.\n" << regels(resultaat) << "\n";
        return 1;
    }
    bool verplicht = false;
    QString info, status;
    // The callback answers false on every call, whatever it is given.
    const bool gevonden = check.UpdateBeschikbaar(verplicht, info, status, [](const QString &, bool) { return false; });
    if (!gevonden) {
        uit << "Geen update beschikbaar.\n";
        return 0;
    }
    uit << (verplicht ? "Verplichte update beschikbaar.\n" : "Update beschikbaar (niet verplicht).\n");
    if (!check.getoond())
        uit << "De gebruiker heeft gekozen deze melding niet meer te zien.\n";
    uit << "\n" << regels(info) << "\n";
    return 0;
}

} // namespace UpdatesOpdracht
