// quira-advies — the desktop program. `--screenshots DIR` renders every window to PNG files
// (offscreen, on sample data) instead of starting the program.
#include "shell/Opstart.h"
#include "shell/Schermafdrukken.h"
#include "shell/Vertalingen.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            Vertalingen::laad(app);
            Opstart::zetPictogram();
            const int n = Schermafdrukken::maak(QString::fromLocal8Bit(argv[i + 1]));
            if (n < 0) {
                QTextStream(stderr) << "Schermafdrukken maken is mislukt.\n";
                return 1;
            }
            QTextStream(stdout) << n << " schermafdrukken geschreven.\n";
            return 0;
        }
    }
    return Opstart::start(argc, argv);
}
