/*
 * Captures pictures of the recipient window and its picker windows. zoek walks the given clients
 * in turn, making each one current, until it finds a recipient row that fits. The heir window is
 * first loaded with a recipient that has benefits and pictured on every page. It is then reloaded
 * with a legatee and with a business successor, together with that successor's business window.
 * The two pickers are pictured last. Every picture goes through `bewaar`, and the function answers
 * false if any of them fails, or at once if no recipient has benefits.
 */
#include "erfgenamenvenster/ErfgenamenAfbeeldingen.h"

#include "core/HuidigeKlant.h"
#include "erfgenamenvenster/TFormSucErfgenamen.h"
#include "erfgenamenvenster/TFormSucOndernemingen.h"
#include "erfgenamenvenster/TFormSucPensioenCode.h"
#include "erfgenamenvenster/TFormSucVerwantschap.h"
#include "successie/TDataModuleSuccessie.h"

#include <QTabWidget>
#include <QTableView>

namespace ErfgenamenAfbeeldingen {

bool maak(TDataModuleSuccessie &dm, HuidigeKlant &klant, const QList<qint64> &klanten, Meldingen &meldingen,
          const std::function<bool(QWidget *, const QString &)> &bewaar)
{
    using Weergave = TDataModuleSuccessie::Weergave;
    // The first recipient of the given clients that `past`, with its client made current.
    auto zoek = [&](const std::function<bool(const Rij &)> &past) -> std::optional<Rij> {
        // Each client is made current before its recipients are read. When nothing fits, the last
        // client tried stays current.
        for (qint64 nr : klanten) {
            klant.zetKlantNr(nr);
            for (const Rij &r : dm.rijen(Weergave::TableSucErfgenamen))
                if (past(r))
                    return r;
        }
        return std::nullopt;
    };

    bool ok = true;
    TFormSucErfgenamen venster(dm, meldingen);
    // This fits a recipient with at least one benefit row hanging from its Nr.
    const auto metPensioen = zoek([&](const Rij &r) {
        return !dm.rijen(Weergave::TableSucPensioen, r.geheel(QStringLiteral("Nr"))).isEmpty();
    });
    // Without such a recipient nothing is pictured and the answer is false.
    if (!metPensioen)
        return false;
    venster.ClearFields();
    venster.NieuweErfgenaam = false;
    venster.LaadErfgenaam(*metPensioen);
    venster.show();
    const QStringList namen{QStringLiteral("algemeen"), QStringLiteral("legaat"), QStringLiteral("pensioen"),
                            QStringLiteral("fictief1"), QStringLiteral("fictief2"), QStringLiteral("bedrijfsopvolging")};
    // Index p follows the window's page order, so `namen[p]` names the page shown. For example, p
    // == 2 shows the benefits page as "verkrijger-pensioen.png".
    for (int p = 0; p < namen.size(); ++p) {
        venster.PageControlVerkrijgers->setCurrentIndex(p);
        // The first benefit row is selected so the page shows its fields rather than an empty row.
        if (p == TFormSucErfgenamen::Pensioen)
            venster.DBGridPensioen->selectRow(0);
        // bewaar is called before `&& ok` is evaluated, so every picture is still attempted after
        // an earlier one failed.
        ok = bewaar(&venster, QStringLiteral("verkrijger-") + namen[p] + QStringLiteral(".png")) && ok;
    }
    // A legatee: the legacy page with its fields open.
    if (const auto legataris = zoek([](const Rij &r) { return r.waar(QStringLiteral("IsLegataris")); })) {
        venster.ClearFields();
        venster.LaadErfgenaam(*legataris);
        venster.PageControlVerkrijgers->setCurrentIndex(TFormSucErfgenamen::Legaat);
        ok = bewaar(&venster, QStringLiteral("verkrijger-legataris.png")) && ok;
    }
    // A business successor: the last page with the request ticked.
    if (const auto opvolger = zoek([](const Rij &r) { return r.waar(QStringLiteral("BedrijfsopvFacKwijtsch")); })) {
        venster.ClearFields();
        venster.LaadErfgenaam(*opvolger);
        venster.PageControlVerkrijgers->setCurrentIndex(TFormSucErfgenamen::Bedrijfsopvolging);
        ok = bewaar(&venster, QStringLiteral("verkrijger-bedrijfsopvolger.png")) && ok;
        TFormSucOndernemingen onderneming(dm, meldingen);
        // Read for the client that zoek left current, so the first business of that return is
        // shown, or an empty form if it has none.
        const QList<Rij> ondernemingen = dm.rijen(Weergave::TableSucOndernemingen);
        if (ondernemingen.isEmpty())
            onderneming.LeegOnderneming();
        else
            onderneming.LaadOnderneming(ondernemingen.first());
        onderneming.show();
        ok = bewaar(&onderneming, QStringLiteral("onderneming.png")) && ok;
        onderneming.hide();
    }
    venster.hide();

    TFormSucVerwantschap verwantschap;
    // The picker windows are pictured with a preset selection in place.
    verwantschap.SelectedVerwantschap = QStringLiteral("2");
    verwantschap.show();
    ok = bewaar(&verwantschap, QStringLiteral("verwantschap.png")) && ok;
    verwantschap.hide();
    TFormSucPensioenCode pensioenCode;
    pensioenCode.SelectedPensioenCode = QStringLiteral("5");
    pensioenCode.show();
    ok = bewaar(&pensioenCode, QStringLiteral("pensioencode.png")) && ok;
    pensioenCode.hide();
    return ok;
}

} // namespace ErfgenamenAfbeeldingen
