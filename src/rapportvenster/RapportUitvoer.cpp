/*
 * Sends a finished RapportDocument to the screen preview, a printer or a PDF file. toon() chooses
 * the device and checks first that the report fonts load. Printing goes through PrinterSessie,
 * which keeps one high-resolution QPrinter so that later prints reuse the dialog's choices.
 * drukAf() paints the pages with QPainter, except that a printer set to write a PDF file hands the
 * job to RapportTekenaar::schrijfPdf.
 */
#include "rapportvenster/RapportUitvoer.h"

#include "rapportvenster/TRapportVoorbeeld.h"
#include "reports/Lettertypen.h"
#include "reports/RapportTekenaar.h"

#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace RapportUitvoer {

QString standaardPdfPad(const QString &titel)
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    // Characters no file system takes are left out of the suggested name.
    QString naam = titel.simplified();
    // Removes backslash, slash, colon, asterisk, question mark, quote, angle brackets and bar:
    // "Aangifte 2/3: X" becomes "Aangifte 23 X".
    naam.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    if (naam.isEmpty())
        naam = QStringLiteral("Document");
    return QDir(map).filePath(naam + QStringLiteral(".pdf"));
}

bool drukAf(const RapportDocument &doc, QPrinter &printer, QString *fout)
{
    // "Print to file" in PDF format skips the painter path, so the file comes out the same as from
    // the PDF export.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QString reden;
        const bool ok = RapportTekenaar::schrijfPdf(doc, printer.outputFileName(), reden);
        if (!ok && fout)
            *fout = reden;
        return ok;
    }
    QString lettertypen;
    if (!Lettertypen::laad(lettertypen)) {
        if (fout)
            *fout = lettertypen;
        return false;
    }
    // The page is sized in millimetres from the document, and full-page mode puts painting at the
    // paper's edge with no printer margins.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(doc.breedte, doc.hoogte), QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(doc.titel);
    QPainter p;
    if (!printer.isValid() || !p.begin(&printer)) {
        // No printer name means no printer was found at all; otherwise the message names the
        // printer that failed.
        if (fout)
            *fout = printer.printerName().isEmpty()
                        ? QStringLiteral("Er is geen printer beschikbaar. Installeer een printer, of bewaar het document "
                                         "als PDF-bestand.")
                        : QStringLiteral("Afdrukken op de printer \"%1\" is niet gelukt. Controleer of de printer "
                                         "aanstaat en bereikbaar is.").arg(printer.printerName());
        return false;
    }
    for (int i = 0; i < doc.paginas.size(); ++i) {
        // If the printer refuses a new page the loop stops, and the state check after p.end()
        // reports the failure.
        if (i > 0 && !printer.newPage())
            break;
        RapportTekenaar::tekenPagina(p, doc.paginas[i]);
    }
    if (!p.end() || printer.printerState() == QPrinter::Error) {
        if (fout)
            *fout = QStringLiteral("Afdrukken op de printer \"%1\" is niet gelukt.").arg(printer.printerName());
        return false;
    }
    return true;
}

PrinterSessie::PrinterSessie() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
PrinterSessie::~PrinterSessie() = default;

bool PrinterSessie::druk(const RapportDocument &doc, bool metDialoog, QWidget *ouder)
{
    // Cleared first, so a dialog the user cancels returns false with fout() empty, which callers
    // read as a cancel and not an error.
    m_fout.clear();
    if (metDialoog) {
        // Where the platform's dialog can print to a PDF file it offers that too; the file is
        // then written as every PDF of the program is.
        const bool ok = printDialoog ? printDialoog(*m_printer) : [&] {
            QPrintDialog dialoog(m_printer.get(), ouder);
            dialoog.setOption(QAbstractPrintDialog::PrintToFile, true);
            return dialoog.exec() == QDialog::Accepted;
        }();
        if (!ok)
            return false;
    }
    return drukAf(doc, *m_printer, &m_fout);
}

bool toon(const RapportDocument &doc, Apparaat apparaat, QWidget *ouder, QString *fout)
{
    // Without its own fonts no form is shown or printed: in another face it would not be the
    // form the command line prints.
    QString reden;
    if (!Lettertypen::laad(reden)) {
        if (fout)
            *fout = reden;
        return false;
    }
    switch (apparaat) {
    case Apparaat::Scherm: {
        // The preview is modal, and leaving it counts as success.
        TRapportVoorbeeld voorbeeld(doc, ouder);
        voorbeeld.exec();
        return true;
    }
    case Apparaat::Printer: {
        PrinterSessie sessie;
        const bool ok = sessie.druk(doc, true, ouder);
        if (!ok && fout)
            *fout = sessie.fout();
        return ok;
    }
    case Apparaat::PDF: {
        const QString pad = QFileDialog::getSaveFileName(ouder, QStringLiteral("Opslaan als PDF"), standaardPdfPad(doc.titel),
                                                         QStringLiteral("PDF-bestanden (*.pdf)"));
        // An empty path is a cancel: false with fout left untouched.
        if (pad.isEmpty())
            return false;
        if (!RapportTekenaar::schrijfPdf(doc, pad, reden)) {
            if (fout)
                *fout = reden;
            return false;
        }
        return true;
    }
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace RapportUitvoer
