#pragma once

#include <QHash>
#include <QString>

// A letter text: an HTML file of our own (data/brieven/) that any word processor can edit, with
// placeholders such as <bedrag>. A placeholder is found whether the file holds it literally or
// escaped (&lt;bedrag&gt;), which is how an editor saves a typed "<".
namespace BriefBlok {

// The file's HTML with every placeholder replaced by its (escaped) value. Answers false with a
// Dutch message naming the file when it is missing or unreadable, or too large or too deeply
// nested to lay out in reasonable time (a damaged or hostile file); that is found out before any
// layout starts.
bool laad(const QString &pad, const QHash<QString, QString> &waarden, QString &html, QString &fout);
// The same replacement on HTML already in hand.
QString vulIn(QString html, const QHash<QString, QString> &waarden);
// The folder the letter texts ship in: beside the program (brieven/), or the source tree's
// copy when the program runs from its build folder.
QString map();

// How a letter addresses a person of the given sex ("M", "V", anything else unknown): the title
// before the name in the address block, and the salutation that opens the letter.
QString titelAdres(const QString &geslacht);
QString aanhef(const QString &geslacht);

} // namespace BriefBlok
