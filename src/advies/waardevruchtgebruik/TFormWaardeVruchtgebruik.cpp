/*
 * Provides the box 3 valuation window for the usufruct and bare ownership of a house, built on the
 * shared body with the WaardeVruchtgebruik table's keys. After the code it adds the house value
 * input and the yearly enjoyment value with its percentage note. After the term it adds the bold
 * values of usufruct and total bare ownership, the number of bare owners and the value per owner.
 * The year lives in gegevens().WaardeVruchtgebruikJaar, which the valuation and the letter read;
 * rekenvenster_WaardeVruchtgebruik registers its factory.
 */
#include "advies/AdviesAfdruk.h"
#include "advies/waardepu/PUWaardeVenster.h"
#include "advies/waardevruchtgebruik/ppReportWaardeVruchtgebruik.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "clients/TDataModuleAdvies.h"
#include "schema/Velden.h"

#include <QLabel>
#include <QLineEdit>

namespace {

namespace W = Veld::WaardeVruchtgebruik;

// The values of the usufruct and the bare ownership of a house for box 3, per client and year.
class TFormWaardeVruchtgebruik : public PUWaardeVenster
{
public:
    TFormWaardeVruchtgebruik(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : PUWaardeVenster(dm, meldingen, QStringLiteral("Waarde bloot eigendom / vruchtgebruik"),
                          QStringLiteral("vruchtgebruik.html"), Tabellen::WaardeVruchtgebruik,
                          {W::Code, W::LeeftijdOudste, W::LeeftijdJongste, W::LeeftijdIngangPU, W::Looptijd},
                          [this]() -> AdviesWeergave & { return gegevens().WaardeVruchtgebruik; }, parent)
    {
        setObjectName(QStringLiteral("FormWaardeVruchtgebruik"));
        bouw(
            QStringLiteral("Code"),
            [this](FormBinder &b) {
                blad->rij(QStringLiteral("Waarde van de woning"));
                DBEditWaardeWoning = veld(b, W::WaardeWoning);
                blad->rij(QStringLiteral("Waarde jaarlijks genotsrecht"));
                // The yearly enjoyment is a calculated, read-only value; only the house value is
                // typed here.
                DBTextJaarlijkseUitkering = waarde(b, W::JaarlijkseUitkering);
                // The percentage note starts empty in column 2 and is filled by toonUitkomst.
                LabelPercentage = blad->tekst(QString(), 2);
                LabelPercentage->setObjectName(QStringLiteral("LabelPercentage"));
            },
            [this](FormBinder &b) {
                // One bold font, taken from the window, is shared by the three result labels.
                QFont vet = font();
                vet.setBold(true);
                blad->rij(QStringLiteral("Waarde vruchtgebruik"));
                waarde(b, W::WaardeVruchtgebruik)->setFont(vet);
                blad->rij(QStringLiteral("Waarde bloot eigendom totaal"));
                waarde(b, W::WaardeBlootEigendom)->setFont(vet);
                blad->rij(QStringLiteral("Aantal bloot eigenaren"));
                // The number of owners is typed below the total and above the per-owner value, and
                // takes at most three characters.
                DBEditAantalBlootEigenaren = veld(b, W::AantalBlootEigenaren);
                DBEditAantalBlootEigenaren->setMaxLength(3);
                blad->rij(QStringLiteral("Waarde bloot eigendom p.p."));
                waarde(b, W::WaardeBlootEigendomPP)->setFont(vet);
            });
    }

    QLineEdit *DBEditWaardeWoning, *DBEditAantalBlootEigenaren;
    QLabel *DBTextJaarlijkseUitkering, *LabelPercentage;

protected:
    void zetJaar(int jaar) override { gegevens().WaardeVruchtgebruikJaar = jaar; }
    int jaar() override { return gegevens().WaardeVruchtgebruikJaar; }
    void openTabellen() override { gegevens().OpenTablesWaardeVruchtgebruik(); }
    void postTabellen() override { gegevens().PostTablesWaardeVruchtgebruik(); }
    void sluitTabellen() override { gegevens().CloseTablesWaardeVruchtgebruik(); }
    void waardeer(AdviesModule::Waarde &uit) override
    {
        // Values on the year zetJaar stored, the same one jaar() gives to the letter.
        AdviesModule::CalcWaardeVruchtgebruik(dm(), klant(), gegevens().WaardeVruchtgebruikJaar,
                                              meldingen(), uit);
    }
    void toonUitkomst() override
    {
        // The base sets the age colour and the notes first; only then is the percentage filled in.
        PUWaardeVenster::toonUitkomst();
        // The yearly yield is a fixed share of the house value.
        LabelPercentage->setText(QStringLiteral("( 4% )"));
    }
    // After a code is picked, focus goes to the house value, the first input of this window's own
    // rows.
    QWidget *naKeuze() const override { return DBEditWaardeWoning; }
    void print() override
    {
        druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
            const AdviesBriefGegevens g = afdruk.brief();
            return ppReportWaardeVruchtgebruik::maak(
                g, ppReportWaardeVruchtgebruik::Afdruk::lees(dm(), g, jaar()), doc, fout);
        });
    }
};

} // namespace

Rekenvenster rekenvenster_WaardeVruchtgebruik()
{
    Rekenvenster v;
    v.naam = QStringLiteral("WaardeVruchtgebruik");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * {
        return new TFormWaardeVruchtgebruik(dm, m, ouder);
    };
    return v;
}
