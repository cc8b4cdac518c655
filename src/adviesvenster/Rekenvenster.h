#pragma once

#include <QList>
#include <QString>
#include <functional>

class Meldingen;
class QDialog;
class QWidget;
class TDataModuleAdvies;

// The window of a calculator, declared in the calculator's own folder beside its Rekenmodule by
// a function `Rekenvenster rekenvenster_<naam>()` (quira_add_rekenmodule … VENSTER_SOURCES). The
// main window creates it the first time its panel is used and keeps it for the rest of the run,
// so a calculator that stores nothing still shows what was typed when it opens again.
struct Rekenvenster {
    QString naam; // the calculator's `quira calc advies` name
    // Creates the window (not shown) for the current client of `dm`.
    std::function<QDialog *(TDataModuleAdvies &dm, Meldingen &meldingen, QWidget *ouder)> maak;
    // The screenshot command: shows `venster` on the sample data of the calculator's
    // declaration and calls `foto(wat)` once per picture ("" for the window as it opens, else a
    // short name of what else is shown, "ondernemers"); closes the window afterwards. Without
    // it the window is photographed once as it opens.
    std::function<bool(QDialog *venster, const std::function<bool(const QString &wat)> &foto)> fotos;
    // The window test: types the declaration's example input through the focused widgets of an
    // open window (keys only), so that it shows what `quira calc advies` gives for it.
    std::function<void(QDialog *venster)> typVoorbeeld;
};

namespace Rekenvensters {

// Every declared window, in the order of the calculator list.
const QList<Rekenvenster> &lijst();
const Rekenvenster *zoek(const QString &naam);

} // namespace Rekenvensters
