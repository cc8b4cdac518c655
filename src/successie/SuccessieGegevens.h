#pragma once

#include "core/Rij.h"

#include <QList>
#include <stdexcept>

// All rows of one client's inheritance return as the calculation engines see them. The data
// module loads them, an engine changes them in memory, and the module writes the changed
// tables back in one transaction: rows with rowid() 0 are inserted, rows that disappeared from
// a list are deleted, the others are updated.
struct SuccessieGegevens {
    Rij klant;                 // the client row (the deceased)
    Rij algemeen;              // SucAlgemeen, the return header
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
};

// A fault inside a calculation step (not a refused check): the step stores nothing and its
// text is shown to the user as an error.
class BerekeningsFout : public std::runtime_error
{
public:
    explicit BerekeningsFout(const QString &tekst) : std::runtime_error(tekst.toStdString()) {}
    QString tekst() const { return QString::fromStdString(what()); }
};
