/*
 * Provides the box 3 valuation window for a periodic payment. It gives the shared body the
 * WaardePU table's five field keys and its stored view, then adds the yearly payment input after
 * the kind and the bold value after the term. The chosen year lives in gegevens().WaardePUJaar,
 * which both the valuation and the letter read. The table hooks open, post and close the WaardePU
 * tables, and rekenvenster_WaardePU registers a factory that creates the window.
 */
#include "advies/AdviesAfdruk.h"
#include "advies/waardepu/PUWaardeVenster.h"
#include "advies/waardepu/ppReportWaardePU.h"
#include "adviesvenster/Rekenblad.h"
#include "adviesvenster/Rekenvenster.h"
#include "clients/TDataModuleAdvies.h"
#include "schema/Velden.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The value of a periodic payment for box 3, per client and year.
class TFormWaardePU : public PUWaardeVenster
{
public:
    // The keys follow the order of Velden: code, oldest, youngest, start age, term.
    TFormWaardePU(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *parent)
        : PUWaardeVenster(dm, meldingen, QStringLiteral("Waarde periodieke uitkering"), QStringLiteral("waardepu.html"),
                          Tabellen::WaardePU,
                          {Veld::WaardePU::Code, Veld::WaardePU::LeeftijdOudste, Veld::WaardePU::LeeftijdJongste,
                           Veld::WaardePU::LeeftijdIngangPU, Veld::WaardePU::Looptijd},
                          [this]() -> AdviesWeergave & { return gegevens().WaardePU; }, parent)
    {
        setObjectName(QStringLiteral("FormWaardePU"));
        bouw(
            QStringLiteral("Soort uitkering"),
            [this](FormBinder &b) {
                blad->rij(QStringLiteral("Jaarlijkse uitkering"));
                DBEditJaarlijkseUitkering = veld(b, Veld::WaardePU::JaarlijkseUitkering);
            },
            [this](FormBinder &b) {
                blad->rij(QStringLiteral("Waarde periodieke uitkering"));
                // The value is a read-only bound label, made bold from its own font.
                DBTextWaardePU = waarde(b, Veld::WaardePU::WaardePU);
                QFont vet = DBTextWaardePU->font();
                vet.setBold(true);
                DBTextWaardePU->setFont(vet);
            });
    }

    QLineEdit *DBEditJaarlijkseUitkering;
    QLabel *DBTextWaardePU;

protected:
    void zetJaar(int jaar) override { gegevens().WaardePUJaar = jaar; }
    int jaar() override { return gegevens().WaardePUJaar; }
    void openTabellen() override { gegevens().OpenTablesWaardePU(); }
    void postTabellen() override { gegevens().PostTablesWaardePU(); }
    void sluitTabellen() override { gegevens().CloseTablesWaardePU(); }
    void waardeer(AdviesModule::Waarde &uit) override
    {
        // Values on the year stored by zetJaar, so the year chosen in the window and the valuation
        // agree.
        AdviesModule::CalcWaardePU(dm(), klant(), gegevens().WaardePUJaar, meldingen(), uit);
    }
    QWidget *naKeuze() const override { return DBEditJaarlijkseUitkering; }
    void print() override
    {
        druk([this](AdviesAfdruk &afdruk, RapportDocument &doc, QString &fout) {
            const AdviesBriefGegevens g = afdruk.brief();
            // The letter reads the stored record of jaar() through the data module's database.
            return ppReportWaardePU::maak(g, ppReportWaardePU::Afdruk::lees(dm(), g, jaar()), doc, fout);
        });
    }
};

} // namespace

Rekenvenster rekenvenster_WaardePU()
{
    Rekenvenster v;
    v.naam = QStringLiteral("WaardePU");
    v.maak = [](TDataModuleAdvies &dm, Meldingen &m, QWidget *ouder) -> QDialog * { return new TFormWaardePU(dm, m, ouder); };
    return v;
}
