#pragma once

#include "successie/SuccessieGegevens.h"

#include <functional>
#include <optional>

// The estate balance of an inheritance return as pure functions over the client's rows: the
// four SucSaldo rows from the item tables and the estate figures of SucTotaal from those rows.
// Sums over no rows stay empty (null), as the tables have always stored them; readers take an
// empty amount as 0.
namespace SaldoEngine {

// The asset fields of a balance row in the order they are added, and the debt fields.
extern const QStringList BezittingVelden;
extern const QStringList SchuldVelden;

// The balance row of `categorie`, or nullptr when the client has none.
Rij *saldoRij(SuccessieGegevens &g, int categorie);
const Rij *saldoRij(const SuccessieGegevens &g, int categorie);

// The sum of `veld` over `rijen` whose Categorie is one of `categorieen` (all rows when the
// list is empty): empty when no row holds a value.
std::optional<Currency> som(const QList<Rij> &rijen, const QString &veld, std::initializer_list<int> categorieen);

// Totals the items into the four balance rows (adding missing rows) and stores the business
// values of the header. `stap` is called after each stage, for the progress display.
void CalculateSaldo(SuccessieGegevens &g, const std::function<void()> &stap = {});

// The estate figures up to the net legacy total: everything the legacies free of duty need.
// Adds the SucTotaal row when missing.
void BerekenNalatenschap(SuccessieGegevens &g);
// The legacy totals, what remains for the heirs and the legacy of usufruct, after the tax on
// legacies free of duty is known.
void BerekenLegaten(SuccessieGegevens &g);

} // namespace SaldoEngine
