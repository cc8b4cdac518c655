#pragma once

#include "reports/Band.h"
#include "reports/Rapport.h"
#include "reports/TmyCheckBox.h"

#include <QList>
#include <QString>

// Building blocks of a printed form, in the house style of every return: headings, label and
// value rows, amounts after a "€" in one right-aligned column, Ja/Nee questions with two answer
// boxes, and tables with a heading row. Each block is one band (or a heading band that stays
// with the band after it), so a row is never split by a page end. Positions in millimetres
// from the left margin.
class Formulier
{
public:
    // The column plan of a form; the defaults suit a portrait A4 page with 6.35 mm margins.
    struct Kolommen {
        qreal waarde = 72;     // where a value starts beside its label
        qreal euro = 158;      // the "€" of an amount
        qreal bedragTot = 186; // right edge of an amount
        qreal teken = 188;     // a "+" or "-" after an amount
        qreal antwoord = 126;  // the first answer box of a question
    };

    explicit Formulier(Rapport &rapport) : Formulier(rapport, Kolommen{}) {}
    Formulier(Rapport &rapport, const Kolommen &kolommen);

    static const Letter Gewoon;
    static const Letter Vet;
    static const Letter Klein;
    static const Letter Kop;
    static const Letter KleinVet; // table headings

    // A section heading with a rule under it; never left alone at the foot of a page.
    void kop(const QString &titel);
    // A smaller heading inside a section, also kept with what follows.
    void subkop(const QString &titel);
    // A paragraph over the whole width.
    void alinea(const QString &tekst, const Letter &letter = Gewoon);
    // Label and text value; both wrap within their column.
    void veld(const QString &label, const QString &waarde);
    // Label and amount ("€", whole euros with thousands separators), optionally with a sign.
    void bedrag(const QString &label, Currency waarde, const QString &teken = {}, const Letter &letter = Gewoon);
    // The same with a note between label and amount, at the value column ("1 / 2 deel van ...").
    void bedragMet(const QString &label, const QString &toelichting, Currency waarde, const QString &teken = {},
                   const Letter &letter = Gewoon);
    // A question with the boxes "Nee" and "Ja": exactly one is ticked.
    void jaNee(const QString &vraag, bool ja, const QString &neeTekst = QStringLiteral("Nee"),
               const QString &jaTekst = QStringLiteral("Ja"));
    // One box with its text (e.g. a yes/no field printed as a single box).
    void vak(const QString &tekst, bool aangevinkt, qreal x = 0);
    // Several boxes with their texts on one row, each at its own x; an entry without a box is a
    // plain text in the row.
    struct Vak {
        qreal x;
        QString tekst;
        bool aangevinkt = false;
        bool metVak = true;
    };
    void vakken(const QList<Vak> &vakken);
    // Empty room.
    void wit(qreal mm = 2);
    // A rule over the amount column (before a total).
    void somLijn();

    // A table: heading texts at the given column starts; `rechts` marks right-aligned (amount)
    // columns, whose text ends at the next column start (or the page width). Rows follow with
    // tabelRij; the heading never stays alone at a page foot.
    void tabelKop(const QList<qreal> &kolommen, const QStringList &koppen, const QList<bool> &rechts = {});
    void tabelRij(const QStringList &cellen);

    // A block that belongs to one subject (one recipient, say): its heading is printed again at
    // the top of every page the block continues on, until eindeGroep.
    void groepKop(const QString &titel);
    void eindeGroep() { m_groepKop = -1; }

    // Direct access for blocks of their own.
    void voegToe(Band band);
    qreal breedte() const { return m_breedte; }
    const Kolommen &kolommen() const { return m_k; }

    // An amount as the forms print it: whole euros, thousands separated ("1.234", "-500").
    static QString euro(Currency c);

private:
    qreal kolomEinde(int i) const;

    Rapport &m_rapport;
    Kolommen m_k;
    qreal m_breedte;
    QList<qreal> m_tabelKolommen;
    QList<bool> m_tabelRechts;
    int m_tabelKop = -1; // the heading band of the table being filled
    int m_groepKop = -1; // the heading band of the group being printed
};
