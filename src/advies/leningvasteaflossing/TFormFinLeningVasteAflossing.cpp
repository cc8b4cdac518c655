/*
 * Quick-calculation window for a loan repaid in equal parts per term: five input fields on a
 * sheet, three result labels, an explanation button, a close button and a print button. Each
 * recalculation in the bereken override passes the raw field texts to BerekenLeningVasteAflossing
 * and keeps the whole result in m_uitkomst. It then writes into the labels only the parts that
 * result contains. The print button builds its schedule from that stored result, so it prints what
 * the last calculation produced. rekenvenster_LeningVasteAflossing registers the window by name,
 * maps outside field keys to the edits and labels by object name, and supplies the factory.
 */
#include "advies/leningvasteaflossing/RekenmoduleLeningVasteAflossing.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "core/Meldingen.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace Snelberekeningen;

// A named filter for the amount and percentage fields that delegates to KeyPressPosFloat; the two
// term counts use KeyPressPosNumber instead, so they take no decimals.
void positiefBedrag(QChar &c) { KeyPressPosFloat(c); }

const QString Kop = QStringLiteral("Berekening annuiteiten per week, maand, kwartaal en jaar\nop basis van de effectieve rente per jaar.");
// Shown through uitlegKnop; the example is the yearly rate divided by the terms per year, 12 / 12
// = 1.
const QString Uitleg = QStringLiteral("Bij meerdere termijnen per jaar wordt gerekend met\nhet jaarpercentage gedeeld door het aantal "
                                      "termijnen.\nBijvoorbeeld 12% per jaar is 1% per maand.");

// A loan repaid in equal parts per term: the repayment, the total interest and the net cost per
// term after the interest deduction; "Print" prints the schedule at once.
class TFormFinLeningVasteAflossing : public SnelVenster
{
public:
    TFormFinLeningVasteAflossing(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Berekening lening met vaste aflossing"), QStringLiteral("financieel.html"), parent)
    {
        setObjectName(QStringLiteral("FormFinLeningVasteAflossing"));
        zetKop(Kop);
        blad->rij(QStringLiteral("Bedrag van de lening"));
        // The object names given to the edits and labels are the keys
        // rekenvenster_LeningVasteAflossing maps to, so a rename here must be repeated in that
        // table.
        EditBedrag = blad->invoer(QStringLiteral("EditBedrag"), positiefBedrag);
        blad->rij(QStringLiteral("Effectieve rente op jaarbasis"));
        EditPercentage = blad->invoer(QStringLiteral("EditPercentage"), positiefBedrag, QStringLiteral("%"));
        blad->rij(QStringLiteral("Aantal termijnen per jaar"));
        EditTermijnenJaar = blad->invoer(QStringLiteral("EditTermijnenJaar"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Totaal aantal termijnen"));
        EditTermijnenTotaal = blad->invoer(QStringLiteral("EditTermijnenTotaal"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Gemiddeld percentage waartegen de rente afgetrokken mag worden"));
        EditBelastingPerc = blad->invoer(QStringLiteral("EditBelastingPerc"), positiefBedrag, QStringLiteral("%"));
        // Every input field on the sheet starts at "0", so the first calculation sees a number in
        // each of the five.
        for (QLineEdit *e : blad->invoerVelden())
            e->setText(QStringLiteral("0"));
        // An empty heading separates the input rows from the result rows.
        blad->kop(QString());
        blad->rij(QStringLiteral("Aflossing per termijn"));
        LabelAflossing = blad->uitkomst(QStringLiteral("LabelAflossing"));
        blad->rij(QStringLiteral("Totale rente gedurende gehele looptijd"));
        LabelRentetotaal = blad->uitkomst(QStringLiteral("LabelRentetotaal"));
        blad->rij(QStringLiteral("Netto last loopt van - tot"));
        LabelNettoLast = blad->uitkomst(QStringLiteral("LabelNettoLast"));
        uitlegKnop(Uitleg);
        sluitKnop();
        knop(QStringLiteral("PanelPrint"), QStringLiteral("Print"), [this] { PanelPrintClick(); });
    }

    QLineEdit *EditBedrag, *EditPercentage, *EditTermijnenJaar, *EditTermijnenTotaal, *EditBelastingPerc;
    QLabel *LabelAflossing, *LabelRentetotaal, *LabelNettoLast;

    void PanelPrintClick()
    {
        // The schedule is built from m_uitkomst, the result of the last bereken, not from the
        // field texts as they stand now.
        druk([this] { return schemaLeningVasteAflossing(m_uitkomst).maak(); });
    }

protected:
    void bereken() override
    {
        m_uitkomst = BerekenLeningVasteAflossing(EditBedrag->text(), EditPercentage->text(), EditTermijnenJaar->text(),
                                                 EditTermijnenTotaal->text(), EditBelastingPerc->text());
        // What the calculation did not reach keeps what it showed before.
        const LeningVasteAflossing &u = m_uitkomst;
        if (u.aflossing)
            LabelAflossing->setText(AflossingsSchema::bedrag(*u.aflossing));
        if (u.rentetotaal)
            LabelRentetotaal->setText(AflossingsSchema::bedrag(*u.rentetotaal));
        // With one term only the first part and the separator.
        if (u.nettoEerste)
            LabelNettoLast->setText(AflossingsSchema::bedrag(*u.nettoEerste) + QStringLiteral("  -  ")
                                    + (u.nettoLaatste ? AflossingsSchema::bedrag(*u.nettoLaatste) : QString()));
        // A fault is reported only when it is non-empty and differs from the last one seen.
        // Because m_gemeld is also overwritten by an empty fault, the sequence fault X, X gives
        // one report, but X, clean, X gives two.
        if (!u.fout.isEmpty() && u.fout != m_gemeld)
            meldingen().fout(u.fout);
        m_gemeld = u.fout;
    }

private:
    // The last calculation result, read both by the labels and by the print.
    LeningVasteAflossing m_uitkomst;
    QString m_gemeld; // the fault last reported, so leaving field after field does not repeat it
};

} // namespace

// Registers the window for outside use. Only the repayment and the total interest are listed as
// result fields; the net cost label has no key here.
Rekenvenster rekenvenster_LeningVasteAflossing()
{
    Rekenvenster v;
    v.naam = QStringLiteral("LeningVasteAflossing");
    v.invoerVelden = {{QStringLiteral("bedrag"), QStringLiteral("EditBedrag")}, {QStringLiteral("percentage"), QStringLiteral("EditPercentage")}, {QStringLiteral("termijnenJaar"), QStringLiteral("EditTermijnenJaar")}, {QStringLiteral("termijnenTotaal"), QStringLiteral("EditTermijnenTotaal")}, {QStringLiteral("belastingPerc"), QStringLiteral("EditBelastingPerc")}};
    v.uitkomstVelden = {{QStringLiteral("FinVasteAflosAflossing"), QStringLiteral("LabelAflossing")}, {QStringLiteral("FinVasteAflosRentetotaal"), QStringLiteral("LabelRentetotaal")}};
    // The factory ignores the data module, so this window is built without a store.
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormFinLeningVasteAflossing(m, ouder);
    };
    return v;
}
