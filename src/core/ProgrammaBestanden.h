#pragma once

#include <QString>

// The files that ship with the program: the list of tax offices, the help pages, letter texts.
namespace ProgrammaBestanden {

// The running program's directory.
QString programmaMap();
// Where the shipped files are: beside the program when they lie there (the build folder, or a
// program copied into one folder), otherwise the installation's share/quira-advies, found from
// the program's own folder so that a moved installation still finds its files.
QString dataMap();
// `naam` in the folder of the shipped files (whether or not it exists).
QString pad(const QString &naam);

// The help's first page, relative to a program directory.
inline const QString HelpIndex = QStringLiteral("help/index.html");

// The help's first page that exists, or empty. Looked for in the directory of the installed
// program as the per-machine value "Programma" names it; when that value is missing, in the
// current directory and then among the shipped files. The page found is the page to open:
// checking one copy and opening another would show a stale or missing manual.
QString zoekHelp();

} // namespace ProgrammaBestanden
