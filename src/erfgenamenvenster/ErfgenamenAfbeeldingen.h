#pragma once

#include <QList>
#include <QString>
#include <functional>

class HuidigeKlant;
class Meldingen;
class QWidget;
class TDataModuleSuccessie;

// The recipient, business and picker windows as a user meets them, on the returns of `klanten`
// (made current in turn: a recipient with benefits, a legatee, a business), each handed to
// `bewaar` under a file name of its own. Answers false when one could not be saved.
namespace ErfgenamenAfbeeldingen {

bool maak(TDataModuleSuccessie &dm, HuidigeKlant &klant, const QList<qint64> &klanten, Meldingen &meldingen,
          const std::function<bool(QWidget *, const QString &)> &bewaar);

} // namespace ErfgenamenAfbeeldingen
