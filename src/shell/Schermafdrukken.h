#pragma once

#include <QString>
#include <functional>

class QWidget;

// Renders every window of the program to PNG files in `map`, on a private in-memory database
// with a few sample clients, so the windows can be looked at without a display. Answers the
// number of files written, or -1 when something failed.
namespace Schermafdrukken {

// Sees each window as it is drawn (`naam` is the picture's file name); false fails the run.
using Controle = std::function<bool(QWidget *venster, const QString &naam)>;

int maak(const QString &map, const Controle &controle = {});

} // namespace Schermafdrukken
