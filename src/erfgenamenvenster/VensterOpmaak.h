#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class PanelKnop;

// The look and the building blocks shared by the recipient and company windows: the common
// colours and font, and controls placed at fixed positions as on the paper form.
namespace VensterOpmaak {

QLabel *label(QWidget *ouder, const QString &tekst, int x, int y, int breedte, int hoogte = 16);
QLabel *kop(QWidget *ouder, const QString &tekst, int x, int y, int breedte);
QLineEdit *edit(QWidget *ouder, const QString &naam, int x, int y, int breedte, int maxLengte);
PanelKnop *panel(QWidget *ouder, const QString &naam, const QString &tekst, int x, int y, int breedte, int hoogte = 23);

// A typed amount as whole euros: "1.250" and "1250" are 1250; an empty or unreadable text is 0.
qint64 geheleEuros(const QString &tekst);

} // namespace VensterOpmaak
