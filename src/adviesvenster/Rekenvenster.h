#pragma once

#include <QList>
#include <QPair>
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
    // The window test and the screenshots: which input (by object name) takes which field of the
    // `quira calc advies` input ("bedrag" -> "EditBedrag"; a name with "%1" is a choice whose
    // buttons are numbered by the value), and which label shows which field of its answer, in the
    // window's format of two decimals. The test types the calculator's example input through them
    // with keys and compares the labels with the command line's answer.
    QList<QPair<QString, QString>> invoerVelden;
    QList<QPair<QString, QString>> uitkomstVelden;
};

namespace Rekenvensters {

// Every declared window, in the order of the calculator list.
const QList<Rekenvenster> &lijst();
const Rekenvenster *zoek(const QString &naam);

} // namespace Rekenvensters
