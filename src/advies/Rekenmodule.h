#pragma once

#include "core/Rij.h"
#include "reports/RapportDocument.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Windows read the list too; they never get the database from here.
class QSqlDatabase;


// One calculator as the rest of the program knows it. Every calculator declares itself once, in
// its own folder under src/advies, by a function `Rekenmodule rekenmodule_<naam>()` that the
// build collects into the list below (quira_add_rekenmodule in its CMakeLists). The main window's
// panels, `quira calc advies`, `quira print advies`, the client deletion, the screenshots and the
// window test all read the list; nothing outside the calculator's folder names it.
struct Rekenmodule {
    // Where the launch panel sits on the main window and what a click does first.
    enum class Tab { Advies, Financieel };
    enum class Controle { Geen, GeboortedatumSofinummer, GeboortedatumGeslachtSofinummer };
    struct Paneel {
        Tab tab = Tab::Advies;
        int kolom = 0;
        int rij = 0;
        QString naam;                 // the control's name ("PanelGo…")
        QString tekst;                // its caption
        bool klantNodig = false;      // without clients: "… eerst een klant invoeren."
        Controle controle = Controle::Geen;
        bool naarOverzicht = false;   // the client list shows again afterwards, whatever happened
        QString eigenPagina;          // a page of its own on the main window, which the panel selects
        QString tipAlsBeschikbaar;    // the tooltip once the window exists
    };

    // What it keeps of a client: the tables removed with the client (in this order) and the
    // line of the deletion overview when the first table holds a row of the client. The overview
    // lists the calculators by `volgorde`; the deletion runs in the opposite order.
    struct Opslag {
        QStringList tabellen;
        QString overzichtRegel;
        int volgorde = 0;
    };

    // The year or period chooser of its window and the command line's default.
    enum class Keuze { Geen, Jaar, Periode };

    // What a letter or schedule needs besides the calculator's own input.
    struct AfdrukOpdracht {
        QString soort;      // the name after `quira print advies`
        QStringList opties; // further options of that soort (`--methode bank`), as given
        QDate datum;        // the print date; today when invalid
        Rij consulent, instellingen; // the office (signature block) and the settings; may be empty
    };
    // One letter or schedule: calculates `invoer` as `quira calc advies` does and lays out the
    // document from what that calculation gave. Answers 0 (document made), 1 (a letter text or
    // such is missing: `fout`) or 2 (input or option refused: `fout`); `meldingen` gets the
    // calculation's messages as "soort: tekst".
    struct Afdruk {
        QString soort;          // its name after `quira print advies`
        QString opties;         // usage text of the further options, "" when none
        std::function<int(const QJsonObject &invoer, const AfdrukOpdracht &opdracht, RapportDocument &doc,
                          QStringList &meldingen, QString &fout)>
            maak;
    };

    QString naam;       // the `quira calc advies` name
    QString titel;      // the window's caption
    QString helpPagina; // the page of the manual F1 opens
    Paneel paneel;
    std::optional<Opslag> opslag; // empty: keeps nothing
    Keuze keuze = Keuze::Geen;
    // `quira calc advies`: one JSON object in, one out; false with a one-line reason.
    std::function<bool(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)> bereken;
    QList<Afdruk> afdrukken;
    // An input that shows the calculator at work: the screenshots, the window test and the
    // example in the manual use it.
    QJsonObject voorbeeld;
    // Puts sample records of client `klantNr` in the store (screenshots); may be empty.
    std::function<void(QSqlDatabase db, qint64 klantNr)> vulVoorbeeld;
};

namespace Rekenmodules {

// Every declared calculator, in the order of their panels (tab, column, row).
const QList<Rekenmodule> &lijst();
// The calculator of this `quira calc advies` name; nullptr when there is none.
const Rekenmodule *zoek(const QString &naam);
// The calculator that prints `soort` and that letter or schedule; nullptr when none does.
const Rekenmodule *zoekAfdruk(const QString &soort, const Rekenmodule::Afdruk **afdruk = nullptr);

// The lines of the client-deletion overview ("Gegevens …"), in the order of `Opslag::volgorde`.
QStringList OverzichtRegels(QSqlDatabase db, qint64 klantNr);
// Removes everything every calculator keeps of the client, as one transaction (inside the
// caller's when there is one); a failure of the store throws DatabaseFout.
void DeleteAlles(QSqlDatabase db, qint64 klantNr);

} // namespace Rekenmodules
