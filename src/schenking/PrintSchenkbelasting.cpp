/*
 * Prints a gift return to PDF as one of three forms. The return comes either from a JSON input
 * stored into an in-memory database or from a client's stored return in the configured database.
 * Both paths point the gift module at the return, next to an advice module on the same database,
 * and hand both to drukAf, which runs the pre-print checks and writes the PDF. Exit status 0 means
 * a PDF was written; 2 marks input or a choice the caller must correct, and 1 marks the other
 * failures.
 */
#include "schenking/PrintSchenkbelasting.h"

#include "clients/TDataModuleAdvies.h"
#include "core/Datum.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"
#include "reports/Lettertypen.h"
#include "reports/RapportTekenaar.h"
#include "schenking/CalcSchenkbelasting.h"
#include "schenking/SchenkingAfdruk.h"
#include "schenking/TDataModuleSchenking.h"

#include <QDir>

namespace {

const QString Consulent = QStringLiteral("Consulent");
const QString Instellingen = QStringLiteral("Instellingen");

// Checks, then the chosen form to PDF, for the return the module is on.
int drukAf(TDataModuleSchenking &module, TDataModuleAdvies &advies, const SchenkingPrintOpdracht &o,
           OpnameMeldingen &meldingen, QString &fout)
{
    SchenkingAfdruk afdruk(module, advies, meldingen);
    afdruk.zetDatum(o.datum);
    if (!o.inspecties.isEmpty())
        afdruk.zetInspectieBestand(o.inspecties);
    // A refused check, like an empty report below, answers 1 without setting fout.
    if (!afdruk.ControleerVoorPrinten())
        return 1;
    // Any soort other than "biljet" or "toelichting" prints the assessment.
    const RapportDocument doc = o.soort == QStringLiteral("biljet")      ? afdruk.ppReportBiljet()
                                : o.soort == QStringLiteral("toelichting") ? afdruk.ppReportToelichting()
                                                                             : afdruk.ppReportAanslag();
    if (doc.paginas.isEmpty())
        return 1;
    return RapportTekenaar::schrijfPdf(doc, o.pdf, fout) ? 0 : 1;
}

// "1 (Smits, L., 12/05/2015), 2 (...)": the returns to choose from.
QString keuzes(const QList<Rij> &aangiften)
{
    QStringList uit;
    for (const Rij &a : aangiften)
        uit << QStringLiteral("%1 (%2, %3)")
                   .arg(a.geheel(QStringLiteral("Nr")))
                   .arg(a.tekst(QStringLiteral("VerkNaam")), Datum::toonDatum(a.datum(QStringLiteral("DatumSchenking"))));
    return uit.join(QStringLiteral(", "));
}

// The stored return to print for a client: the chosen one, or the only one. Answers the exit
// status of a refusal, 0 when `nr` is set.
int kiesAangifte(QSqlDatabase db, qint64 klantNr, const QString &klantcode, qint64 gekozen, qint64 &nr, QString &fout)
{
    const QList<Rij> aangiften = Opslag::lees(db, QStringLiteral("SchAlgemeen"), Opslag::Waar(QStringLiteral("KlantNr"), klantNr),
                                              {QStringLiteral("Nr")});
    // A client with no return at all gets status 1, not 2: no --nr could change that.
    if (aangiften.isEmpty()) {
        fout = QStringLiteral("Klant \"%1\" heeft geen aangifte schenkbelasting.").arg(klantcode);
        return 1;
    }
    // A gekozen of 0 means no --nr was given. With exactly one return, that return is taken; with
    // more, the caller gets the list and status 2.
    if (gekozen == 0) {
        if (aangiften.size() > 1) {
            fout = QStringLiteral("Klant \"%1\" heeft %2 aangiften schenkbelasting; kies er een met --nr: %3.")
                       .arg(klantcode)
                       .arg(aangiften.size())
                       .arg(keuzes(aangiften));
            return 2;
        }
        nr = aangiften.first().geheel(QStringLiteral("Nr"));
        return 0;
    }
    // The chosen number must be one of this client's returns; any other Nr, even an existing one,
    // ends in status 2.
    for (const Rij &a : aangiften)
        if (a.geheel(QStringLiteral("Nr")) == gekozen) {
            nr = gekozen;
            return 0;
        }
    fout = QStringLiteral("Klant \"%1\" heeft geen aangifte schenkbelasting met nummer %2; kies uit: %3.")
               .arg(klantcode)
               .arg(gekozen)
               .arg(keuzes(aangiften));
    return 2;
}

} // namespace

bool isSchenkingPrintSoort(const QString &soort)
{
    return soort == QStringLiteral("biljet") || soort == QStringLiteral("aanslag") || soort == QStringLiteral("toelichting");
}

int PrintSchenkbelasting(const QJsonObject &invoer, const SchenkingPrintOpdracht &o, OpnameMeldingen &meldingen,
                         QString &fout)
{
    SchenkbelastingInvoer gelezen;
    Rij consulent, instellingen;
    // Consulent and Instellingen are passed as extra allowed keys so the gift reader does not
    // refuse them; any reading failure is status 2.
    if (!LeesSchenkbelastingInvoer(invoer, gelezen, fout, {Consulent, Instellingen})
        || !JsonRij::leesRij(invoer, Consulent, consulent, fout) || !JsonRij::leesRij(invoer, Instellingen, instellingen, fout))
        return 2;
    if (!Lettertypen::laad(fout))
        return 1;
    // The meldingen belong to the caller, so the messages the checks give can be read after the
    // call.
    meldingen.zetStandaardAntwoord(gelezen.bevestig ? Meldingen::Antwoord::Ok : Meldingen::Antwoord::Cancel);
    int code = 0;
    const bool ok = Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            qint64 nr = 0;
            const qint64 klantNr = BewaarSchenkbelastingInvoer(db, gelezen, nr);
            // The Consulent and Instellingen rows are only stored when the input gave them fields.
            if (!consulent.velden().isEmpty())
                Database::voegToe(db, Consulent, consulent);
            if (!instellingen.velden().isEmpty())
                Database::voegToe(db, Instellingen, instellingen);
            HuidigeKlant huidig;
            huidig.zetKlantNr(klantNr);
            TDataModuleSchenking module(db, meldingen, huidig);
            module.zetHuidigeAangifte(nr);
            TDataModuleAdvies advies(db, huidig);
            // As the window: "-> Berekening" calculates, printing shows what it stored.
            code = module.CalculateBerekening() ? drukAf(module, advies, o, meldingen, fout) : 1;
            return true;
        },
        fout);
    // A failure reported by the in-memory database gives 1, whatever code held.
    return ok ? code : 1;
}

int PrintSchenkbelastingKlant(const QString &klantcode, const SchenkingPrintOpdracht &o, OpnameMeldingen &meldingen,
                              QString &fout)
{
    if (!Aliassen::bestaat(Aliassen::Huidig)) {
        fout = QStringLiteral("De database \"%1\" is niet ingesteld (start QuiraAdviesAlias).").arg(Aliassen::Huidig);
        return 1;
    }
    meldingen.zetStandaardAntwoord(o.bevestig ? Meldingen::Antwoord::Ok : Meldingen::Antwoord::Cancel);
    const QString verbinding = QStringLiteral("quira-print-schenking");
    QString reden;
    // The connection is closed on this failure too, so it is closed on every way out.
    if (!Database::open(verbinding, Aliassen::pad(Aliassen::Huidig), false, &reden)) {
        Database::sluit(verbinding);
        fout = reden;
        return 1;
    }
    int code = 1;
    {
        QSqlDatabase db = QSqlDatabase::database(verbinding);
        try {
            // The configured database must pass the schema check before any table is read.
            if (!Database::controleerSchema(db, &reden)) {
                fout = QStringLiteral("De database in \"%1\" is geen volledige database van Quira Advies 2015: %2")
                           .arg(QDir::toNativeSeparators(Aliassen::pad(Aliassen::Huidig)), reden);
            } else if (Lettertypen::laad(fout)) {
                const QList<Rij> klanten =
                    Opslag::lees(db, QStringLiteral("Klanten"), Opslag::Waar(QStringLiteral("Klantcode"), klantcode));
                // With several clients under the same code, only the first one read is used.
                if (klanten.isEmpty()) {
                    fout = QStringLiteral("Er is geen klant met klantcode \"%1\".").arg(klantcode);
                    code = 2;
                } else {
                    HuidigeKlant huidig;
                    huidig.zetKlantNr(klanten.first().geheel(QStringLiteral("Klantnr")));
                    TDataModuleSchenking module(db, meldingen, huidig);
                    TDataModuleAdvies advies(db, huidig);
                    qint64 nr = 0;
                    // The module is only pointed at a return when kiesAangifte found one;
                    // otherwise its status and fout are answered.
                    code = kiesAangifte(db, huidig.klantNr(), klantcode, o.nr, nr, fout);
                    if (code == 0) {
                        module.zetHuidigeAangifte(nr);
                        code = drukAf(module, advies, o, meldingen, fout);
                    }
                }
            }
        } catch (const DatabaseFout &e) {
            fout = e.tekst();
            code = 1;
        }
    }
    Database::sluit(verbinding);
    return code;
}
