/*
 * Builds the window of the incorporate-or-not comparison: inputs for year, age, profit, deductions
 * and the director's wage, and two columns of results for the sole trader and the company. Each
 * calculation copies the inputs into RecBVJaNee, runs BerekenBVJaNee and writes the thirteen
 * results into their labels. Printing builds the letter from that same record. The data module
 * serves only the letter's details, so the window stores nothing.
 */
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "adviesvenster/SnelVenster.h"
#include "advies/AdviesAfdruk.h"
#include "advies/AdviesEngines.h"
#include "advies/AdviesTabellen.h"
#include "advies/bvjanee/ppReportBVJaNee.h"
#include "calculators/Snelberekeningen.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Fout.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Incorporate or not: the taxes of a sole trader beside those of a company and its director-
// shareholder, for one year and one profit. Nothing is stored; the window keeps what was typed
// for the rest of the run, and every opening starts again on 2014.
class TFormAdvBVjanee : public SnelVenster
{
public:
    TFormAdvBVjanee(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : SnelVenster(meldingen, QStringLiteral("BV - ja of nee ?"), QStringLiteral("bvjanee.html"), parent), m_dm(dm)
    {
        setObjectName(QStringLiteral("FormAdvBVjanee"));
        blad->rij(QStringLiteral("Belastingjaar"));
        ComboBoxJaar = new QComboBox;
        ComboBoxJaar->setObjectName(QStringLiteral("ComboBoxJaar"));
        blad->plaats(ComboBoxJaar);
        blad->rij(QStringLiteral("65 jaar of ouder"));
        CheckBox65Plus = vinkje(QStringLiteral("CheckBox65Plus"));
        blad->plaats(CheckBox65Plus);
        blad->rij(QStringLiteral("Winst"));
        EditWinst = blad->invoer(QStringLiteral("EditWinst"), KeyPressPosNumber, {}, 2);
        EditWinst->setText(QStringLiteral("0"));

        // Two columns: the sole trader (IB) on the left, the company (VpB) on the right.
        const int kop = blad->rij();
        // The row just taken for the headings is kept in kop, where the dividing line starts.
        QLabel *ib = blad->tekst(QStringLiteral("IB"), 1);
        QLabel *vpb = blad->tekst(QStringLiteral("VpB"), 3);
        QFont vet = ib->font();
        vet.setBold(true);
        ib->setFont(vet);
        vpb->setFont(vet);
        // Result labels are placed by column: 2 for the IB amounts, 4 for the VpB amounts.
        auto uitkomst = [&](const QString &naam, int kolom) { return blad->uitkomst(naam, {}, kolom); };

        blad->rij(QStringLiteral("Zelfstandigenaftrek"));
        CheckBoxZelfstAftrek = vinkje(QStringLiteral("CheckBoxZelfstAftrek"));
        blad->plaats(CheckBoxZelfstAftrek, 1);
        LabelZelfstAftrek = uitkomst(QStringLiteral("LabelZelfstAftrek"), 2);
        blad->tekst(QStringLiteral("Loon DGA"), 3);
        EditLoonDGA = blad->invoer(QStringLiteral("EditLoonDGA"), KeyPressPosNumber, {}, 4);
        EditLoonDGA->setText(QStringLiteral("0"));

        blad->rij(QStringLiteral("Startersaftrek"));
        CheckBoxStartAftrek = vinkje(QStringLiteral("CheckBoxStartAftrek"));
        blad->plaats(CheckBoxStartAftrek, 1);
        LabelStartAftrek = uitkomst(QStringLiteral("LabelStartAftrek"), 2);
        blad->tekst(QStringLiteral("IB/Pvv  box 1"), 3);
        LabelVBIBBox1 = uitkomst(QStringLiteral("LabelVBIBBox1"), 4);

        blad->rij(QStringLiteral("Subtotaal"));
        LabelIBSubtotaal = uitkomst(QStringLiteral("LabelIBSubtotaal"), 2);
        blad->tekst(QStringLiteral("Belastbare winst"), 3);
        LabelVBBelWinst = uitkomst(QStringLiteral("LabelVBBelWinst"), 4);

        blad->rij(QStringLiteral("MKB-winstvrijstelling"));
        CheckBoxMKBWinstvr = vinkje(QStringLiteral("CheckBoxMKBWinstvr"));
        blad->plaats(CheckBoxMKBWinstvr, 1);
        LabelMKBWinstvr = uitkomst(QStringLiteral("LabelMKBWinstvr"), 2);
        blad->tekst(QStringLiteral("VpB"), 3);
        LabelVB = uitkomst(QStringLiteral("LabelVB"), 4);

        blad->rij(QStringLiteral("Belastbare winst"));
        LabelIBBelWinst = uitkomst(QStringLiteral("LabelIBBelWinst"), 2);
        blad->tekst(QStringLiteral("Belastbare winst - VpB"), 3);
        LabelVBSubtotaal = uitkomst(QStringLiteral("LabelVBSubtotaal"), 4);

        blad->rij(QStringLiteral("IB/Pvv  box 1"));
        LabelIBPvv = uitkomst(QStringLiteral("LabelIBPvv"), 2);
        blad->tekst(QStringLiteral("IB/Pvv  box 2"), 3);
        LabelVBIBBox2 = uitkomst(QStringLiteral("LabelVBIBBox2"), 4);

        const int laatste = blad->rij(QStringLiteral("Saldo*"));
        LabelIBSaldo = uitkomst(QStringLiteral("LabelIBSaldo"), 2);
        blad->tekst(QStringLiteral("Saldo*"), 3);
        LabelVBSaldo = uitkomst(QStringLiteral("LabelVBSaldo"), 4);
        LabelIBSaldo->setFont(vet);
        LabelVBSaldo->setFont(vet);

        // The line between the columns, in the gap after the left column's amounts.
        auto *lijn = new QFrame;
        lijn->setObjectName(QStringLiteral("LijnKolommen"));
        lijn->setFrameShape(QFrame::VLine);
        // Spans from the heading row kop to the saldo row laatste, so the line runs beside every
        // row of the two columns.
        blad->raster()->addWidget(lijn, kop, 4, laatste - kop + 1, 1, Qt::AlignHCenter);
        blad->raster()->setColumnMinimumWidth(4, 24);

        blad->regelTekst(QStringLiteral("* Saldo is het totaal van de verschuldigde belasting(en)"));

        PanelPrint = knop(QStringLiteral("PanelPrint"), QStringLiteral("Print"), [this] { PanelPrintClick(); });
        PanelSluiten = sluitKnop();

        // A new year or any click on a checkbox starts a new calculation at once.
        connect(ComboBoxJaar, &QComboBox::currentIndexChanged, this, [this] { herbereken(); });
        for (QCheckBox *c : {CheckBox65Plus, CheckBoxZelfstAftrek, CheckBoxStartAftrek, CheckBoxMKBWinstvr})
            connect(c, &QCheckBox::clicked, this, [this] { herbereken(); });

        // Tab runs through the amounts and checkboxes first, then Sluiten, and only then through
        // year, age and Print.
        const QList<QWidget *> volgorde{EditWinst,           EditLoonDGA,  CheckBoxZelfstAftrek, CheckBoxStartAftrek,
                                        CheckBoxMKBWinstvr,  PanelSluiten, ComboBoxJaar,         CheckBox65Plus,
                                        PanelPrint};
        for (int i = 0; i + 1 < volgorde.size(); ++i)
            setTabOrder(volgorde[i], volgorde[i + 1]);
    }

    QComboBox *ComboBoxJaar;
    QCheckBox *CheckBox65Plus, *CheckBoxZelfstAftrek, *CheckBoxStartAftrek, *CheckBoxMKBWinstvr;
    QLineEdit *EditWinst, *EditLoonDGA;
    QLabel *LabelZelfstAftrek, *LabelStartAftrek, *LabelIBSubtotaal, *LabelMKBWinstvr, *LabelIBBelWinst, *LabelIBPvv,
        *LabelIBSaldo, *LabelVBIBBox1, *LabelVBBelWinst, *LabelVB, *LabelVBSubtotaal, *LabelVBIBBox2, *LabelVBSaldo;
    PanelKnop *PanelPrint, *PanelSluiten;
    // What the window shows, and what "Print" prints.
    AdviesEngines::TBVJaNee RecBVJaNee;

protected:
    void showEvent(QShowEvent *e) override
    {
        // Every opening offers the years again and starts on the second to last, 2014.
        {
            // The signals are blocked so that clearing and refilling the list does not fire
            // currentIndexChanged and recalculate on a half-built list. Once the block ends, no
            // signal is sent for the index set here.
            const QSignalBlocker stil(ComboBoxJaar);
            ComboBoxJaar->clear();
            for (const int jaar : AdviesTabellen::VennootschapsbelastingJaren())
                ComboBoxJaar->addItem(QString::number(jaar));
            ComboBoxJaar->setCurrentIndex(ComboBoxJaar->count() - 2);
        }
        SnelVenster::showEvent(e);
        // Focus goes to the profit field after the base class has shown the window.
        EditWinst->setFocus(Qt::OtherFocusReason);
    }

    void bereken() override
    {
        AdviesEngines::TBVJaNee &r = RecBVJaNee;
        // The record is reset first, so no result of an earlier run survives a step that stops
        // early.
        r = {};
        r.jaar = Snelberekeningen::leesGeheel(ComboBoxJaar->currentText());
        r.winst = Snelberekeningen::leesBedrag(EditWinst->text());
        r.is65plus = CheckBox65Plus->isChecked();
        r.ibiszelfstaftr = CheckBoxZelfstAftrek->isChecked();
        r.ibisstartaftr = CheckBoxStartAftrek->isChecked();
        r.ibismkbwinstvr = CheckBoxMKBWinstvr->isChecked();
        r.vbloondga = Snelberekeningen::leesBedrag(EditLoonDGA->text());
        // The labels show what was computed even when a step stops with an arithmetic fault.
        struct Toon {
            TFormAdvBVjanee *v;
            ~Toon() { v->toon(); }
        } toon{this};
        AdviesEngines::BerekenBVJaNee(r);
    }

private:
    // Returns a bare, named checkbox; the caller sets its place.
    QCheckBox *vinkje(const QString &naam)
    {
        auto *c = new QCheckBox;
        c->setObjectName(naam);
        return c;
    }

    void toon()
    {
        const AdviesEngines::TBVJaNee &r = RecBVJaNee;
        // Thirteen pairs, one per result; a label left out here would keep its last text.
        const std::pair<QLabel *, Currency> labels[] = {
            {LabelZelfstAftrek, r.ibzelfstaftrek}, {LabelStartAftrek, r.ibstartaftrek}, {LabelIBSubtotaal, r.ibsubtotaal},
            {LabelMKBWinstvr, r.ibmkbwinstvr},     {LabelIBBelWinst, r.ibbelwinst},     {LabelIBPvv, r.ibpvv},
            {LabelIBSaldo, r.ibsaldo},             {LabelVBIBBox1, r.vbibpvvbox1},      {LabelVBBelWinst, r.vbbelwinst},
            {LabelVB, r.vb},                       {LabelVBSubtotaal, r.vbsubtotaal},   {LabelVBIBBox2, r.vbibpvvbox2},
            {LabelVBSaldo, r.vbsaldo}};
        for (const auto &[label, bedrag] : labels)
            label->setText(Opmaak::bedrag(bedrag));
    }

    void PanelPrintClick()
    {
        // Prints RecBVJaNee as last calculated, not the fields as they read now.
        druk([this] {
            RapportDocument doc;
            QString fout;
            // Client number 0 with the data module means no client is tied to this letter.
            const AdviesAfdruk afdruk(m_dm, 0);
            if (!ppReportBVJaNee::maak(afdruk.brief(), RecBVJaNee, doc, fout))
                throw Fout(fout);
            return doc;
        });
    }

    // Only this reference is kept, so the data module must outlive the window.
    TDataModuleAdvies &m_dm;
};

} // namespace

// Registers the window under the module name BVJaNee.
Rekenvenster rekenvenster_BVJaNee()
{
    Rekenvenster v;
    v.naam = QStringLiteral("BVJaNee");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormAdvBVjanee(dm, m, ouder); };
    return v;
}
