/*
 * Builds the borrowing-rule window: a sheet of labelled rows whose input and result fields are
 * bound, through a FormBinder, to the view held by BijleenregelingGegevens. Choosing a year sets
 * it in that data object and in three labels. Opening, posting, closing, calculating and printing
 * are all handed on to the data object. Results reach the screen only through the bound result
 * labels; toonUitkomst is left empty.
 */
#include "advies/bijleenregeling/Bijleenregeling.h"
#include "adviesvenster/AdviesVenster.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "schema/Velden.h"
#include "widgets/InvoerFilters.h"
#include "widgets/PanelKnop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

namespace B = Veld::Bijleenregeling;

// Room for an amount of eleven digits with its separators.
constexpr int MinBreedte = 130;

// The borrowing rule for one year: the figures of the home sold and the home bought give the
// own-home reserve at the end of the year and the debt in box 1 and box 3.
class TFormBijleenregeling : public AdviesVenster
{
public:
    TFormBijleenregeling(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : AdviesVenster(dm, meldingen, QStringLiteral("Bijleenregeling"), QStringLiteral("bijleenregeling.html"), parent),
          m_gegevens(dm)
    {
        setObjectName(QStringLiteral("FormBijleenregeling"));
        auto *hoofd = new QVBoxLayout(this);
        hoofd->setContentsMargins(16, 14, 16, 14);
        hoofd->setSpacing(10);
        blad = new Rekenblad(this);
        hoofd->addWidget(blad);
        // The lambda returns the view of the current data, which vergeet replaces with a new one.
        FormBinder &b = binder(Tabellen::Bijleenregeling, [this]() -> AdviesWeergave & { return m_gegevens.weergave(); });

        blad->rij(QStringLiteral("Betreft aangiftejaar"));
        blad->plaats(ComboBoxJaar);
        QList<QWidget *> volgorde;
        // Adds one labelled amount row, keeps its field for the tab chain and returns it. Percent
        // fields pass KeyPressPosFloat instead of the whole-number filter.
        auto veld = [&](const QString &titel, const Schema::BedragVeld &v, ToetsFilter::Functie filter = KeyPressPosNumber) {
            blad->rij(titel);
            QLineEdit *e = invoer(blad, b, v, QRect(), filter);
            e->setMinimumWidth(MinBreedte);
            blad->plaats(e);
            volgorde << e;
            return e;
        };
        veld(QStringLiteral("Openstaande eigenwoningreserve(s) uit het verleden   "), B::EWRVerleden);
        veld(QStringLiteral("Verkoopprijs van de verkochte woning     "), B::OpbrengstEWOud);
        veld(QStringLiteral("Verkoopkosten van de verkochte woning     "), B::VerkoopkostenEWOud);
        veld(QStringLiteral("Eigenwoningschuld van de verkochte woning     "), B::EWSchuldOud);
        veld(QStringLiteral("Uw aandeel in de eigendom van de verkochte woning in %     "), B::AandeelEWOud, KeyPressPosFloat);
        veld(QStringLiteral("Aankoopprijs van de nieuwe woning     "), B::AankoopprijsEWNieuw);
        veld(QStringLiteral("Aankoopkosten van de nieuwe woning     "), B::AankoopkostenEWNieuw);
        veld(QStringLiteral("Kosten onderh., verb. en/of afkoop erfpacht van de nieuwe woning     "), B::KostenVerbEWNieuw);
        veld(QStringLiteral("Schulden i.v.m. onderh., verb. en/of afkoop erfpacht van de nieuwe woning     "),
             B::SchuldVerbEWNieuw);
        // These two rows get their label text from kiesJaar, which names the chosen year. The
        // order of the calls sets their place on the sheet.
        LabelAflossing = rijMetJaar(b, B::AflosEWSchuldNieuw, volgorde);
        LabelSchuldNieuw = rijMetJaar(b, B::EWSchuldNieuw, volgorde);
        veld(QStringLiteral("Uw aandeel in de eigendom van de nieuwe woning in %     "), B::AandeelEWNieuw, KeyPressPosFloat);

        QFont vet = font();
        vet.setBold(true);
        LabelReserve = new QLabel;
        LabelReserve->setObjectName(QStringLiteral("LabelReserve"));
        // The reserve label is placed bare in column 0; like the two above, its text waits for
        // kiesJaar.
        blad->raster()->addWidget(LabelReserve, blad->rij(), 0);
        uitkomstVeld(b, B::EWReserveEindjaar)->setFont(vet);
        blad->rij(QStringLiteral("Box 1 schuld   "));
        uitkomstVeld(b, B::Box1Schuld)->setFont(vet);
        blad->rij(QStringLiteral("Box 3 schuld"));
        uitkomstVeld(b, B::Box3Schuld)->setFont(vet);

        hoofd->addStretch(1);
        auto *knoppen = new QHBoxLayout;
        PanelKlanten = knop(this, QStringLiteral("PanelKlanten"), QStringLiteral("<- Klanten"), QRect(), [this] { close(); });
        PanelPrint = knop(this, QStringLiteral("PanelPrint"), QStringLiteral("Print"), QRect(), [this] { print(); });
        for (PanelKnop *k : {PanelKlanten, PanelPrint}) {
            k->setFocusPolicy(Qt::StrongFocus);
            k->setMinimumSize(130, 31);
        }
        knoppen->addWidget(PanelKlanten);
        knoppen->addStretch(1);
        knoppen->addWidget(PanelPrint);
        hoofd->addLayout(knoppen);
        hoofd->setSizeConstraint(QLayout::SetMinimumSize);

        // The year comes last: the figures are what is typed most.
        volgorde << PanelKlanten << PanelPrint << ComboBoxJaar;
        // Chains each widget to the next: the figures, then the two buttons, then the year.
        // m_eerste is the first figure field.
        for (int i = 0; i + 1 < volgorde.size(); ++i)
            setTabOrder(volgorde[i], volgorde[i + 1]);
        m_eerste = volgorde.first();

        QStringList jaren;
        for (int j = 2001; j <= 2015; ++j)
            jaren << QString::number(j);
        // Years run from 2001 to 2015, fifteen entries, so size - 2 picks index 13, which is 2014.
        // kiesJaar turns an index back into a year with 2001 + index, so this list must start at
        // 2001 and have no gaps.
        zetKeuzes(jaren, int(jaren.size()) - 2);
    }

    Rekenblad *blad;
    QLabel *LabelAflossing, *LabelSchuldNieuw, *LabelReserve;
    PanelKnop *PanelKlanten, *PanelPrint;

protected:
    void kiesJaar(int index) override
    {
        const int jaar = 2001 + index;
        m_gegevens.jaar = jaar;
        const QString j = QString::number(jaar);
        LabelAflossing->setText(QStringLiteral("Aflossing op de eigenwoningschuld van de nieuwe woning in ") + j);
        LabelSchuldNieuw->setText(QStringLiteral("Eigenwoningschuld van de nieuwe woning op 31 december ") + j);
        LabelReserve->setText(QStringLiteral("Eigenwoningreserve op 31 december ") + j);
    }
    void openTabellen() override
    {
        // Only a window that is not yet open drops its data first; an open window reopens the view
        // it already has.
        if (!isOpen())
            m_gegevens.vergeet();
        m_gegevens.open(klant().klantNr);
    }
    void postTabellen() override { m_gegevens.post(); }
    void sluitTabellen() override { m_gegevens.sluit(); }
    void reken() override
    {
        // The success flag is ignored; a stopped calculation shows only through meldingen.
        m_gegevens.reken(klant(), meldingen());
    }
    void toonUitkomst() override {}
    QWidget *eersteVeld() const override { return m_eerste; }

private:
    // Like veld, but the label starts empty and is returned so kiesJaar can put the year in it.
    QLabel *rijMetJaar(FormBinder &b, const Schema::BedragVeld &v, QList<QWidget *> &volgorde)
    {
        auto *l = new QLabel;
        l->setObjectName(QStringLiteral("Label") + QString::fromUtf8(v.naam));
        blad->raster()->addWidget(l, blad->rij(), 0);
        QLineEdit *e = invoer(blad, b, v, QRect(), KeyPressPosNumber);
        e->setMinimumWidth(MinBreedte);
        blad->plaats(e);
        volgorde << e;
        return l;
    }
    QLabel *uitkomstVeld(FormBinder &b, const Schema::BedragVeld &v)
    {
        QLabel *l = uitkomst(blad, b, v, QRect());
        blad->plaats(l);
        return l;
    }
    // The letter is made from the client's stored record of the chosen year, not from the fields
    // as they read on screen.
    void print()
    {
        druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
            return m_gegevens.druk(afdruk, klant().klantNr, doc, fout);
        });
    }

    BijleenregelingGegevens m_gegevens;
    QWidget *m_eerste = nullptr;
};

} // namespace

// Registers the window under its name; maak creates it with the given parent.
Rekenvenster rekenvenster_Bijleenregeling()
{
    Rekenvenster v;
    v.naam = QStringLiteral("Bijleenregeling");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormBijleenregeling(dm, m, ouder);
    };
    return v;
}
