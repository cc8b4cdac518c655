#pragma once

#include "reports/RapportDocument.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The three devices a form is printed on: the preview on screen, a printer chosen in the print
// dialog, and a PDF file.
namespace RapportUitvoer {

enum class Apparaat { Scherm, Printer, PDF };

// Where a saved PDF goes unless the user chooses otherwise: the document's title as file name
// ("Document.pdf" without one) in the documents folder.
QString standaardPdfPad(const QString &titel = {});

// Paints every page on a printer. A printer that writes a PDF file (the print dialog's "print
// to file") writes it as the PDF export does: the same fonts embedded, archivable, and only a
// complete file. False with a Dutch reason in `fout` when nothing could be printed.
bool drukAf(const RapportDocument &doc, QPrinter &printer, QString *fout = nullptr);

// A run of prints on one printer: the first asks for the print dialog (unless told not to),
// the later ones reuse what the user chose there. A dialog that is not confirmed prints nothing
// and answers false.
class PrinterSessie
{
public:
    PrinterSessie();
    ~PrinterSessie();
    std::function<bool(QPrinter &)> printDialoog; // default: the toolkit's print dialog
    // False when the dialog was not confirmed (fout() empty) or printing failed (fout() says why).
    bool druk(const RapportDocument &doc, bool metDialoog, QWidget *ouder = nullptr);
    QPrinter &printer() { return *m_printer; }
    const QString &fout() const { return m_fout; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_fout;
};

// Shows or prints a form on the device: Scherm opens the preview (modal), Printer prints after
// the print dialog, PDF writes a file after the user has chosen it (the suggestion is
// standaardPdfPad()). Answers false when the user cancelled or the file could not be written
// (`fout` then tells why).
bool toon(const RapportDocument &doc, Apparaat apparaat, QWidget *ouder, QString *fout = nullptr);

} // namespace RapportUitvoer
