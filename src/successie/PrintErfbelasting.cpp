/*
 * Prints one of four inheritance-tax forms to PDF. The input is either a JSON object, which is
 * first stored and calculated in an in-memory database, or an existing client in the configured
 * database. Both paths end in drukAf, which runs the print checks and draws the form chosen by the
 * order's `soort`. The code is 0 when the PDF was written, 1 for failures in the database, fonts,
 * calculation, checks or writing, and 2 for unreadable input or an unknown client code. Fonts are
 * loaded before any module is made.
 */
#include "successie/PrintErfbelasting.h"

#include "clients/TDataModuleAdvies.h"
#include "core/HuidigeKlant.h"
#include "core/Meldingen.h"
#include "db/Aliassen.h"
#include "db/Database.h"
#include "db/JsonRij.h"
#include "db/Opslag.h"
#include "reports/Lettertypen.h"
#include "reports/RapportTekenaar.h"
#include "successie/CalcErfbelasting.h"
#include "successie/SuccessieAfdruk.h"
#include "successie/TDataModuleSuccessie.h"

#include <QDir>

namespace {

const QString Consulent = QStringLiteral("Consulent");
const QString Instellingen = QStringLiteral("Instellingen");

// Checks, then the chosen form to PDF, for the client the modules are on.
int drukAf(TDataModuleSuccessie &module, TDataModuleAdvies &advies, const PrintOpdracht &o, OpnameMeldingen &meldingen,
           QString &fout)
{
    // The print date and the optional tax-office file are set before the checks run.
    SuccessieAfdruk afdruk(module, advies, meldingen);
    afdruk.zetDatum(o.datum);
    if (!o.inspecties.isEmpty())
        afdruk.zetInspectieBestand(o.inspecties);
    if (!afdruk.ControleerVoorPrinten())
        return 1;
    RapportDocument doc;
    if (o.soort == QStringLiteral("biljet")) {
        // The biljet reloads the client's rows to read AantalOndertekenaars, so that the signature
        // blocks are filled before the form is built.
        const SuccessieGegevens g = module.laad(advies.huidigeKlant().klantNr());
        afdruk.vulOndertekenaars(g.algemeen.geheel(QStringLiteral("AantalOndertekenaars")));
        doc = afdruk.ppReportBiljet();
    } else if (o.soort == QStringLiteral("specvvr")) {
        doc = afdruk.ppReportSpecVVR();
    } else if (o.soort == QStringLiteral("toelichting")) {
        doc = afdruk.ppReportToelichting();
        // An explanation with no pages counts as a failure.
        if (doc.paginas.isEmpty())
            return 1;
    } else {
        // Every kind other than the three above, "aanslagen" included, prints all assessment
        // letters into one document.
        doc.titel = QStringLiteral("Aanslag Erfbelasting");
        // Each letter's pages are appended in turn; returning true asks for the next letter, and
        // the bool argument is not used.
        afdruk.PrintAanslagen([&doc](const RapportDocument &brief, bool) {
            doc.paginas.append(brief.paginas);
            return true;
        });
        if (doc.paginas.isEmpty()) {
            fout = QStringLiteral("Er zijn geen aanslagen om af te drukken.");
            return 1;
        }
    }
    return RapportTekenaar::schrijfPdf(doc, o.pdf, fout) ? 0 : 1;
}

bool lettertypen(QString &fout) { return Lettertypen::laad(fout); }

} // namespace

// These are the four kinds drukAf tells apart; an unlisted kind would be printed as "aanslagen"
// there.
bool isPrintSoort(const QString &soort)
{
    return soort == QStringLiteral("biljet") || soort == QStringLiteral("aanslagen") || soort == QStringLiteral("specvvr")
        || soort == QStringLiteral("toelichting");
}

int PrintErfbelasting(const QJsonObject &invoer, const PrintOpdracht &o, OpnameMeldingen &meldingen, QString &fout)
{
    ErfbelastingInvoer gelezen;
    Rij consulent, instellingen;
    // Input that cannot be read, including the Consulent and Instellingen records, gives code 2.
    if (!LeesErfbelastingInvoer(invoer, gelezen, fout, {Consulent, Instellingen})
        || !JsonRij::leesRij(invoer, Consulent, consulent, fout) || !JsonRij::leesRij(invoer, Instellingen, instellingen, fout))
        return 2;
    if (!lettertypen(fout))
        return 1;
    int code = 0;
    const bool ok = Database::metGeheugenDatabase(
        [&](QSqlDatabase db) {
            const qint64 klantNr = BewaarErfbelastingInvoer(db, gelezen);
            // Records without fields are not inserted.
            if (!consulent.velden().isEmpty())
                Database::voegToe(db, Consulent, consulent);
            if (!instellingen.velden().isEmpty())
                Database::voegToe(db, Instellingen, instellingen);
            HuidigeKlant huidig;
            huidig.zetKlantNr(klantNr);
            TDataModuleSuccessie module(db, meldingen, huidig);
            TDataModuleAdvies advies(db, huidig);
            // As the window: the page "Aanslag" calculates, the print buttons print what it stored.
            if (!(module.CalculateSaldo() && module.CalculateBerekening() && module.CalculateAanslagen())) {
                code = 1;
                return true;
            }
            code = drukAf(module, advies, o, meldingen, fout);
            return true;
        },
        fout);
    return ok ? code : 1;
}

int PrintErfbelastingKlant(const QString &klantcode, const PrintOpdracht &o, OpnameMeldingen &meldingen, QString &fout)
{
    // Without the configured alias there is no database to open.
    if (!Aliassen::bestaat(Aliassen::Huidig)) {
        fout = QStringLiteral("De database \"%1\" is niet ingesteld (start QuiraAdviesAlias).").arg(Aliassen::Huidig);
        return 1;
    }
    const QString verbinding = QStringLiteral("quira-print");
    QString reden;
    // The connection is closed on a failed open as well.
    if (!Database::open(verbinding, Aliassen::pad(Aliassen::Huidig), false, &reden)) {
        Database::sluit(verbinding);
        fout = reden;
        return 1;
    }
    int code = 1;
    {
        // The handle lives only in this block, so it is out of scope when the connection is closed
        // below.
        QSqlDatabase db = QSqlDatabase::database(verbinding);
        try {
            if (!Database::controleerSchema(db, &reden)) {
                fout = QStringLiteral("De database in \"%1\" is geen volledige database van Quira Advies 2015: %2")
                           .arg(QDir::toNativeSeparators(Aliassen::pad(Aliassen::Huidig)), reden);
            } else if (!lettertypen(fout)) {
                code = 1;
            } else {
                const QList<Rij> klanten =
                    Opslag::lees(db, QStringLiteral("Klanten"), Opslag::Waar(QStringLiteral("Klantcode"), klantcode));
                if (klanten.isEmpty()) {
                    fout = QStringLiteral("Er is geen klant met klantcode \"%1\".").arg(klantcode);
                    code = 2;
                } else {
                    HuidigeKlant huidig;
                    // When several clients share the code, the first one read is used.
                    huidig.zetKlantNr(klanten.first().geheel(QStringLiteral("Klantnr")));
                    TDataModuleSuccessie module(db, meldingen, huidig);
                    TDataModuleAdvies advies(db, huidig);
                    // A client without an inheritance return gives code 1, not 2.
                    if (!module.ExistAangifte(huidig.klantNr())) {
                        fout = QStringLiteral("Klant \"%1\" heeft geen aangifte erfbelasting.").arg(klantcode);
                        code = 1;
                    } else {
                        code = drukAf(module, advies, o, meldingen, fout);
                    }
                }
            }
        } catch (const DatabaseFout &e) {
            // A DatabaseFout from any step above ends with code 1 and the error's text.
            fout = e.tekst();
            code = 1;
        }
    }
    // This is reached on every path after a successful open.
    Database::sluit(verbinding);
    return code;
}
