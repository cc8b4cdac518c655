#pragma once

#include "core/Currency.h"
#include "core/Rij.h"
#include "reports/Rapport.h"

// The figures of an advice letter: one row per figure with the window's caption on the left and
// the value right-aligned in one column, amounts after a "€", so that a letter reads like the
// window it was printed from. Each row is a band of its own that stays whole on its page.
namespace AdviesBrief {

// A whole number as the letters print it: empty when the field is empty.
inline QString geheelOfLeeg(const Rij &r, const Schema::GeheelVeld &veld)
{
    return r.isLeeg(veld) ? QString() : QString::number(r.geheel(veld));
}

class Regels
{
public:
    static constexpr qreal Euro = 112;     // the "€" of an amount
    static constexpr qreal Tot = 142;      // right edge of every value
    static constexpr qreal Toelichting = 146; // a note after the value (an age used, a rate)
    static constexpr qreal TekstWaarde = 56;  // where a value that is text starts

    explicit Regels(Rapport &r) : m_r(r) {}

    // A caption and an amount in whole euros.
    void bedrag(const QString &label, Currency waarde, const QString &toelichting = {}, bool vet = false);
    // A caption and a number or short text, right-aligned where the amounts end.
    void waarde(const QString &label, const QString &waarde, const QString &toelichting = {}, bool vet = false);
    // A caption and a longer text beside it, broken over lines where needed.
    void tekst(const QString &label, const QString &waarde);
    // A remark over the whole width, in italics (why a figure could not be calculated).
    void melding(const QString &tekst);
    // A heading kept with the row after it.
    void kop(const QString &titel);
    void wit(qreal mm);

private:
    void rij(const QString &label, const QString &euro, const QString &waarde, const QString &toelichting, bool vet);
    Rapport &m_r;
};

} // namespace AdviesBrief
