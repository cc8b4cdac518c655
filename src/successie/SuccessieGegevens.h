#pragma once

#include "core/Fout.h"
#include "core/Rij.h"
#include "fiscal/Toelichting.h"
#include "schema/Velden.h"

#include <QHash>
#include <QList>

// What the assessment steps did for each recipient, in their own words, recorded while they
// run when a calculation is asked to explain itself. Keyed by the recipient's Nr; the estate's
// own row (Groep 99) gets none.
struct ToelichtingErfbelasting {
    QHash<qint64, Toelichting> regels;
    // A legacy free of duty is taxed while the estate figures are computed, before the
    // acquisitions; its lines are told with the legacy.
    QHash<qint64, Toelichting> legaatVrijVanRecht;
};

// The explanation of one recipient's assessment, as a sheet shows it.
struct ToelichtingVerkrijger {
    qint64 nr = 0;
    QString naam;
    qint64 groep = 0;
    Toelichting regels;
};

// All rows of one client's inheritance return as the calculation engines see them. The data
// module loads them, an engine changes them in memory, and the module writes the changed
// tables back in one transaction: rows with rowid() 0 are inserted, rows that disappeared from
// a list are deleted, the others are updated.
struct SuccessieGegevens {
    Rij klant{Tabellen::Klanten};           // the client row (the deceased)
    Rij algemeen{Tabellen::SucAlgemeen};    // the return header
    QList<Rij> woning;         // SucWoning, at most one row
    QList<Rij> bezittingen;    // SucBezittingen
    QList<Rij> schulden;       // SucSchulden
    QList<Rij> begrafenis;     // SucBegrafenis
    QList<Rij> ondernemingen;  // SucOndernemingen
    QList<Rij> eerderHuwelijk; // SucEerderHuwelijk
    QList<Rij> huisgenoten;    // SucHuisgenoten
    QList<Rij> saldo;          // SucSaldo, four rows by Categorie once the balance ran
    QList<Rij> totaal;         // SucTotaal, at most one row
    QList<Rij> erfgenamen;     // SucErfgenamen in table order, the estate's own row (Groep 99) included
    QList<Rij> pensioen;       // SucPensioen; NrX is the recipient's Nr

    // When set, the engines record how they reached each recipient's results here.
    ToelichtingErfbelasting *toelichting = nullptr;
};

// The lists of rows a return consists of, each with its table, in the order they are stored:
// the one place that says which tables make up an inheritance return.
struct SuccessieLijst {
    Schema::TabelSleutel tabel;
    QList<Rij> SuccessieGegevens::*rijen;
    bool perKlant; // carries KlantNr (the pension rows hang under a recipient instead)
};
inline constexpr SuccessieLijst SuccessieLijsten[] = {
    {Tabellen::SucWoning, &SuccessieGegevens::woning, true},
    {Tabellen::SucBezittingen, &SuccessieGegevens::bezittingen, true},
    {Tabellen::SucSchulden, &SuccessieGegevens::schulden, true},
    {Tabellen::SucBegrafenis, &SuccessieGegevens::begrafenis, true},
    {Tabellen::SucOndernemingen, &SuccessieGegevens::ondernemingen, true},
    {Tabellen::SucEerderHuwelijk, &SuccessieGegevens::eerderHuwelijk, true},
    {Tabellen::SucHuisgenoten, &SuccessieGegevens::huisgenoten, true},
    {Tabellen::SucSaldo, &SuccessieGegevens::saldo, true},
    {Tabellen::SucTotaal, &SuccessieGegevens::totaal, true},
    {Tabellen::SucErfgenamen, &SuccessieGegevens::erfgenamen, true},
    {Tabellen::SucPensioen, &SuccessieGegevens::pensioen, false},
};
