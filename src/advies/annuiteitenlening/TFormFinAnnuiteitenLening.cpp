/*
 * Builds the quick-calculation window for an annuity loan. It has five input fields, each starting
 * at "0", and two identical result blocks: one for the objective method and one for the bank
 * method. Each recalculation passes the raw field texts to BerekenAnnuiteitenLening, keeps the
 * result in m_uitkomst and writes every value that came back into its label. A fault text is
 * reported only when it differs from the last one reported. Print asks which method to use and
 * builds the schedule from m_uitkomst. rekenvenster_AnnuiteitenLening registers the window and
 * maps external field names to the widgets' object names.
 */
#include "advies/annuiteitenlening/RekenmoduleAnnuiteitenLening.h"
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

// Key filter for the amount and percentage fields; the two term counts use KeyPressPosNumber,
// since they take whole numbers.
void positiefBedrag(QChar &c) { KeyPressPosFloat(c); }

const QString Kop = QStringLiteral("Berekening annuiteiten per week, maand, kwartaal en jaar\nop basis van de effectieve rente per jaar.");
// Text shown by the button that uitlegKnop adds at the end of the constructor.
const QString Uitleg = QStringLiteral("De Bank rekent bij meerdere termijnen per jaar met\nhet jaarpercentage gedeeld door het aantal "
                                      "termijnen.\nBijvoorbeeld 12% per jaar is 1% per maand.");
// PanelPrintClick maps Yes to the objective method and No to the bank method; any other answer
// prints nothing.
const QString VraagMethode =
    QStringLiteral("Wilt u de Objectieve methode printen ?\n\nYes = Objectieve methode\nNo   = Bankmethode");

// An annuity loan by the objective and by the bank method, with the net cost per term after the
// interest deduction, and its schedule printed by the method the user chooses.
class TFormFinAnnuiteitenLening : public SnelVenster
{
public:
    TFormFinAnnuiteitenLening(Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("Berekening annuiteiten lening"), QStringLiteral("financieel.html"), parent)
    {
        setObjectName(QStringLiteral("FormFinAnnuiteitenLening"));
        zetKop(Kop);
        blad->rij(QStringLiteral("Bedrag van de lening"));
        EditBedrag = blad->invoer(QStringLiteral("EditBedrag"), positiefBedrag);
        blad->rij(QStringLiteral("Effectieve rente op jaarbasis"));
        EditPercentage = blad->invoer(QStringLiteral("EditPercentage"), positiefBedrag, QStringLiteral("%"));
        blad->rij(QStringLiteral("Aantal termijnen per jaar"));
        EditTermijnenJaar = blad->invoer(QStringLiteral("EditTermijnenJaar"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Totaal aantal termijnen"));
        EditTermijnenTotaal = blad->invoer(QStringLiteral("EditTermijnenTotaal"), KeyPressPosNumber);
        blad->rij(QStringLiteral("Gemiddeld percentage waartegen de rente afgetrokken mag worden"));
        EditBelastingPerc = blad->invoer(QStringLiteral("EditBelastingPerc"), positiefBedrag, QStringLiteral("%"));
        // Runs before the result blocks are built, so it sets only the five input fields to "0".
        for (QLineEdit *e : blad->invoerVelden())
            e->setText(QStringLiteral("0"));
        // The loop builds both blocks from one template. The first pass fills the Obj members and
        // the second the Bank members. m gives the object-name prefix, for example
        // "LabelObjAnnuiteit" against "LabelBankAnnuiteit"; the registration at the bottom looks
        // labels up by those names.
        for (const bool obj : {true, false}) {
            const QString m = obj ? QStringLiteral("Obj") : QStringLiteral("Bank");
            blad->kop(obj ? QStringLiteral("Objectieve methode") : QStringLiteral("Bankmethode"));
            blad->rij(QStringLiteral("Annuiteit"));
            (obj ? LabelObjAnnuiteit : LabelBankAnnuiteit) = blad->uitkomst(QStringLiteral("Label%1Annuiteit").arg(m));
            blad->rij(QStringLiteral("Totale rente gedurende gehele looptijd"));
            (obj ? LabelObjRentetotaal : LabelBankRentetotaal) = blad->uitkomst(QStringLiteral("Label%1Rentetotaal").arg(m));
            blad->rij(QStringLiteral("Netto last loopt van - tot"));
            (obj ? LabelObjNettoLast : LabelBankNettoLast) = blad->uitkomst(QStringLiteral("Label%1NettoLast").arg(m));
        }
        uitlegKnop(Uitleg);
        sluitKnop();
        knop(QStringLiteral("PanelPrint"), QStringLiteral("Print"), [this] { PanelPrintClick(); });
    }

    QLineEdit *EditBedrag, *EditPercentage, *EditTermijnenJaar, *EditTermijnenTotaal, *EditBelastingPerc;
    QLabel *LabelObjAnnuiteit, *LabelObjRentetotaal, *LabelObjNettoLast;
    QLabel *LabelBankAnnuiteit, *LabelBankRentetotaal, *LabelBankNettoLast;

    // "Print": which method, then the schedule in the preview; Cancel prints nothing.
    void PanelPrintClick()
    {
        const auto antwoord = meldingen().bevestiging(VraagMethode, Meldingen::Knoppen::YesNoCancel);
        if (antwoord != Meldingen::Antwoord::Yes && antwoord != Meldingen::Antwoord::No)
            return;
        // The schedule comes from m_uitkomst, the result of the latest bereken, not from a new
        // reading of the fields. The captured answer turns into the objective flag (Yes → true).
        druk([this, antwoord] { return schemaAnnuiteitenLening(m_uitkomst, antwoord == Meldingen::Antwoord::Yes).maak(); });
    }

protected:
    void bereken() override
    {
        // The fields go in as unparsed text; parsing and checking happen inside
        // BerekenAnnuiteitenLening, which reports a problem through fout.
        m_uitkomst = BerekenAnnuiteitenLening(EditBedrag->text(), EditPercentage->text(), EditTermijnenJaar->text(),
                                              EditTermijnenTotaal->text(), EditBelastingPerc->text());
        // What the calculation did not reach keeps what it showed before.
        const auto toon = [](QLabel *l, const std::optional<long double> &v) {
            if (v)
                l->setText(AflossingsSchema::bedrag(*v));
        };
        // The "from - to" label changes only when both ends are present; with just one end, the
        // previous text stays.
        const auto netto = [](QLabel *l, const std::optional<long double> &eerste, const std::optional<long double> &laatste) {
            if (eerste && laatste)
                l->setText(AflossingsSchema::bedrag(*eerste) + QStringLiteral("  -  ") + AflossingsSchema::bedrag(*laatste));
        };
        const AnnuiteitenLening &u = m_uitkomst;
        toon(LabelObjAnnuiteit, u.objAnnuiteit);
        toon(LabelObjRentetotaal, u.objRentetotaal);
        netto(LabelObjNettoLast, u.objNettoEerste, u.objNettoLaatste);
        toon(LabelBankAnnuiteit, u.bankAnnuiteit);
        toon(LabelBankRentetotaal, u.bankRentetotaal);
        netto(LabelBankNettoLast, u.bankNettoEerste, u.bankNettoLaatste);
        // m_gemeld is overwritten after every calculation, including one with an empty fault. So
        // fault "X", then "X" again, reports once; "X", then no fault, then "X" reports twice.
        if (!u.fout.isEmpty() && u.fout != m_gemeld)
            meldingen().fout(u.fout);
        m_gemeld = u.fout;
    }

private:
    // The latest calculation result, kept so Print can use it without recalculating.
    AnnuiteitenLening m_uitkomst;
    QString m_gemeld; // the fault last reported, so leaving field after field does not repeat it
};

} // namespace

// Registers the window under "AnnuiteitenLening". The lists pair each external name with a widget
// object name, for example "bedrag" with EditBedrag.
Rekenvenster rekenvenster_AnnuiteitenLening()
{
    Rekenvenster v;
    v.naam = QStringLiteral("AnnuiteitenLening");
    v.invoerVelden = {{QStringLiteral("bedrag"), QStringLiteral("EditBedrag")}, {QStringLiteral("percentage"), QStringLiteral("EditPercentage")}, {QStringLiteral("termijnenJaar"), QStringLiteral("EditTermijnenJaar")}, {QStringLiteral("termijnenTotaal"), QStringLiteral("EditTermijnenTotaal")}, {QStringLiteral("belastingPerc"), QStringLiteral("EditBelastingPerc")}};
    // Only the annuity and total-interest labels of each method are exposed; the net-cost labels
    // are not in this list.
    v.uitkomstVelden = {{QStringLiteral("FinAnnuiteitObjAnnuiteit"), QStringLiteral("LabelObjAnnuiteit")}, {QStringLiteral("FinAnnuiteitObjRentetotaal"), QStringLiteral("LabelObjRentetotaal")}, {QStringLiteral("FinAnnuiteitBankAnnuiteit"), QStringLiteral("LabelBankAnnuiteit")}, {QStringLiteral("FinAnnuiteitBankRentetotaal"), QStringLiteral("LabelBankRentetotaal")}};
    // The data-module argument is ignored; this window needs only the message service.
    v.maak = [](TDataModuleAdvies &, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormFinAnnuiteitenLening(m, ouder);
    };
    return v;
}
