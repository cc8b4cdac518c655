/*
 * Builds the "Auto van de zaak" advice window: a sheet bound through a FormBinder to the
 * AdvAutoZaak table. The sheet is laid out in value columns: typed input, an operator note, gross
 * and net. It has a general block and sections for Zakelijk, Lease, Koop and Privé. Helper lambdas
 * create each bound input or result and record the inputs in build order for tabbing. The year
 * chooser runs from 2007 to 2015; kiesJaar stores the chosen year and rewrites the rate notes from
 * AdviesTabellen. reken runs CalcAdvAutoZaak and keeps its fault number, and a positive number
 * sends the cursor to the business-kilometre field. The "..." button opens the percentage chooser
 * for the chosen year.
 */
#include "advies/autovdzaak/TFormAdvAutovdZaakBijtelling.h"

#include "advies/AdviesTabellen.h"
#include "adviesvenster/AdviesVenster.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Meldingen.h"
#include "core/Opmaak.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelDruk.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

namespace A = Veld::AdvAutoZaak;

// The chooser index maps back to a year as EersteJaar + index, so index 0 is 2007 and index 8 is
// 2015.
constexpr int EersteJaar = 2007;
constexpr int LaatsteJaar = 2015;

// The value columns of the sheet: what is typed, a note of the operation, gross and net.
constexpr int KolomInvoer = 1;
constexpr int KolomNoot = 2;
constexpr int KolomBruto = 3;
constexpr int KolomNetto = 4;

// Key filter for decimal inputs; whole-number inputs use KeyPressPosNumber.
void positiefGetal(QChar &c) { KeyPressPosFloat(c); }

const QString Uitleg = QStringLiteral(
    "Zakelijk\nHet is mogelijk onderscheid te maken tussen Lease en Koop\nU mag in de boekhouding de btw in aftrek "
    "brengen, die te maken heeft met\nde aankoop en het gebruik van de auto. In feite trekt u alle btw af,\nterwijl u "
    "ook een gedeelte privé rijdt. De btw over het privé-gebruik\nwordt gecompenseerd door een correctiepost over\nde "
    "Bijtelling (t/m 30-06-2011) of de Catalogprijs (vanaf 01-07-2011).\nDeze correctie is een aftrekbare kostenpost.\n"
    "Als u i.v.m. privé-gebruik geen bijtelling heeft, dan heeft u uiteraard\nook geen correctie op de btw i.v.m. "
    "privé-gebruik.\n\nPrivé\nVoor de situatie waarbij de auto tot het privé vermogen behoort, nemen we\nde "
    "autokosten per jaar onder Zakelijk Koop, of als die (nog) niet ingevuld is\nde leaseprijs per jaar onder "
    "Zakelijk Lease, en tellen daar de btw bij op.\nIn dit bedrag zitten alle niet-brandstofkosten, zoals "
    "verzekering,\nhouderschapsbelasting, onderhoud en afschrijving.\n\nAangezien dit een slechts een indicatie is, "
    "kunt u geen overzicht printen.\nDit is om te voorkomen dat klanten er rechten aan zouden ontlenen.");

// The yearly net cost of a car in three situations: a leased company car, a bought company car,
// and a private car for which the business pays a tax-free allowance per kilometre. One record
// per client and year; the figures are an indication, so there is nothing to print.
class TFormAdvAutovdZaakJaNee : public AdviesVenster
{
public:
    TFormAdvAutovdZaakJaNee(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : AdviesVenster(dm, meldingen, QStringLiteral("Auto van de zaak - ja of nee ?"),
                        QStringLiteral("autovandezaak.html"), parent)
    {
        setObjectName(QStringLiteral("FormAdvAutovdZaakJaNee"));
        auto *hoofd = new QVBoxLayout(this);
        hoofd->setContentsMargins(16, 14, 16, 14);
        hoofd->setSpacing(10);
        auto *intro = new QLabel(QStringLiteral(
            "Hieronder kunt u berekenen of het voordeliger is een auto op naam van de zaak te zetten of om de auto "
            "prive te houden. De berekende autokosten zijn slechts een indicatie. "));
        intro->setObjectName(QStringLiteral("LabelIntro"));
        intro->setWordWrap(true);
        hoofd->addWidget(intro);
        blad = new Rekenblad(this);
        hoofd->addWidget(blad);
        // Every field below is bound to table AdvAutoZaak. The lambda hands the binder the record
        // view held in gegevens().
        FormBinder &b = binder(Tabellen::AdvAutoZaak, [this]() -> AdviesWeergave & { return gegevens().AdvAutoZaak; });

        // Creates a bound input, places it in the given column and, if a unit is given, adds that
        // unit on the same row. It also appends the input to m_volgorde, which sets the tab order
        // later.
        auto invoerVeld = [&](const Schema::VeldSleutel &veld, ToetsFilter::Functie filter, int kolom = KolomInvoer,
                              const QString &eenheid = {}) {
            QLineEdit *e = invoer(blad, b, veld, QRect(), filter);
            blad->plaats(e, kolom);
            if (!eenheid.isEmpty())
                blad->raster()->addWidget(new QLabel(eenheid), blad->raster()->rowCount() - 1, 2 * kolom);
            m_volgorde << e;
            return e;
        };
        // Results are not added to m_volgorde, so tabbing skips them.
        auto uitkomstVeld = [&](const Schema::VeldSleutel &veld, int kolom) {
            QLabel *l = uitkomst(blad, b, veld, QRect());
            blad->plaats(l, kolom);
            return l;
        };
        // Creates an empty right-aligned note in KolomNoot; kiesJaar fills in its text for the
        // chosen year.
        auto noot = [&](const QString &naam) {
            QLabel *l = blad->tekst({}, KolomNoot);
            l->setObjectName(naam);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return l;
        };
        // Only the "Zakelijk" heading passes true; the other sections get a plain heading row. The
        // Bruto and Netto titles copy the heading's font.
        auto kop = [&](const QString &tekst, bool kolommen) {
            QLabel *k = blad->kop(tekst);
            if (kolommen) {
                // The section's heading shares its row with the column titles.
                blad->raster()->removeWidget(k);
                blad->raster()->addWidget(k, blad->raster()->rowCount() - 1, 0);
                for (const auto &[kolom, titel] : {std::pair{KolomBruto, "Bruto"}, std::pair{KolomNetto, "Netto"}}) {
                    QLabel *t = blad->tekst(QString::fromLatin1(titel), kolom);
                    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    t->setFont(k->font());
                }
            }
        };

        blad->rij(QStringLiteral("Betreft aangiftejaar"));
        blad->plaats(ComboBoxJaar);

        blad->rij(QStringLiteral("Cataloguswaarde, incl. accessoires (incl. btw)"));
        DBEditCatalogusWaarde = invoerVeld(A::CatalogusWaarde, KeyPressPosNumber);
        // Aside on the catalogue-value row.
        blad->tekst(QStringLiteral("(of Dagwaarde indien auto > 15 jaar)"), KolomNoot, 3);
        blad->rij(QStringLiteral("Brandstofverbruik, gemiddeld aantal km op 1 liter"));
        invoerVeld(A::BrandstofVerbruik, positiefGetal);
        blad->rij(QStringLiteral("Brandstofprijs, gemiddeld, per liter (incl. btw)"));
        invoerVeld(A::BrandstofPrijs, positiefGetal);
        blad->rij(QStringLiteral("Totaal aantal km, per jaar"));
        invoerVeld(A::KilometersTotaal, KeyPressPosNumber);
        blad->rij(QStringLiteral("Gemiddelde belastingdruk over de 'top' van het inkomen"));
        invoerVeld(A::GemiddeldeBelastingdruk, positiefGetal, KolomInvoer, QStringLiteral("%"));

        kop(QStringLiteral("Zakelijk"), true);
        blad->rij(QStringLiteral("Brandstofkosten, per jaar (ex. btw)"));
        uitkomstVeld(A::ZakBrandstofJaar, KolomBruto);
        uitkomstVeld(A::ZakBrandstofJaarNetto, KolomNetto);
        blad->rij(QStringLiteral("Autokostenfictie"));
        // Kept so the "..." chooser can write the picked percentage into it.
        DBEditZakBijtellingPerc = invoerVeld(A::ZakBijtellingPerc, positiefGetal, KolomInvoer, QStringLiteral("%"));
        PanelBijtelling = new PanelKnop(QStringLiteral("..."));
        PanelBijtelling->setObjectName(QStringLiteral("PanelBijtelling"));
        // NoFocus and absent from m_volgorde, so tabbing goes from the percentage field straight
        // to the next input.
        PanelBijtelling->setFocusPolicy(Qt::NoFocus);
        PanelBijtelling->setMinimumHeight(DBEditZakBijtellingPerc->sizeHint().height());
        blad->plaats(PanelBijtelling, KolomNoot);
        connect(PanelBijtelling, &PanelKnop::geklikt, this, [this] { PanelBijtellingClick(); });
        uitkomstVeld(A::ZakBijtellingFictieBruto, KolomBruto);
        blad->rij(QStringLiteral("Omzetbelasting privé-gebruik"));
        // The base for VAT on private use sits in the input column; LabelBtwPrive shows the rate
        // after it, and gross and net follow.
        uitkomstVeld(A::ZakBasisOBPriveGebruik, KolomInvoer);
        LabelBtwPrive = noot(QStringLiteral("LabelBtwPrive"));
        uitkomstVeld(A::ZakOBPriveGebruik, KolomBruto);
        uitkomstVeld(A::ZakOBPriveGebruikNetto, KolomNetto);

        kop(QStringLiteral("Lease"), false);
        blad->rij(QStringLiteral("Leaseprijs, per maand (ex. btw)"));
        invoerVeld(A::ZakLeasePrijsMaand, KeyPressPosNumber);
        // A fixed note: the monthly price × 12 gives the yearly figure in the gross column.
        blad->tekst(QStringLiteral("x 12 ="), KolomNoot)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        uitkomstVeld(A::ZakLeasePrijsJaar, KolomBruto);
        uitkomstVeld(A::ZakLeasePrijsJaarNetto, KolomNetto);
        blad->rij(QStringLiteral("Werkelijke kosten, per jaar (ex. btw) (inc. Brandstofkst.)"));
        uitkomstVeld(A::ZakWerkelijkeKostenBruto, KolomBruto);
        blad->rij(QStringLiteral("Bijtelling i.v.m. privé-gebruik"));
        uitkomstVeld(A::ZakBijtellingBedrag, KolomBruto);
        uitkomstVeld(A::ZakBijtellingBedragNetto, KolomNetto);
        blad->rij(QStringLiteral("Totaal autokosten Lease (inc. OB privé-gebruik)"));
        totaal(uitkomstVeld(A::ZakAutoKostenNetto, KolomNetto));

        kop(QStringLiteral("Koop"), false);
        blad->rij(QStringLiteral("Autokosten, per jaar (ex. btw)"));
        // The yearly costs for Koop are typed directly into the gross column, not into the input
        // column.
        invoerVeld(A::ZakKoopKostenJaarBruto, KeyPressPosNumber, KolomBruto);
        uitkomstVeld(A::ZakKoopKostenJaarNetto, KolomNetto);
        blad->rij(QStringLiteral("Werkelijke kosten, per jaar (ex. btw) (inc. Brandstofkst.)"));
        uitkomstVeld(A::ZakKoopWerkelijkeKosten, KolomBruto);
        blad->rij(QStringLiteral("Bijtelling i.v.m. privé-gebruik"));
        uitkomstVeld(A::ZakKoopBijtelBedragBruto, KolomBruto);
        uitkomstVeld(A::ZakKoopBijtelBedragNetto, KolomNetto);
        blad->rij(QStringLiteral("Totaal autokosten Koop (inc. OB privé-gebruik)"));
        totaal(uitkomstVeld(A::ZakKoopAutoKostenNetto, KolomNetto));

        kop(QStringLiteral("Privé"), false);
        // A row with no caption, holding the column headings for 0% and the high VAT rate.
        blad->rij();
        blad->tekst(QStringLiteral("Belast met 0% btw"), KolomInvoer)->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        LabelBtwHoog = blad->tekst({}, KolomNoot);
        LabelBtwHoog->setObjectName(QStringLiteral("LabelBtwHoog"));
        LabelBtwHoog->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        blad->rij(QStringLiteral("Autokosten, per jaar (incl. btw)"));
        // Two inputs share this row: costs without VAT under "0%" and costs with VAT under
        // LabelBtwHoog. Both are added to the tab order in this sequence.
        invoerVeld(A::PrivKostenGeenBTW, KeyPressPosNumber);
        invoerVeld(A::PrivKosten, KeyPressPosNumber, KolomNoot);
        LabelBtwErbij = new QLabel;
        LabelBtwErbij->setObjectName(QStringLiteral("LabelBtwErbij"));
        // Goes into raster column 2 * KolomNoot, next to the second input, in the same way unit
        // labels are placed.
        blad->raster()->addWidget(LabelBtwErbij, blad->raster()->rowCount() - 1, 2 * KolomNoot);
        uitkomstVeld(A::PrivKostenNetto, KolomNetto);
        blad->rij(QStringLiteral("Brandstofkosten, per jaar (incl. btw)"));
        uitkomstVeld(A::PrivBrandstofNetto, KolomNetto);
        blad->rij(QStringLiteral("Zakelijke km, per jaar"));
        // Kept so the cursor can return here after a kilometre fault.
        DBEditKilometersZakelijk = invoerVeld(A::KilometersZakelijk, KeyPressPosNumber);
        LabelKmVergoeding = noot(QStringLiteral("LabelKmVergoeding"));
        uitkomstVeld(A::PrivKilometerVergBruto, KolomBruto);
        uitkomstVeld(A::PrivKilometerVergNetto, KolomNetto);
        blad->rij(QStringLiteral("Totaal autokosten Privé"));
        totaal(uitkomstVeld(A::PrivAutoKostenNetto, KolomNetto));

        hoofd->addStretch(1);
        auto *knoppen = new QHBoxLayout;
        // "<- Klanten" closes the window.
        PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
        PanelUitleg = knop(this, QStringLiteral("PanelUitleg"), QStringLiteral("Uitleg"), QRect(),
                           [this] { this->meldingen().informatie(Uitleg); });
        for (PanelKnop *k : {PanelKlanten, PanelUitleg}) {
            k->setFocusPolicy(Qt::StrongFocus);
            // Both buttons are sized from the wider caption, "<- Klanten", so they come out equal.
            k->setMinimumSize(k->fontMetrics().horizontalAdvance(QStringLiteral("<- Klanten")) + 60,
                              k->fontMetrics().height() + 16);
        }
        knoppen->addWidget(PanelKlanten);
        knoppen->addStretch(1);
        knoppen->addWidget(PanelUitleg);
        hoofd->addLayout(knoppen);
        hoofd->setSizeConstraint(QLayout::SetMinimumSize);

        // The year comes last: the figures are what is typed most.
        QList<QWidget *> volgorde = m_volgorde;
        volgorde << PanelKlanten << PanelUitleg << ComboBoxJaar;
        // Chains each widget to the next: the inputs in build order, then Klanten, then Uitleg,
        // then the year chooser.
        for (int i = 0; i + 1 < volgorde.size(); ++i)
            setTabOrder(volgorde[i], volgorde[i + 1]);

        // One chooser is built here and reused; each "..." click refills it with zetJaar.
        FormBijtelling = new TFormAdvAutovdZaakBijtelling(this);
        QStringList jaren;
        for (int j = EersteJaar; j <= LaatsteJaar; ++j)
            jaren << QString::number(j);
        // Passes the last index, 8, which stands for 2015.
        zetKeuzes(jaren, int(jaren.size()) - 1);
    }

    Rekenblad *blad;
    QLineEdit *DBEditCatalogusWaarde, *DBEditZakBijtellingPerc, *DBEditKilometersZakelijk;
    QLabel *LabelBtwPrive, *LabelBtwHoog, *LabelBtwErbij, *LabelKmVergoeding;
    PanelKnop *PanelBijtelling, *PanelKlanten, *PanelUitleg;
    TFormAdvAutovdZaakBijtelling *FormBijtelling;
    // Shows the chooser; replaced by tests.
    std::function<int(QDialog *)> toonModaal = [](QDialog *d) { return d->exec(); };

    // "...": the categories of the year with the current percentage; the one chosen is stored
    // and calculated with.
    void PanelBijtellingClick()
    {
        panelDruk()->PressPanel(PanelBijtelling);
        // Stops without showing the chooser when the window has no open record or bewaar() returns
        // false.
        if (!isOpen() || !bewaar())
            return;
        AdviesWeergave &w = gegevens().AdvAutoZaak;
        // With no rows, huidig is a default Currency; zetJaar then preselects the first row unless
        // a category equals that value.
        const Currency huidig = w.rijen().isEmpty() ? Currency() : w.rijen().first().bedrag(A::ZakBijtellingPerc);
        // AdvAutoZaakJaar is the year that kiesJaar stored, so the chooser lists that year's
        // categories.
        FormBijtelling->zetJaar(gegevens().AdvAutoZaakJaar, huidig);
        // Cancel, or any result other than Accepted, leaves the field unchanged.
        if (toonModaal(FormBijtelling) != QDialog::Accepted)
            return;
        // Writes the grid text (for example "25") into the field and then recalculates with it.
        DBEditZakBijtellingPerc->setText(FormBijtelling->SelectedPercentage);
        herbereken();
        DBEditZakBijtellingPerc->setFocus(Qt::OtherFocusReason);
        // Comes after the setFocus above, so a fault from the recalculation still moves the cursor
        // to the business kilometres.
        naFout();
    }

protected:
    void kiesJaar(int index) override
    {
        const int jaar = EersteJaar + index;
        gegevens().AdvAutoZaakJaar = jaar;
        // The high VAT rate of the year is used twice below: in the Privé column heading and in
        // the "+ …% =" note.
        const QString btw = Opmaak::percentage(AdviesTabellen::BtwPercentage(jaar, true));
        // The private-use VAT rate goes through raw() * 100 and is shown with two decimals as "x
        // …% =".
        LabelBtwPrive->setText(QStringLiteral("x ") + Opmaak::decimaal(Currency::fromRaw(AdviesTabellen::BtwPrivePercentage(jaar).raw() * 100), 2)
                               + QStringLiteral("% ="));
        LabelBtwHoog->setText(QStringLiteral("Belast met ") + btw + QStringLiteral("% btw"));
        LabelBtwErbij->setText(QStringLiteral("+ ") + btw + QStringLiteral("% ="));
        // The year's allowance per kilometre, shown as "x € … =" with two decimals.
        LabelKmVergoeding->setText(QStringLiteral("x € ") + Opmaak::decimaal(AdviesTabellen::KmVergoeding(jaar), 2)
                                   + QStringLiteral(" ="));
    }
    void openTabellen() override { gegevens().OpenTablesAdvAutoZaak(); }
    void postTabellen() override { gegevens().PostTablesAdvAutoZaak(); }
    void sluitTabellen() override { gegevens().CloseTablesAdvAutoZaak(); }
    void reken() override
    {
        AdviesModule::MetFout uit;
        // Calculates for the current client and the stored year; only the fault number is kept,
        // because the results reach the screen through the bound fields.
        AdviesModule::CalcAdvAutoZaak(dm(), klant(), gegevens().AdvAutoZaakJaar, meldingen(), uit);
        m_fout = uit.fout;
    }
    void toonUitkomst() override
    {
        // After the kilometre error the cursor goes back to the business kilometres, once the
        // focus has finished moving to where the user was going.
        if (m_fout > 0 && isVisible())
            QTimer::singleShot(0, this, [this] { naFout(); });
    }
    QWidget *eersteVeld() const override
    {
        // Sends the cursor to the business kilometres once after a fault. Clearing m_fout means
        // the next call returns the catalogue value again.
        if (m_fout > 0) {
            m_fout = 0;
            return DBEditKilometersZakelijk;
        }
        return DBEditCatalogusWaarde;
    }

private:
    void naFout()
    {
        // Acts at most once per fault; setting m_fout to 0 stops a later naFout or eersteVeld from
        // moving the focus again.
        if (m_fout <= 0)
            return;
        m_fout = 0;
        DBEditKilometersZakelijk->setFocus(Qt::OtherFocusReason);
    }
    // Bolds the label of each section total.
    static void totaal(QLabel *l)
    {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // The inputs in the order they were built; the constructor appends the buttons and the year
    // chooser to set the tab order.
    QList<QWidget *> m_volgorde;
    // The fault number from the last reken; above 0 means a fault. It is mutable so the const
    // eersteVeld can clear it.
    mutable int m_fout = 0;
};

} // namespace

// Registers the window under "AutoVdZaak" with no field mappings; unlike the annuity window, maak
// passes the data module on.
Rekenvenster rekenvenster_AutoVdZaak()
{
    Rekenvenster v;
    v.naam = QStringLiteral("AutoVdZaak");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormAdvAutovdZaakJaNee(dm, m, ouder);
    };
    return v;
}
